// The songs as music: every looped instrument loops without a click, and every note of a
// sustained instrument is ended or replaced within two bars, also across the loop back to the
// start, so that no note hangs on through a break or an intro.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>
#include <cmath>

#include "audio_assets.h"
#include "embedded.h"
#include "instrument.h"
#include "song.h"

namespace {

// True when a note on this instrument sounds until something stops it.
bool sustains(const audio::Instrument& ins) {
    if (ins.cycle == 0 || !ins.loop) return false;
    if (ins.envelope.empty() || ins.sustainPoint >= 0) return true;
    return ins.envelope.back().second > 0;
}

audio::Song readSong(int index) {
    std::string name = audio::moduleFileName(index);
    name = name.substr(0, name.find('.')) + ".txt";
    audio::ParseError error;
    audio::Song song = audio::parseSong(audio::embeddedSource(name), error);
    EXPECT_FALSE(error.failed()) << name << ": " << error.message;
    return song;
}

TEST(Songs, LoopsAreSeamless) {
    for (int i = 0; i < audio::kModuleCount; ++i) {
        const audio::Song song = readSong(i);
        for (const audio::Instrument& ins : song.instruments) {
            const audio::RenderedSample r = audio::renderInstrument(ins);
            if (r.loopLength == 0) continue;
            // The step from the loop's end back to its start is no bigger than the steps
            // inside the loop, and the level at the loop's two ends is the same.
            double largest = 0;
            for (size_t s = r.loopStart + 1; s < r.loopStart + r.loopLength; ++s)
                largest = std::max(largest, std::fabs(r.data[s] - r.data[s - 1]));
            const double wrap = std::fabs(r.data[r.loopStart] - r.data.back());
            EXPECT_LE(wrap, 1.5 * largest + 0.01) << song.fileName << " instrument " << ins.name;
        }
    }
}

TEST(Songs, NoSustainedNoteHangs) {
    constexpr int kLongestRows = 32;
    for (int i = 0; i < audio::kModuleCount; ++i) {
        const audio::Song song = readSong(i);
        const std::string& name = song.fileName;
        // A note-off only releases the envelope's sustain: the note must then fade or fall silent.
        for (const audio::Instrument& ins : song.instruments) {
            if (ins.sustainPoint >= 0) {
                EXPECT_TRUE(ins.fadeout > 0 || ins.envelope.back().second == 0) << name << " instrument " << ins.name;
            }
        }
        for (int ch = 0; ch < song.channels; ++ch) {
            int ringing = 0; // rows since a sustained note started, 0 when none sounds
            std::string started;
            // Through the order and once more from the restart position: the loop counts too.
            std::vector<size_t> positions;
            for (size_t o = 0; o < song.order.size(); ++o) positions.push_back(o);
            for (size_t o = song.restart; o < song.order.size(); ++o) positions.push_back(o);
            for (size_t position : positions) {
                const audio::Pattern& p = song.patterns[song.order[position]];
                for (int row = 0; row < p.rows; ++row) {
                    const audio::Cell& cell = p.cells[static_cast<size_t>(row) * song.channels + ch];
                    if (cell.off || cell.volume == 0 || (cell.effect == 0xC && cell.param == 0)) {
                        ringing = 0;
                    } else if (cell.note >= 0) {
                        ringing = sustains(song.instruments[cell.instrument - 1]) ? 1 : 0;
                        started = "order " + std::to_string(position) + " (" + p.name + ") row " + std::to_string(row);
                    } else if (ringing > 0 && ++ringing > kLongestRows) {
                        ADD_FAILURE() << name << " channel " << ch + 1 << ": the note of " << started << " hangs on";
                        ringing = 0;
                    }
                }
            }
        }
    }
}

// Every song reads cleanly, and what it defines is heard: each instrument plays a note and each
// channel holds notes somewhere in the order (a lead read as something else leaves its channel
// silent).
TEST(Songs, EveryInstrumentAndChannelIsPlayed) {
    for (int i = 0; i < audio::kModuleCount; ++i) {
        const audio::Song song = readSong(i);
        ASSERT_FALSE(song.order.empty()) << audio::moduleFileName(i);
        std::vector<int> notesOf(song.instruments.size() + 1, 0),
            notesIn(static_cast<size_t>(song.channels), 0);
        for (int position : song.order) {
            const audio::Pattern& p = song.patterns[static_cast<size_t>(position)];
            for (size_t c = 0; c < p.cells.size(); ++c)
                if (p.cells[c].note >= 0) {
                    ++notesOf[static_cast<size_t>(p.cells[c].instrument)];
                    ++notesIn[c % static_cast<size_t>(song.channels)];
                }
        }
        for (size_t n = 1; n < notesOf.size(); ++n)
            EXPECT_GT(notesOf[n], 0) << song.fileName << ": instrument " << song.instruments[n - 1].name;
        for (size_t ch = 0; ch < notesIn.size(); ++ch)
            EXPECT_GT(notesIn[ch], 0) << song.fileName << ": channel " << ch + 1;
    }
}

} // namespace
