// The modules as the outside players see them: openmpt123 and xmp load every module and
// report its length before the loop; a rendered test module sounds at the pitch of its written
// note; libmodplug (the game mixer's decoder) plays our modules without clipping and below
// the loudness of the effects at the game's volumes. Tests skip when a player is missing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>

#include "audio_assets.h"
#include "effects.h"
#include "embedded.h"
#include "loudness.h"
#include "mod_writer.h"
#include "song.h"
#include "test_support.h"
#include "xm_writer.h"

#ifdef ZORVIK_HAVE_MODPLUG
#include <libmodplug/modplug.h>
#endif

namespace {

using namespace audiotest;

// The game's music volume of each module (out of 128) and the effects' volume (4 of 10).
constexpr int kMusicVolume[audio::kModuleCount] = {64, 128, 64, 128, 42, 64, 42, 64, 42, 64};
constexpr double kEffectVolume = 51.0 / 128.0;

// The length the song text asks for: every row of the order at its speed and tempo.
double intendedSeconds(int index) {
    std::string name = audio::moduleFileName(index);
    name = name.substr(0, name.find('.')) + ".txt";
    audio::ParseError error;
    const audio::Song song = audio::parseSong(audio::embeddedSource(name), error);
    EXPECT_FALSE(error.failed()) << error.message;
    int rows = 0;
    for (int p : song.order) rows += song.patterns[p].rows;
    return rows * song.speed * 2.5 / song.tempo;
}

std::string writeModule(const std::string& dir, int index) {
    const std::string path = dir + "/" + audio::moduleFileName(index);
    EXPECT_TRUE(writeFile(path, audio::makeModule(index)));
    return path;
}

// Seconds from "mm:ss.sss" (openmpt123) or "XminYs" (xmp).
double openmptSeconds(const std::string& info) {
    std::smatch m;
    if (!std::regex_search(info, m, std::regex(R"(Duration\.*: (\d+):(\d+\.\d+))"))) return -1;
    return std::stoi(m[1]) * 60 + std::stod(m[2]);
}

double xmpSeconds(const std::string& info) {
    std::smatch m;
    if (!std::regex_search(info, m, std::regex(R"(Duration\s*: (?:(\d+)min)?(\d+)s)"))) return -1;
    return (m[1].matched ? std::stoi(m[1]) * 60 : 0) + std::stoi(m[2]);
}

TEST(ModulePlayers, OpenmptReadsEveryModuleAndItsLength) {
    if (!haveTool("openmpt123")) GTEST_SKIP() << "openmpt123 is not installed";
    const std::string dir = scratchDir("openmpt_info");
    for (int i = 0; i < audio::kModuleCount; ++i) {
        int status = 0;
        const std::string info = run("openmpt123 --info '" + writeModule(dir, i) + "'", status, true);
        EXPECT_EQ(status, 0) << info;
        const bool xm = std::string(audio::moduleFileName(i)).find(".XM") != std::string::npos;
        EXPECT_NE(info.find(xm ? "FastTracker 2" : "M.K."), std::string::npos) << info;
        const double seconds = openmptSeconds(info);
        EXPECT_GE(seconds, 60) << audio::moduleFileName(i);
        // Players round each tick to whole output samples: a few hundredths of a second.
        EXPECT_NEAR(seconds, intendedSeconds(i), 0.002 * intendedSeconds(i)) << audio::moduleFileName(i);
    }
}

TEST(ModulePlayers, XmpReadsEveryModuleAndItsLength) {
    if (!haveTool("xmp")) GTEST_SKIP() << "xmp is not installed";
    const std::string dir = scratchDir("xmp_info");
    for (int i = 0; i < audio::kModuleCount; ++i) {
        int status = 0;
        const std::string info = run("xmp --load-only --norc '" + writeModule(dir, i) + "'", status, true);
        EXPECT_EQ(status, 0) << info;
        EXPECT_GE(xmpSeconds(info), 60) << audio::moduleFileName(i) << "\n" << info;
        EXPECT_NEAR(xmpSeconds(info), intendedSeconds(i), 1.0) << audio::moduleFileName(i);
    }
}

// A module that holds one note on one instrument, to measure its pitch.
std::vector<uint8_t> toneModule(bool xm, const std::string& instrument, const std::string& note) {
    const std::string text = std::string("song Pitch file=") + (xm ? "PITCH.XM" : "PITCH.MOD") +
                             " channels=4 speed=6 tempo=125\n"
                             "instrument 1 tone " + instrument + " seconds=0.05 volume=64\n"
                             "layer wave=saw decay=0.01 sustain=1\n"
                             "track t @1 " + note + " .*31\n"
                             "pattern p rows=32\n1: t\norder p\n";
    audio::ParseError error;
    audio::Song song = audio::parseSong(text, error);
    EXPECT_FALSE(error.failed()) << error.message;
    std::vector<uint8_t> file = xm ? audio::writeXm(song, error) : audio::writeMod(song, error);
    EXPECT_FALSE(error.failed()) << error.message;
    return file;
}

struct PitchCase {
    bool xm;
    const char* instrument;
    const char* note;
    double hertz;
};

const PitchCase kPitchCases[] = {
    {false, "cycle=32", "A-4", 440.0},         {false, "cycle=16", "A-5", 880.0},
    {false, "cycle=64", "E-3", 164.81},        {false, "cycle=64 shift=1", "A-4", 440.0},
    {true, "cycle=32", "A-4", 440.0},          {true, "cycle=128 shift=2 bits=16", "A-4", 440.0},
    {true, "cycle=64", "C-2", 65.41},          {true, "cycle=16", "C#7", 2217.46},
};

// Renders a module with `render` (a command with {in} and {out}) and checks each case's pitch.
void checkPitch(const std::string& tool, const std::string& render) {
    if (!haveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    const std::string dir = scratchDir("pitch_" + tool);
    for (const PitchCase& c : kPitchCases) {
        const std::string in = dir + (c.xm ? "/tone.xm" : "/tone.mod");
        const std::string out = dir + "/tone.wav";
        ASSERT_TRUE(writeFile(in, toneModule(c.xm, c.instrument, c.note)));
        std::string command = std::regex_replace(render, std::regex("\\{in\\}"), in);
        command = std::regex_replace(command, std::regex("\\{out\\}"), out);
        int status = 0;
        const std::string log = run(command, status, true);
        ASSERT_EQ(status, 0) << command << "\n" << log;
        Pcm pcm;
        ASSERT_TRUE(parseWav(readFile(out), pcm)) << command;
        const double hertz = measureFrequency(pcm, 0.5, 3.0);
        // Within a tenth of a semitone (finetune steps are an eighth).
        EXPECT_NEAR(std::log2(hertz / c.hertz) * 12, 0, 0.1)
            << tool << " " << (c.xm ? "XM " : "MOD ") << c.instrument << " " << c.note << ": " << hertz << " Hz";
    }
}

TEST(ModulePlayers, OpenmptPlaysTheWrittenPitch) {
    checkPitch("openmpt123", "openmpt123 --render --force --output-type wav --samplerate 44100 '{in}' "
                             "&& mv '{in}.wav' '{out}'");
}

TEST(ModulePlayers, XmpPlaysTheWrittenPitch) {
    checkPitch("xmp", "xmp --norc --nocmd -q -d wav -f 44100 -o '{out}' '{in}'");
}

#ifdef ZORVIK_HAVE_MODPLUG
// Mixes `seconds` of a module with libmodplug at 44.1 kHz stereo, as the game's mixer does;
// SDL2_mixer turns its music volume v (0..128) into the master volume 2v.
std::vector<double> modplugRender(const std::vector<uint8_t>& file, double seconds, int musicVolume = 64) {
    ModPlug_Settings settings;
    ModPlug_GetSettings(&settings);
    settings.mChannels = 2;
    settings.mBits = 16;
    settings.mFrequency = 44100;
    settings.mResamplingMode = MODPLUG_RESAMPLE_FIR;
    settings.mLoopCount = 0;
    ModPlug_SetSettings(&settings);
    ModPlugFile* mod = ModPlug_Load(file.data(), static_cast<int>(file.size()));
    std::vector<double> out;
    if (!mod) return out;
    ModPlug_SetMasterVolume(mod, static_cast<unsigned>(2 * musicVolume));
    std::vector<int16_t> buffer(4096);
    const size_t wanted = static_cast<size_t>(seconds * 44100) * 2;
    while (out.size() < wanted) {
        const int bytes = ModPlug_Read(mod, buffer.data(), static_cast<int>(buffer.size() * 2));
        if (bytes <= 0) break;
        for (int i = 0; i < bytes / 2; ++i) out.push_back(buffer[i] / 32768.0);
    }
    ModPlug_Unload(mod);
    return out;
}

TEST(ModulePlayers, ModplugPlaysTheWrittenPitch) {
    for (const PitchCase& c : kPitchCases) {
        const std::vector<double> stereo = modplugRender(toneModule(c.xm, c.instrument, c.note), 3.0);
        ASSERT_FALSE(stereo.empty());
        Pcm pcm;
        pcm.rate = 44100;
        for (size_t i = 0; i + 1 < stereo.size(); i += 2) pcm.mono.push_back((stereo[i] + stereo[i + 1]) / 2);
        const double hertz = measureFrequency(pcm, 0.5, 2.9);
        // libmodplug is the game's own decoder: within a twentieth of a semitone.
        EXPECT_NEAR(std::log2(hertz / c.hertz) * 12, 0, 0.05)
            << (c.xm ? "XM " : "MOD ") << c.instrument << " " << c.note << ": " << hertz << " Hz";
    }
}

// The loudest 50 ms of a sound, as RMS.
double loudestWindow(const std::vector<double>& samples, int rate) {
    const size_t window = static_cast<size_t>(rate / 20);
    double best = 0;
    for (size_t start = 0; start + window <= samples.size(); start += window / 2)
        best = std::max(best, rms({samples.begin() + static_cast<long>(start),
                                   samples.begin() + static_cast<long>(start + window)}));
    return best;
}

TEST(ModulePlayers, MusicStaysUnderTheEffectsAndDoesNotClip) {
    Pcm explosion, pickup;
    ASSERT_TRUE(parseWav(audio::makeSample(2), explosion));
    ASSERT_TRUE(parseWav(audio::makeSample(1), pickup));
    const double effect = kEffectVolume * std::min(loudestWindow(explosion.mono, explosion.rate),
                                                   loudestWindow(pickup.mono, pickup.rate));
    // The loudness of the softest of samples 0, 11 and 13 at the game's effect volume.
    constexpr double kClearOfTheMusic = 8.0; // dB
    double quietEffects = 0;
    audio::ParseError error;
    for (const audio::Effect& e : audio::parseEffects(audio::embeddedSource("effects.txt"), error))
        if (e.id == 0 || e.id == 11 || e.id == 13)
            quietEffects = std::min(quietEffects, audio::loudestLoudness(audio::renderEffect(e),
                                                                         e.format.channels, e.format.rate) +
                                                      20 * std::log10(kEffectVolume));
    ASSERT_FALSE(error.failed()) << error.message;
    for (int i = 0; i < audio::kModuleCount; ++i) {
        const std::vector<double> music = modplugRender(audio::makeModule(i), 60, kMusicVolume[i]);
        ASSERT_GT(music.size(), 44100u * 2 * 59) << audio::moduleFileName(i);
        EXPECT_LT(peak(music), 0.9) << audio::moduleFileName(i) << " clips";
        const double level = rms(music);
        // At least 6 dB under the effects, but not lost.
        EXPECT_GT(level, 0.15 * effect) << audio::moduleFileName(i) << " is too quiet";
        EXPECT_LT(level, 0.5 * effect) << audio::moduleFileName(i) << " would cover the effects";
        // The quietest effects (a bomb stopping, laid or pushed) stand clear of the music's
        // loudest three seconds, as heard.
        const double musicLoudness = audio::loudestLoudness(music, 2, 44100, 3.0);
        EXPECT_GT(quietEffects - musicLoudness, kClearOfTheMusic) << audio::moduleFileName(i);
        std::printf("%-13s music RMS %.3f, effects %.3f; loudest 3 s %.1f LUFS, quiet effects %.1f LUFS\n",
                    audio::moduleFileName(i), level, effect, musicLoudness, quietEffects);
    }
}
#else
TEST(ModulePlayers, ModplugPlaysTheWrittenPitch) { GTEST_SKIP() << "libmodplug is not installed"; }
TEST(ModulePlayers, MusicStaysUnderTheEffectsAndDoesNotClip) { GTEST_SKIP() << "libmodplug is not installed"; }
#endif

} // namespace
