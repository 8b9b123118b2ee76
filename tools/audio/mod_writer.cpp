// ProTracker module writer; see mod_writer.h.
#include "mod_writer.h"

#include <algorithm>
#include <cmath>

#include "instrument.h"

namespace audio {
namespace {

// Writes a song as a ProTracker module. The limits are checked first, then every instrument is
// rendered to 8-bit data, and then header, order list, patterns and sample data follow in a fixed
// sequence; the file holds no offsets, so a reader finds each part from the sizes before it.
// Samples must be ready before the patterns, because each one's noteOffset turns written notes
// into places in this table. Errors found while writing do not stop the loops, but the output is
// then dropped at the end.
constexpr int kPeriods[36] = {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
                              428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
                              214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};

void putBE16(std::vector<uint8_t>& out, int v) {
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
    out.push_back(static_cast<uint8_t>(v & 0xff));
}

// Always writes exactly `size` bytes, cutting long text and padding short text with zeros, because
// the header fields have fixed places.
void putText(std::vector<uint8_t>& out, const std::string& text, size_t size) {
    for (size_t i = 0; i < size; ++i) out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

struct ModSample {
    std::vector<int8_t> data;
    int loopStart = 0, loopLength = 0; // in bytes
    int finetune = 0;
    int noteOffset = 0; // note index = written note + noteOffset
};

} // namespace

// The clamp gives a note out of range a valid period, so writeMod can record the error and go on.
int modPeriod(int noteIndex) { return kPeriods[std::clamp(noteIndex, 0, 35)]; }

std::vector<uint8_t> writeMod(const Song& source, ParseError& error) {
    // The checks below apply to this song, not to the source, because this is the one written out.
    const Song song = withLoopJump(source, error);
    if (song.channels != 4) error.set(0, "a ProTracker module has four channels");
    if (song.instruments.size() > 31) error.set(0, "a ProTracker module has at most 31 samples");
    if (song.order.size() > 128) error.set(0, "a ProTracker order has at most 128 entries");
    if (error.failed()) return {};

    std::vector<ModSample> samples;
    for (const Instrument& ins : song.instruments) {
        RenderedSample r = renderInstrument(ins);
        ModSample s;
        // Scaling by 127 keeps the range symmetric, -127..127; 0.5 becomes 64.
        for (double v : r.data) s.data.push_back(static_cast<int8_t>(std::lround(std::clamp(v, -1.0, 1.0) * 127)));
        // 131070 bytes are 65535 words, the most that the 16-bit length field can hold.
        if (s.data.size() > 131070) error.set(0, "sample '" + ins.name + "' is too long");
        if (r.loopLength > 0) {
            s.loopStart = static_cast<int>(r.loopStart);
            s.loopLength = static_cast<int>(r.loopLength);
        } else if (s.data.size() >= 2) {
            // The player repeats the first word of a sample without a loop: keep it silent.
            s.data[0] = s.data[1] = 0;
        }
        // Players time ProTracker notes by the PAL Amiga clock: period 428 (C-2) plays a sample
        // at 7093789.2 / 856 = 8287 Hz, not 8363 Hz, so each sample is tuned up to match.
        const double palDetune = 12 * std::log2(8363.0 * 856 / 7093789.2);
        // Finetune counts eighths of a semitone. With no detune of its own a sample gets 0.158 * 8
        // = 1.26, stored as 1.
        s.finetune = static_cast<int>(std::lround((r.detune + palDetune) * 8));
        // The field is a signed nibble, so -1 is stored as 0x0F in the header.
        s.finetune = std::clamp(s.finetune, -8, 7);
        // A sample played at its own rate must sound its baseNote. With shift 0 and baseNote 60
        // the offset is -48, so note 60 gets index 12, period 428; with shift 1 it gets index 24,
        // period 214, at twice the rate.
        s.noteOffset = 12 + 12 * ins.shift - r.baseNote;
        samples.push_back(std::move(s));
    }

    std::vector<uint8_t> out;
    putText(out, song.title, 20);
    for (size_t i = 0; i < 31; ++i) {
        if (i < samples.size()) {
            const ModSample& s = samples[i];
            putText(out, song.instruments[i].name, 22);
            // renderInstrument makes every length even, so halving it to words loses nothing.
            putBE16(out, static_cast<int>(s.data.size() / 2));
            out.push_back(static_cast<uint8_t>(s.finetune & 0x0f));
            out.push_back(static_cast<uint8_t>(song.instruments[i].volume));
            putBE16(out, s.loopLength ? s.loopStart / 2 : 0);
            putBE16(out, s.loopLength ? s.loopLength / 2 : 1);
        } else {
            // The header always has 31 sample slots, so unused ones are written as empty.
            putText(out, "", 22);
            putBE16(out, 0);
            out.push_back(0);
            out.push_back(0);
            putBE16(out, 0);
            putBE16(out, 1);
        }
    }
    out.push_back(static_cast<uint8_t>(song.order.size()));
    out.push_back(127); // ProTracker's value; the loop jump sits in the last pattern
    int patternCount = 0;
    for (size_t i = 0; i < 128; ++i) {
        int p = i < song.order.size() ? song.order[i] : 0;
        // The file stores no pattern count; readers take the highest order entry plus one. An
        // order of 0, 2, 1 therefore needs three patterns, and patterns above the highest entry
        // are left out.
        patternCount = std::max(patternCount, p + 1);
        out.push_back(static_cast<uint8_t>(p));
    }
    out.insert(out.end(), {'M', '.', 'K', '.'});

    for (int p = 0; p < patternCount; ++p) {
        const Pattern& pattern = song.patterns[p];
        if (pattern.rows > 64) error.set(0, "pattern '" + pattern.name + "' has more than 64 rows");
        for (int row = 0; row < 64; ++row) {
            // Extra commands for this row: the song's speed and tempo at the start, a break
            // after the last row of a short pattern.
            std::vector<std::pair<int, int>> extra;
            if (p == song.order[0] && row == 0) {
                // Players start at speed 6 and tempo 125, so only other values need a command.
                // Both use effect F, where parameters below 32 set the speed and higher ones the
                // tempo.
                if (song.speed != 6) extra.emplace_back(0xF, song.speed);
                if (song.tempo != 125) extra.emplace_back(0xF, song.tempo);
            }
            // A pattern of 32 rows breaks at row 31 to row 0 of the next; rows 32 to 63 are still
            // written, empty, because stored patterns have a fixed size.
            if (pattern.rows < 64 && row == pattern.rows - 1) extra.emplace_back(0xD, 0);
            for (int ch = 0; ch < 4; ++ch) {
                Cell cell = row < pattern.rows ? pattern.cells[static_cast<size_t>(row) * 4 + ch] : Cell{};
                int effect = cell.effect, param = cell.param;
                // A volume or a note-off takes the cell's only effect slot as command C, with 0
                // for off, so the cell cannot hold another effect.
                if (cell.off || cell.volume >= 0) {
                    if (effect >= 0) error.set(0, "pattern '" + pattern.name + "': volume and effect in one cell");
                    effect = 0xC;
                    param = cell.off ? 0 : cell.volume;
                }
                // Extras fill the free slots from the left, last added first: with speed 3 and
                // tempo 140, the first free channel gets the tempo and the next the speed. What
                // finds no slot is reported after the row.
                if (effect < 0 && !extra.empty()) {
                    effect = extra.back().first;
                    param = extra.back().second;
                    extra.pop_back();
                }
                if (effect > 0xF) error.set(0, "pattern '" + pattern.name + "': effect beyond F");
                int period = 0;
                if (cell.note >= 0) {
                    // Instrument numbers start at 1, hence the minus one.
                    int index = cell.note + samples[cell.instrument - 1].noteOffset;
                    if (index < 0 || index > 35)
                        error.set(0, "pattern '" + pattern.name + "' row " + std::to_string(row) +
                                         ": note out of the sample's range");
                    period = modPeriod(index);
                }
                const int ins = cell.instrument;
                // The instrument number is split around the period. Instrument 17, period 428
                // (0x1AC) and volume 32 give the bytes 0x11 0xAC 0x1C 0x20.
                out.push_back(static_cast<uint8_t>((ins & 0xf0) | (period >> 8)));
                out.push_back(static_cast<uint8_t>(period & 0xff));
                out.push_back(static_cast<uint8_t>(((ins & 0x0f) << 4) | (effect < 0 ? 0 : effect)));
                out.push_back(static_cast<uint8_t>(effect < 0 ? 0 : param));
            }
            if (!extra.empty())
                error.set(0, "pattern '" + pattern.name + "': no free effect slot for speed, tempo or break");
        }
    }
    // The data follows in slot order with nothing between samples; the header lengths alone mark
    // where each begins.
    for (const ModSample& s : samples)
        for (int8_t v : s.data) out.push_back(static_cast<uint8_t>(v));
    if (error.failed()) return {};
    return out;
}

} // namespace audio
