// The MOD and XM writers byte by byte on a small fixture song: big-endian ProTracker numbers,
// lengths in words, the one-word loop of a sample without a loop, signed samples, the "M.K."
// tag; little-endian XM numbers, header sizes counted from their own start, packed cells and
// delta-coded sample data. Also the song reader's complaints about faulty texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "instrument.h"
#include "mod_writer.h"
#include "song.h"
#include "xm_writer.h"

namespace {

// The XM fixture fills one cell completely; a ProTracker cell holds a volume or an effect.
std::string fixture(const char* file) {
    const bool xm = std::string(file).find(".XM") != std::string::npos;
    return std::string("song Fixture file=") + file + " channels=4 speed=5 tempo=150\n" + R"(
instrument 1 tone cycle=32 seconds=0.05 volume=40
layer wave=square attack=0 decay=0.01 sustain=1
instrument 2 hit seconds=0.01 volume=64 bits=16
layer wave=noise freq=8363 decay=0.01
track t @1 A-4 . C-4v20 == )" + (xm ? "E-4@1v30!A01" : "E-4@1!A01") + R"(
track d @2 C-4!A04
pattern p rows=16
1: t
2: d
order p p
)";
}

audio::Song readFixture(const char* file) {
    audio::ParseError error;
    audio::Song song = audio::parseSong(fixture(file), error);
    EXPECT_FALSE(error.failed()) << error.message;
    return song;
}

int be16(const std::vector<uint8_t>& d, size_t at) { return d[at] << 8 | d[at + 1]; }
int le16(const std::vector<uint8_t>& d, size_t at) { return d[at] | d[at + 1] << 8; }
uint32_t le32(const std::vector<uint8_t>& d, size_t at) { return le16(d, at) | static_cast<uint32_t>(le16(d, at + 2)) << 16; }

TEST(ModWriter, HeaderSamplesAndPatterns) {
    const audio::Song song = readFixture("FIX.MOD");
    audio::ParseError error;
    const std::vector<uint8_t> mod = audio::writeMod(song, error);
    ASSERT_FALSE(error.failed()) << error.message;
    const audio::RenderedSample tone = audio::renderInstrument(song.instruments[0]);
    const audio::RenderedSample hit = audio::renderInstrument(song.instruments[1]);
    ASSERT_EQ(mod.size(), 1084 + 1024 + tone.data.size() + hit.data.size());
    EXPECT_EQ(std::string(mod.begin(), mod.begin() + 7), "Fixture");

    // Sample 1, looped: length and loop in words, big-endian; a PAL finetune of +1.
    EXPECT_EQ(be16(mod, 42), static_cast<int>(tone.data.size() / 2));
    EXPECT_EQ(mod[44], 1);
    EXPECT_EQ(mod[45], 40);
    EXPECT_EQ(be16(mod, 46), static_cast<int>((tone.data.size() - 32) / 2));
    EXPECT_EQ(be16(mod, 48), 16);
    // Sample 2 and the 29 unused ones: no loop is a loop of one word.
    EXPECT_EQ(be16(mod, 72), static_cast<int>(hit.data.size() / 2));
    EXPECT_EQ(be16(mod, 76), 0);
    EXPECT_EQ(be16(mod, 78), 1);
    for (int s = 2; s < 31; ++s) {
        EXPECT_EQ(be16(mod, 20 + 30 * s + 22), 0);
        EXPECT_EQ(be16(mod, 20 + 30 * s + 28), 1);
    }
    EXPECT_EQ(mod[950], 2);
    EXPECT_EQ(mod[952], 0);
    EXPECT_EQ(mod[953], 0);
    EXPECT_EQ(std::string(mod.begin() + 1080, mod.begin() + 1084), "M.K.");

    auto cell = [&](int row, int ch) { return 1084 + static_cast<size_t>(row) * 16 + ch * 4; };
    // A-4 on the 32-sample loop is ProTracker A-2, period 254; C-4 is C-2, period 428 = 0x1AC.
    EXPECT_EQ(be16(mod, cell(0, 0)), 254);
    EXPECT_EQ(mod[cell(0, 0) + 2] & 0xf0, 0x10);
    EXPECT_EQ(be16(mod, cell(0, 1)) & 0xfff, 428);
    EXPECT_EQ(mod[cell(0, 1) + 2], 0x2A);
    EXPECT_EQ(mod[cell(0, 1) + 3], 0x04);
    // Speed 5 and tempo 150 go into free effect slots of the first row.
    std::vector<int> speedCommands;
    for (int ch = 0; ch < 4; ++ch)
        if ((mod[cell(0, ch) + 2] & 0x0f) == 0x0F) speedCommands.push_back(mod[cell(0, ch) + 3]);
    std::sort(speedCommands.begin(), speedCommands.end());
    EXPECT_EQ(speedCommands, (std::vector<int>{5, 150}));
    // Volume is a C command, note-off a C00; a 16-row pattern ends with a break.
    EXPECT_EQ(be16(mod, cell(2, 0)), 428);
    EXPECT_EQ(mod[cell(2, 0) + 2], 0x1C);
    EXPECT_EQ(mod[cell(2, 0) + 3], 20);
    EXPECT_EQ(mod[cell(3, 0) + 2], 0x0C);
    EXPECT_EQ(mod[cell(3, 0) + 3], 0);
    EXPECT_EQ(mod[cell(15, 0) + 2] & 0x0f, 0x0D);

    // Sample data is signed: the square starts high and is low in its second half.
    const size_t data = 1084 + 1024;
    EXPECT_GT(static_cast<int8_t>(mod[data + 2]), 100);
    EXPECT_LT(static_cast<int8_t>(mod[data + 20]), -100);
    // A sample without a loop starts with a silent word.
    EXPECT_EQ(mod[data + tone.data.size()], 0);
    EXPECT_EQ(mod[data + tone.data.size() + 1], 0);
}

