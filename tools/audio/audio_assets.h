// The sound assets of Zorvik, made by our own code: the 21 sound effects "0.WAV" .. "20.WAV"
// and the ten music modules. The asset generator calls these at build time and packs the
// results into the game's archive; the same sources always give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audio {

constexpr int kSampleCount = 21;
constexpr int kModuleCount = 10;

// The complete "id.WAV" file for sample id 0..20; empty for another id.
std::vector<uint8_t> makeSample(int id);

// The complete module file for index 0..9, in the order of the game's music table
// (0 "DEADFEEL.XM", 1 "WTH6.MOD", 2 "CHIPTUNE.MOD", ... 9 "HAPPY.XM"); empty for another index.
std::vector<uint8_t> makeModule(int index);

// The module's file name, such as "DEADFEEL.XM"; nullptr for an index outside 0..9.
const char* moduleFileName(int index);

// Builds sample `id` or module `index` and reports why the sources fail, if they do.
bool buildSample(int id, std::vector<uint8_t>& file, std::string& error);
bool buildModule(int index, std::vector<uint8_t>& file, std::string& error);

} // namespace audio
