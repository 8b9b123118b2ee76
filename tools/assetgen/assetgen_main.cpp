// The asset generator: makes every asset of the game from the repository's
// own sources and packs them the way the program carries them.
//
//   zorvik_assetgen <output directory> [<demo directory>]
//
// writes into the output directory:
//   zorvik.dat            the core's data file: 57 items in item order
//   0.WAV .. 20.WAV       the sound effects
//   the ten modules       DEADFEEL.XM ... WTH6.MOD
//   zorvik_assets.zip     the asset archive, members in the program's order
//   menu_christmas.bin    the Christmas menu picture (6-bit palette, pixels)
//   stored_palettes.cpp   the palettes of the record's start image and the
//                         item sizes, generated from what was written
//   data_rom.S            embeds the archive (plus one zero byte) and the
//                         Christmas picture into the program
//   io.zorvik.Zorvik-N.png  the program's icon, N x N pixels, at every
//                         size of the desktop's icon theme
// The same sources always give byte-identical output.
#include "tools/art/arena/arena_art.h"
#include "tools/art/icon/icon_art.h"
#include "tools/art/picture.h"
#include "tools/art/screens/screen_art.h"
#include "tools/assetgen/rle.h"
#include "tools/assetgen/zip_writer.h"
#include "tools/audio/audio_assets.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 57;
constexpr int kDemoItems[16] = {30, 31, 32, 33, 34, 37, 44, 45, 46, 47, 48, 49, 50, 51, 55, 56};
constexpr const char* kModuleNames[10] = {"DEADFEEL.XM", "WTH6.MOD",    "CHIPTUNE.MOD", "MATKAMIE.MOD",
                                          "CHIPMUNK.MOD", "UNREEEAL.XM", "ANAR11.MOD",   "EXTERNAL.XM",
                                          "VOLTRIX.MOD",  "HAPPY.XM"};
// The members of the archive, in the order the program's table lists them.
constexpr const char* kArchiveOrder[] = {
    "zorvik.dat", "0.WAV",  "1.WAV",       "10.WAV",      "11.WAV",   "12.WAV",      "13.WAV",
    "14.WAV",     "15.WAV", "16.WAV",      "17.WAV",      "18.WAV",   "19.WAV",      "2.WAV",
    "20.WAV",     "3.WAV",  "4.WAV",       "5.WAV",       "6.WAV",    "7.WAV",       "8.WAV",
    "9.WAV",      "DEADFEEL.XM", "EXTERNAL.XM", "HAPPY.XM", "UNREEEAL.XM", "ANAR11.MOD", "CHIPMUNK.MOD",
    "CHIPTUNE.MOD", "VOLTRIX.MOD", "MATKAMIE.MOD", "WTH6.MOD"};

bool isDemo(int item) {
    for (int d : kDemoItems)
        if (d == item) return true;
    return false;
}

bool isEmptyItem(int item) { return item == 28 || item == 29; }

// Every picture item is drawn by one of the two art libraries.
bool makePicture(int item, art::Picture& picture) {
    return art::makeArenaPicture(item, picture) || art::makeScreenPicture(item, picture);
}

void put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

std::vector<uint8_t> encodePictureItem(const art::Picture& picture) {
    std::vector<uint8_t> item(128, 0);
    std::vector<uint8_t> pixels = encodeRunLength(picture.pixels.data(), picture.pixels.size());
    item.insert(item.end(), pixels.begin(), pixels.end());
    item.push_back(0x0C);
    for (uint8_t v : picture.palette) item.push_back(static_cast<uint8_t>((v << 2) | (v >> 4)));
    put32(item, 0, static_cast<uint32_t>(item.size()));
    return item;
}