TEST(XmWriter, HeaderPatternsInstrumentsAndDeltas) {
    const audio::Song song = readFixture("FIX.XM");
    audio::ParseError error;
    const std::vector<uint8_t> xm = audio::writeXm(song, error);
    ASSERT_FALSE(error.failed()) << error.message;
    EXPECT_EQ(std::string(xm.begin(), xm.begin() + 17), "Extended Module: ");
    EXPECT_EQ(xm[37], 0x1a);
    EXPECT_EQ(le16(xm, 58), 0x0104);
    EXPECT_EQ(le32(xm, 60), 276u);
    EXPECT_EQ(le16(xm, 64), 2);   // song length
    EXPECT_EQ(le16(xm, 68), 4);   // channels
    EXPECT_EQ(le16(xm, 70), 1);   // patterns
    EXPECT_EQ(le16(xm, 72), 2);   // instruments
    EXPECT_EQ(le16(xm, 74), 1);   // linear frequencies
    EXPECT_EQ(le16(xm, 76), 5);   // speed
    EXPECT_EQ(le16(xm, 78), 150); // tempo

    const size_t pattern = 60 + 276;
    EXPECT_EQ(le32(xm, pattern), 9u);
    EXPECT_EQ(le16(xm, pattern + 5), 16);
    const size_t packedSize = le16(xm, pattern + 7);
    const std::vector<uint8_t> packed(xm.begin() + pattern + 9, xm.begin() + pattern + 9 + packedSize);
    const std::vector<uint8_t> firstRows = {
        0x83, 58, 1, 0x9B, 49, 2, 0x0A, 0x04, 0x80, 0x80, // A-4@1 | C-4@2!A04 | . | .
        0x80, 0x80, 0x80, 0x80,                           // an empty row
        0x87, 49, 1, 0x10 + 20, 0x80, 0x80, 0x80,         // C-4 volume 20
        0x81, 97, 0x80, 0x80, 0x80,                       // note-off
        53, 1, 0x10 + 30, 0x0A, 0x01, 0x80, 0x80, 0x80,   // a full cell is stored unpacked
    };
    ASSERT_GE(packed.size(), firstRows.size());
    EXPECT_EQ(std::vector<uint8_t>(packed.begin(), packed.begin() + firstRows.size()), firstRows);
    EXPECT_EQ(packed.size(), firstRows.size() + 11 * 4); // the other rows are empty

    size_t at = pattern + 9 + packedSize;
    for (int i = 0; i < 2; ++i) {
        const audio::Instrument& ins = song.instruments[i];
        const audio::RenderedSample r = audio::renderInstrument(ins);
        const size_t bytes = ins.bits / 8;
        ASSERT_EQ(le32(xm, at), 263u);
        EXPECT_EQ(le16(xm, at + 27), 1);
        EXPECT_EQ(le32(xm, at + 29), 40u);
        const size_t header = at + 263;
        EXPECT_EQ(le32(xm, header), r.data.size() * bytes);
        EXPECT_EQ(le32(xm, header + 4), r.loopStart * bytes);
        EXPECT_EQ(le32(xm, header + 8), r.loopLength * bytes);
        EXPECT_EQ(xm[header + 12], ins.volume);
        EXPECT_EQ(xm[header + 14], (i == 0 ? 0x01 : 0x10));
        // Delta decoding gives back the rendered sample.
        const size_t data = header + 40;
        int value = 0;
        for (size_t s = 0; s < r.data.size(); ++s) {
            if (bytes == 1) {
                value = static_cast<int8_t>(value + static_cast<int8_t>(xm[data + s]));
                ASSERT_EQ(value, std::lround(r.data[s] * 127)) << "instrument " << i + 1 << " sample " << s;
            } else {
                value = static_cast<int16_t>(value + static_cast<int16_t>(le16(xm, data + 2 * s)));
                ASSERT_EQ(value, std::lround(r.data[s] * 32767)) << "instrument " << i + 1 << " sample " << s;
            }
        }
        at = data + r.data.size() * bytes;
    }
    EXPECT_EQ(at, xm.size());
}

