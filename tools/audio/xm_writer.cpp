// FastTracker II extended module writer; see xm_writer.h.
#include "xm_writer.h"

#include <algorithm>
#include <cmath>

#include "instrument.h"

namespace audio {
namespace {

// Turns a song into the bytes of an XM module, appended front to back to one vector. writeXm
// checks the limits and renders the instruments before it writes anything, because the note
// numbers in the patterns depend on each sample's base note. The patterns follow the module
// header, then each instrument with its sample data right behind it. A note out of range does not
// stop the writing; the bytes are dropped at the end instead.
void put8(std::vector<uint8_t>& out, int v) { out.push_back(static_cast<uint8_t>(v & 0xff)); }
void put16(std::vector<uint8_t>& out, int v) {
    put8(out, v);
    put8(out, v >> 8);
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, static_cast<int>(v & 0xffff));
    put16(out, static_cast<int>(v >> 16));
}
// Fills a fixed-width field: longer text is cut at `size`, shorter text is padded with zeros, and
// text that fills the field gets no terminator.
void putText(std::vector<uint8_t>& out, const std::string& text, size_t size) {
    for (size_t i = 0; i < size; ++i) out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

constexpr int kNoteOff = 97;

void writePattern(std::vector<uint8_t>& out, const Song& song, const Pattern& p,
                  const std::vector<RenderedSample>& samples, ParseError& error) {
    std::vector<uint8_t> packed;
    for (int row = 0; row < p.rows; ++row)
        for (int ch = 0; ch < song.channels; ++ch) {
            const Cell& cell = p.cells[static_cast<size_t>(row) * song.channels + ch];
            int note = 0;
            if (cell.off) {
                note = kNoteOff;
            } else if (cell.note >= 0) {
                // The sample's own base note becomes 49 and each semitone moves it by one, so an
                // octave above gives 61. Cells count instruments from 1, so a cell with a note
                // must name one.
                note = cell.note - samples[cell.instrument - 1].baseNote + 49;
                if (note < 1 || note > 96)
                    error.set(0, "pattern '" + p.name + "' row " + std::to_string(row) + ": note out of range");
            }
            // Zero stands for an absent field. Volume 0 becomes 0x10 and so still counts as
            // present, while effect 0 with parameter 0 is the same as no effect.
            const int fields[5] = {note, cell.instrument, cell.volume >= 0 ? 0x10 + cell.volume : 0,
                                   cell.effect >= 0 ? cell.effect : 0, cell.effect >= 0 ? cell.param : 0};
            int mask = 0;
            for (int f = 0; f < 5; ++f)
                if (fields[f] != 0) mask |= 1 << f;
            // A full cell needs no mask byte: it starts with a note of at most 97, whose clear
            // high bit tells a reader that no mask precedes it.
            if (mask == 0x1f) {
                for (int f : fields) put8(packed, f);
            } else {
                // A base note on instrument 1 with nothing else packs to 0x83, 49, 1; an empty
                // cell is the single byte 0x80.
                put8(packed, 0x80 | mask);
                for (int f = 0; f < 5; ++f)
                    if (mask & (1 << f)) put8(packed, fields[f]);
            }
        }
    put32(out, 9); // header length, counted from its own start
    put8(out, 0);  // packing type
    put16(out, p.rows);
    put16(out, static_cast<int>(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
}

void writeInstrument(std::vector<uint8_t>& out, const Instrument& ins, const RenderedSample& r) {
    // Covers the fields from this one through the 22 zeros after the fadeout; the 40-byte sample
    // header is not included.
    put32(out, 263);
    putText(out, ins.name, 22);
    put8(out, 0);
    put16(out, 1);  // one sample
    put32(out, 40); // sample header size
    // Maps all 96 keys to sample 0, the only one.
    for (int i = 0; i < 96; ++i) put8(out, 0);
    for (int i = 0; i < 12; ++i) {
        const bool used = i < static_cast<int>(ins.envelope.size());
        put16(out, used ? ins.envelope[i].first : 0);
        put16(out, used ? ins.envelope[i].second : 0);
    }
    for (int i = 0; i < 48; ++i) put8(out, 0); // panning envelope
    put8(out, static_cast<int>(ins.envelope.size()));
    put8(out, 0);
    // A negative sustain point means none: it is stored as 0, and bit 2 of the envelope flags
    // below stays clear so that the 0 is ignored.
    put8(out, std::max(ins.sustainPoint, 0));
    put8(out, 0);
    put8(out, 0);
    put8(out, 0);
    put8(out, 0);
    put8(out, 0);
    put8(out, ins.envelope.empty() ? 0 : 1 | (ins.sustainPoint >= 0 ? 2 : 0));
    put8(out, 0);
    for (int i = 0; i < 4; ++i) put8(out, 0); // auto-vibrato
    put16(out, ins.fadeout);
    for (int i = 0; i < 22; ++i) put8(out, 0);

    const int bytes = ins.bits / 8;
    // Length and loop are counted in bytes, so 1000 samples of 16 bits give 2000.
    put32(out, static_cast<uint32_t>(r.data.size() * bytes));
    put32(out, static_cast<uint32_t>(r.loopStart * bytes));
    put32(out, static_cast<uint32_t>(r.loopLength * bytes));
    put8(out, ins.volume);
    // Finetune is in 1/128 semitone: a detune of 0.25 gives 32, and 1.0 is clamped to 127 to fit
    // the signed byte.
    put8(out, std::clamp(static_cast<int>(std::lround(r.detune * 128)), -128, 127));
    put8(out, (r.loopLength > 0 ? 1 : 0) | (bytes == 2 ? 0x10 : 0));
    put8(out, ins.panning);
    put8(out, 12 * ins.shift); // relative note: the sample's rate over 8363 Hz
    put8(out, 0);
    putText(out, ins.name, 22);
}

void writeSampleData(std::vector<uint8_t>& out, const Instrument& ins, const RenderedSample& r) {
    int previous = 0;
    for (double v : r.data) {
        const double x = std::clamp(v, -1.0, 1.0);
        if (ins.bits == 16) {
            const int s = static_cast<int>(std::lround(x * 32767));
            // The difference may wrap: from -32767 to 32767 it is 65534, stored as -2, and a
            // reader adding in 16 bits still lands on 32767. Differences are taken between rounded
            // values, so rounding errors do not add up.
            put16(out, static_cast<int16_t>(s - previous));
            previous = s;
        } else {
            const int s = static_cast<int>(std::lround(x * 127));
            put8(out, static_cast<int8_t>(s - previous));
            previous = s;
        }
    }
}

} // namespace

std::vector<uint8_t> writeXm(const Song& source, ParseError& error) {
    const Song song = withLoopJump(source, error);
    if (song.order.size() > 256) error.set(0, "an XM order has at most 256 entries");
    if (song.instruments.size() > 128) error.set(0, "an XM module has at most 128 instruments");
    if (error.failed()) return {};
    std::vector<RenderedSample> samples;
    for (const Instrument& ins : song.instruments) samples.push_back(renderInstrument(ins));

    std::vector<uint8_t> out;
    putText(out, "Extended Module: ", 17);
    putText(out, song.title, 20);
    put8(out, 0x1a);
    putText(out, "Zorvik audio", 20);
    put16(out, 0x0104);
    // 4 bytes for this field, 16 for the eight numbers below and 256 for the order table, which is
    // written in full however short the order is.
    put32(out, 276); // header size, counted from this field
    put16(out, static_cast<int>(song.order.size()));
    put16(out, song.restart);
    put16(out, song.channels);
    put16(out, static_cast<int>(song.patterns.size()));
    put16(out, static_cast<int>(song.instruments.size()));
    put16(out, 1); // linear frequency table
    put16(out, song.speed);
    put16(out, song.tempo);
    for (size_t i = 0; i < 256; ++i) put8(out, i < song.order.size() ? song.order[i] : 0);

    for (const Pattern& p : song.patterns) writePattern(out, song, p, samples, error);
    for (size_t i = 0; i < song.instruments.size(); ++i) {
        writeInstrument(out, song.instruments[i], samples[i]);
        writeSampleData(out, song.instruments[i], samples[i]);
    }
    if (error.failed()) return {};
    return out;
}

} // namespace audio
