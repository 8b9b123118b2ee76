// The sound assets: effects from effects.txt, modules from songs/<NAME>.txt; see audio_assets.h.
#include "audio_assets.h"

#include "effects.h"
#include "embedded.h"
#include "mod_writer.h"
#include "song.h"
#include "wav_writer.h"
#include "xm_writer.h"

namespace audio {
namespace {

// Turns the embedded text sources into finished sound files. Samples come from one shared effect
// list, which is parsed anew for each request; a module has its own source, found through its file
// name, and goes to the XM or MOD writer. The make functions wrap the build functions and drop the
// error text, so a failure reaches their callers as an empty vector. A name's place in this table
// is its module index.
constexpr const char* kModuleFiles[kModuleCount] = {
    "DEADFEEL.XM", "WTH6.MOD",   "CHIPTUNE.MOD", "MATKAMIE.MOD", "CHIPMUNK.MOD",
    "UNREEEAL.XM", "ANAR11.MOD", "EXTERNAL.XM",  "VOLTRIX.MOD",  "HAPPY.XM",
};

} // namespace

const char* moduleFileName(int index) {
    return index >= 0 && index < kModuleCount ? kModuleFiles[index] : nullptr;
}

bool buildSample(int id, std::vector<uint8_t>& file, std::string& error) {
    file.clear();
    ParseError parse;
    std::vector<Effect> effects = parseEffects(embeddedSource("effects.txt"), parse);
    // A fault in any effect fails every id, not just the one it belongs to.
    if (parse.failed()) {
        error = "effects.txt: " + parse.message;
        return false;
    }
    for (const Effect& e : effects)
        if (e.id == id) {
            file = writeWav(e.format, renderEffect(e));
            return true;
        }
    error = "effects.txt: no effect " + std::to_string(id);
    return false;
}

bool buildModule(int index, std::vector<uint8_t>& file, std::string& error) {
    file.clear();
    const char* name = moduleFileName(index);
    if (!name) {
        error = "no module " + std::to_string(index);
        return false;
    }
    std::string base(name);
    // "WTH6.MOD" gives "WTH6", so its source is "WTH6.txt".
    base = base.substr(0, base.find('.'));
    const std::string source = base + ".txt";
    ParseError parse;
    Song song = parseSong(embeddedSource(source), parse);
    // The song repeats its file name, so a source stored under the wrong name is caught here.
    if (!parse.failed() && song.fileName != name) parse.set(0, "the song's file name is not " + std::string(name));
    if (!parse.failed()) file = song.xm ? writeXm(song, parse) : writeMod(song, parse);
    // The writers report through the same ParseError, so this one check covers parsing, the name
    // and the writing.
    if (parse.failed()) {
        error = source + ": " + parse.message;
        file.clear();
        return false;
    }
    return true;
}

std::vector<uint8_t> makeSample(int id) {
    std::vector<uint8_t> file;
    std::string error;
    buildSample(id, file, error);
    return file;
}

std::vector<uint8_t> makeModule(int index) {
    std::vector<uint8_t> file;
    std::string error;
    buildModule(index, file, error);
    return file;
}

} // namespace audio