// A song that restarts past its intro ends with a jump there; when the order plays the last
// pattern earlier too, the jump goes into a copy of it.
TEST(ModWriter, LoopJumpGoesIntoACopyOfTheLastPattern) {
    audio::ParseError error;
    const audio::Song song = audio::parseSong("song X file=X.MOD restart=1\ninstrument 1 a cycle=32\n"
                                              "layer wave=saw sustain=1\ntrack t @1 C-4!A01 .*63\n"
                                              "pattern intro\n1: t\npattern p\n1: t\norder intro p p\n",
                                              error);
    ASSERT_FALSE(error.failed()) << error.message;
    const std::vector<uint8_t> mod = audio::writeMod(song, error);
    ASSERT_FALSE(error.failed()) << error.message;
    EXPECT_EQ(mod[950], 3);
    EXPECT_EQ(std::vector<uint8_t>(mod.begin() + 952, mod.begin() + 955), (std::vector<uint8_t>{0, 1, 2}));
    auto effectAt = [&](int pattern, int row, int ch) {
        const size_t at = 1084 + static_cast<size_t>(pattern) * 1024 + row * 16 + ch * 4;
        return (mod[at + 2] & 0x0f) << 8 | mod[at + 3];
    };
    EXPECT_EQ(effectAt(1, 63, 0), 0);      // the pattern played in the middle runs on
    EXPECT_EQ(effectAt(2, 63, 0), 0xB01);  // its copy at the end jumps back to order 1
    EXPECT_EQ(effectAt(2, 0, 0), 0xA01);   // and is otherwise the same
}

TEST(SongReader, FaultyTextsAreReportedWithTheirLine) {
    const struct {
        const char* text;
        const char* message;
    } kCases[] = {
        {"song X file=X.MOD\ntrack t @1 C-4\n", "line 2: unknown instrument"},
        {"song X file=X.MOD\ninstrument 1 a\ntrack t C-4\n", "line 3: note without an instrument"},
        {"song X file=X.MOD\ninstrument 1 a\ntrack t @1 H-4\n", "line 3: bad cell"},
        {"song X file=X.MOD\npattern p\n1: nothing\n", "line 3: unknown track"},
        {"song X file=X.MOD\ninstrument 1 a\ntrack t @1 C-4*65\npattern p\n1: t\n", "line 5: channel 1"},
        {"song X file=X.MOD\npattern p\norder q\n", "line 3: unknown pattern"},
        {"song X file=X.MOD restart=1\npattern p\norder p\n", "the restart position is outside"},
        {"song X file=X.MOD channels=4\ninstrument 1 a fuzz=1\n", "line 2: unknown instrument parameter"},
        {"song X file=X.MOD\ninstrument 1 a cycle=32\nlayer wave=saw harm=0.5\n",
         "line 3: harm= of a looped"},
        // What would be read as something else, or is defined but never heard.
        {"song X file=X.MOD\ninstrument 1 a\ntrack v1 @1 C-4\npattern p\n1: v1\norder p\n",
         "line 3: track name 'v1'"},
        {"song X file=X.MOD\ninstrument 1 a\ntrack ~2 @1 C-4\n", "line 3: track name '~2'"},
        {"song X file=X.MOD\ninstrument 1 a\ntrack up+1 @1 C-4\n", "line 3: track name 'up+1'"},
        {"song X file=X.MOD\ninstrument 1 a\ntrack t @1 C-4\ntrack u @1 D-4\npattern p\n1: t\norder p\n",
         "line 4: track 'u' is placed in no pattern"},
        {"song X file=X.MOD\ninstrument 1 a\ninstrument 2 b\ntrack t @1 C-4\npattern p\n1: t\norder p\n",
         "line 3: instrument 2 'b' plays no note"},
        {"song X file=X.MOD\ninstrument 1 a\ntrack t @1 C-4\npattern p\n1: t\npattern q\n1: t\norder p\n",
         "line 6: pattern 'q' is not in the order"},
    };
    for (const auto& c : kCases) {
        audio::ParseError error;
        audio::parseSong(c.text, error);
        EXPECT_EQ(error.message.rfind(c.message, 0), 0u) << c.text << " gave: " << error.message;
    }
}

TEST(ModWriter, NotesBeyondTheSampleRangeAreRefused) {
    audio::ParseError error;
    audio::Song song = audio::parseSong("song X file=X.MOD\ninstrument 1 a cycle=32\nlayer wave=saw sustain=1\n"
                                        "track t @1 C-6\npattern p\n1: t\norder p\n",
                                        error);
    ASSERT_FALSE(error.failed()) << error.message;
    EXPECT_TRUE(audio::writeMod(song, error).empty());
    EXPECT_NE(error.message.find("out of the sample's range"), std::string::npos) << error.message;
}

} // namespace