// A recording of one round: the player count, the length, the start frame
// counter, the theme, and the input stream from 0x124. The file of item n
// is itemNN.bin; a missing one becomes a short placeholder.
std::vector<uint8_t> readDemo(const std::string& directory, int index) {
    if (!directory.empty()) {
        char name[64];
        snprintf(name, sizeof name, "/item%02d.bin", kDemoItems[index]);
        std::ifstream in(directory + name, std::ios::binary);
        if (in) {
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            bytes.resize(64000, 0);
            return bytes;
        }
    }
    std::vector<uint8_t> demo(64000, 0);
    put32(demo, 0x0F, 2);   // players
    put32(demo, 0x13, 60);  // frames
    put32(demo, 0x17, 0);   // frame counter at the start
    demo[0x1F] = static_cast<uint8_t>(1 + index % 8);
    return demo;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Rewrite only what changed, so that the build does not redo its later steps.
    std::ifstream existing(path, std::ios::binary);
    if (existing) {
        std::vector<uint8_t> old((std::istreambuf_iterator<char>(existing)), std::istreambuf_iterator<char>());
        if (old == bytes) return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool writeText(const std::string& path, const std::string& text) {
    return writeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void appendArray(std::ostringstream& out, const char* type, const char* name, const uint8_t* values, size_t n) {
    out << "extern const " << type << " " << name << "[" << n << "];\n";
    out << "const " << type << " " << name << "[" << n << "] = {";
    for (size_t i = 0; i < n; ++i) out << (i % 24 == 0 ? "\n    " : " ") << static_cast<unsigned>(values[i]) << ",";
    out << "\n};\n\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s <output directory> [<demo directory>]\n", argv[0]);
        return 2;
    }
    const std::string outDir = argv[1];
    const std::string demoDir = argc > 2 ? argv[2] : "";

    // The data file, and the palettes the record stores.
    std::vector<uint8_t> dataFile;
    uint32_t sizes[kItems] = {};
    auto picture = std::make_unique<art::Picture>();
    uint8_t storedPalettes[5][768] = {};
    constexpr int kPaletteSources[5] = {18, 0, 9, 11, 7};  // title, arena, score, victory, draw
    for (int item = 0; item < kItems; ++item) {
        std::vector<uint8_t> bytes;
        if (isDemo(item)) {
            int index = 0;
            while (kDemoItems[index] != item) ++index;
            bytes = readDemo(demoDir, index);
        } else if (!isEmptyItem(item)) {
            std::memset(picture.get(), 0, sizeof(art::Picture));
            if (!makePicture(item, *picture)) {
                fprintf(stderr, "no art draws item %d\n", item);
                return 1;
            }
            bytes = encodePictureItem(*picture);
            for (int k = 0; k < 5; ++k)
                if (kPaletteSources[k] == item) std::memcpy(storedPalettes[k], picture->palette.data(), 768);
        }
        sizes[item] = static_cast<uint32_t>(bytes.size());
        dataFile.insert(dataFile.end(), bytes.begin(), bytes.end());
    }

    std::vector<ZipMember> members;
    for (const char* name : kArchiveOrder) {
        ZipMember member{name, {}};
        if (std::strcmp(name, "zorvik.dat") == 0) {
            member.data = dataFile;
        } else {
            int id = -1;
            std::string error;
            if (sscanf(name, "%d.WAV", &id) == 1) {
                audio::buildSample(id, member.data, error);
            } else {
                for (int i = 0; i < 10; ++i)
                    if (std::strcmp(kModuleNames[i], name) == 0) audio::buildModule(i, member.data, error);
            }
            if (!error.empty()) fprintf(stderr, "%s\n", error.c_str());
        }
        if (member.data.empty()) {
            fprintf(stderr, "no sound source makes %s\n", name);
            return 1;
        }
        if (!writeFile(outDir + "/" + name, member.data)) {
            fprintf(stderr, "cannot write %s/%s\n", outDir.c_str(), name);
            return 1;
        }
        members.push_back(std::move(member));
    }

    std::vector<uint8_t> archive;
    if (!writeZip(members, archive)) {
        fprintf(stderr, "cannot deflate the archive\n");
        return 1;
    }

    std::memset(picture.get(), 0, sizeof(art::Picture));
    art::makeChristmasMenu(*picture);
    std::vector<uint8_t> christmas(picture->palette.begin(), picture->palette.end());
    christmas.insert(christmas.end(), picture->pixels.begin(), picture->pixels.end());

    std::ostringstream source;
    source << "// Generated by zorvik_assetgen from the asset sources: do not edit.\n"
              "#include \"core/stored_palettes.h\"\n\n";
    const char* names[5] = {"kStoredTitlePalette", "kStoredArenaPalette", "kStoredScorePalette",
                            "kStoredVictoryPalette", "kStoredDrawPalette"};
    for (int k = 0; k < 5; ++k) appendArray(source, "uint8_t", names[k], storedPalettes[k], 768);
    source << "const uint32_t kItemSizes[57] = {";
    for (int i = 0; i < kItems; ++i) source << (i % 8 == 0 ? "\n    " : " ") << sizes[i] << "u,";
    source << "\n};\n";

    std::ostringstream rom;
    rom << "# Generated by zorvik_assetgen: the asset archive and the Christmas menu picture.\n"
           "    .section .rodata\n"
           "    .global dataRom\n    .global dataRomSize\n"
           "    .global Menu_christmas\n    .global Menu_christmas_len\n"
           "    .balign 16\n"
           "dataRom:\n    .incbin \"" << outDir << "/zorvik_assets.zip\"\n    .byte 0\n"
           "dataRomEnd:\n    .balign 16\n"
           "Menu_christmas:\n    .incbin \"" << outDir << "/menu_christmas.bin\"\n"
           "Menu_christmasEnd:\n    .balign 8\n"
           "dataRomSize:\n    .quad dataRomEnd - dataRom\n"
           "Menu_christmas_len:\n    .long Menu_christmasEnd - Menu_christmas\n"
           "    .section .note.GNU-stack,\"\",@progbits\n";

    if (!writeFile(outDir + "/zorvik_assets.zip", archive) || !writeFile(outDir + "/menu_christmas.bin", christmas) ||
        !writeText(outDir + "/stored_palettes.cpp", source.str()) || !writeText(outDir + "/data_rom.S", rom.str())) {
        fprintf(stderr, "cannot write the generated files into %s\n", outDir.c_str());
        return 1;
    }
    for (int size : art::icon::kIconSizes) {
        art::icon::IconImage icon;
        std::vector<uint8_t> png;
        const std::string path = outDir + "/io.zorvik.Zorvik-" + std::to_string(size) + ".png";
        if (!art::icon::drawIcon(size, icon) || !art::icon::encodeIconPng(icon, png) || !writeFile(path, png)) {
            fprintf(stderr, "cannot draw or write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
