// The model of a tracker song as written in songs/*.txt, and its reader.
//
// A song text is made of lines of words; a word that starts with "#" starts a comment:
//   song <title words...> file=NAME.MOD|NAME.XM channels=N speed=ticks tempo=bpm [restart=order]
//       restart: the order position the song jumps back to after its end, so that the loop
//       skips the intro; the jump is a command in the module's last pattern
//   instrument <number> <name> key=value ...   then   layer key=value ...  (see synth.h)
//       cycle=N     looped tone of N samples per period (0: a one-shot sound such as a drum)
//       periods=P   the loop spans P periods, so layers may use harm= in steps of 1/P (chorus)
//       shift=S     rendered at 8363 * 2^S Hz        seconds=length   volume=0..64
//       loop=0|1    peak=0..1   bits=8|16 (XM)   env=tick:vol,...  sustain_point=i  fadeout=N
//       pan=0..255 (XM)   harmonic layers use harm=k instead of freq in looped tones
//   alias <word> <cell>        a name for a cell, such as a drum: "alias k C-4@3"
//   track <name> [@instrument] then cells, any number of lines
//   pattern <name> [rows=64]   then "<channel>: <track>[+/-semitones] ..." lines; in those,
//       "~N" first leaves N rows empty and lets the line run past the pattern's end (an echo),
//       "vNN" gives the following notes that have no volume of their own the volume NN
//   order <pattern> ...
// The reader refuses what it could read two ways or what is never heard: a track name that a
// channel line would take for a volume ("v12"), an echo ("~3") or a transposition, a track no
// pattern places, a pattern the order never plays, an instrument no note plays.
// A cell is [note][@instrument][vVolume][!Effect]: the note "C-4", "C#4", "." for none or
// "==" for note-off; volume 0..64 in decimal; effect a letter or digit and two hex digits
// ("!A04"). "cell*N" repeats a cell, "( ... )*N" a group. Notes are true pitches (A-4 sounds
// at 440 Hz); the writers map them onto each instrument's sample.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "params.h"
#include "synth.h"

namespace audio {

struct Instrument {
    int number = 0;
    std::string name;
    int cycle = 0;
    int periods = 1;
    int shift = 0;
    double seconds = 0.5;
    int volume = 64;
    bool loop = true;
    double peak = 0.95;
    int bits = 8;
    int panning = 128;
    std::vector<std::pair<int, int>> envelope; // XM volume envelope: (tick, volume 0..64)
    int sustainPoint = -1;
    int fadeout = 0;
    std::vector<Layer> layers;
    std::vector<double> harmonics; // per layer: the multiple of the loop's pitch, 0 = own freq
};

struct Cell {
    int note = -1; // MIDI-style number, 60 = C-4; -1 none
    bool off = false;
    int instrument = 0;
    int volume = -1;  // 0..64, -1 none
    int effect = -1;  // 0..35, -1 none
    int param = 0;
};

struct Pattern {
    std::string name;
    int rows = 64;
    std::vector<Cell> cells; // rows * channels, row after row
};

struct Song {
    std::string title;
    std::string fileName;
    bool xm = false;
    int channels = 4;
    int speed = 6;
    int tempo = 125;
    int restart = 0;
    std::vector<Instrument> instruments; // numbered 1..n in order
    std::vector<Pattern> patterns;
    std::vector<int> order; // indices into patterns
};

Song parseSong(std::string_view text, ParseError& error);

// The song as the writers store it: when it restarts past the start, its last pattern (copied
// if the order plays it elsewhere too) ends with a jump to the restart position.
Song withLoopJump(const Song& song, ParseError& error);

} // namespace audio
