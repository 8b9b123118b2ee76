// The formats as independent readers see them: the archive carried inside
// the program through unzip, and every picture item through ImageMagick.
#include "core/loader.h"
#include "core/record.h"
#include "core/zorvik_data.h"

#include "tests/assets/shell.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The shell's exit status is 0 only if it finds the command. The tests skip without the tool, so a
// machine that lacks it does not report a failure.
bool have(const char* tool) { return system((std::string("command -v ") + tool + " >/dev/null").c_str()) == 0; }

// A file that cannot be opened gives an empty vector and no error, so callers have to check the
// size or the contents.
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Archive, TheEmbeddedArchiveListsItsMembersInOrderAndTestsClean) {
    if (!have("unzip")) GTEST_SKIP() << "unzip is not installed";
    // The process number keeps test runs that go on at the same time from writing to one file.
    const std::string zip = "/tmp/zorvik-embedded-" + std::to_string(getpid()) + ".zip";
    // The archive is taken out of the program binary itself, so the checks below see what the
    // program carries. Without it they would have nothing to read, hence the ASSERT.
    ASSERT_EQ(system((std::string(ZORVIK_ROMDUMP " " ZORVIK_BINARY " ") + zip).c_str()), 0);
    const std::string test = run("unzip -t " + zip + " 2>&1");
    EXPECT_NE(test.find("No errors detected"), std::string::npos) << test;
    const std::string names = run("unzip -Z1 " + zip);
    // The order counts as well as the names. The sound files are in text order, so 10.WAV comes
    // before 2.WAV.
    const char* expected =
        "zorvik.dat\n0.WAV\n1.WAV\n10.WAV\n11.WAV\n12.WAV\n13.WAV\n14.WAV\n15.WAV\n16.WAV\n17.WAV\n18.WAV\n19.WAV\n"
        "2.WAV\n20.WAV\n3.WAV\n4.WAV\n5.WAV\n6.WAV\n7.WAV\n8.WAV\n9.WAV\nDEADFEEL.XM\nEXTERNAL.XM\nHAPPY.XM\n"
        "UNREEEAL.XM\nANAR11.MOD\nCHIPMUNK.MOD\nCHIPTUNE.MOD\nVOLTRIX.MOD\nMATKAMIE.MOD\nWTH6.MOD\n";
    EXPECT_EQ(names, expected);
    const std::string methods = run("unzip -Zv " + zip + " | grep -c 'compression method: *deflated'");
    // One data file, 21 sounds, 4 XM and 6 MOD files make 32 members. All of them must be
    // deflated, so a new member changes this number and the list above.
    EXPECT_EQ(methods, "32\n");
    // The embedded bytes are the archive the build generated, byte for byte.
    EXPECT_EQ(readFile(zip), readFile(ZORVIK_GENERATED_DIR "/zorvik_assets.zip"));
    std::remove(zip.c_str());
}

// A standard 256-colour PCX header in front of an item's coded pixels.
std::vector<uint8_t> wrapAsPcx(const std::vector<uint8_t>& data, uint32_t start, uint32_t size) {
    std::vector<uint8_t> pcx(128, 0);
    pcx[0] = 10;  // manufacturer
    pcx[1] = 5;   // version
    pcx[2] = 1;   // run-length coding
    pcx[3] = 8;   // bits per pixel
    // The header holds the last column and row, not the width and height, low byte first: 319 is
    // 0x13F, stored as 0x3F, 0x01. The first column and row stay zero.
    pcx[8] = 319 & 0xFF;
    pcx[9] = 319 >> 8;
    pcx[10] = 199;
    pcx[65] = 1;  // planes
    pcx[66] = 320 & 0xFF;
    pcx[67] = 320 >> 8;
    pcx[68] = 1;  // colour palette
    // The item's own 128-byte header is replaced. The rest is kept to its end, because a PCX
    // reader looks for the 0x0C mark and the 768 palette bytes at the end of the file.
    pcx.insert(pcx.end(), data.begin() + start + 128, data.begin() + start + size);
    return pcx;
}

TEST(Pictures, ImageMagickDecodesEveryPictureItemAsTheLoaderDoes) {
    if (!have("convert")) GTEST_SKIP() << "ImageMagick is not installed";
    const std::vector<uint8_t> data = readFile(ZORVIK_GENERATED_DIR "/zorvik.dat");
    ASSERT_FALSE(data.empty());
    resetRecord();
    runtimeInit();
    snprintf(m.dataDirectory, sizeof m.dataDirectory, "%s", ZORVIK_GENERATED_DIR);
    // Turns the table's sizes into starts, so from here on an item's size is the difference
    // between two neighbouring entries.
    convertItemTable();
    const std::string pcxPath = "/tmp/zorvik-item-" + std::to_string(getpid()) + ".pcx";
    const std::string rgbPath = "/tmp/zorvik-item-" + std::to_string(getpid()) + ".rgb";
    int pictures = 0;
    for (int item = 0; item < kItemCount; ++item) {
        const uint32_t start = m.itemTable[item], size = m.itemTable[item + 1] - start;
        // Empty items hold no picture, and items of exactly 64000 bytes are raw pixels with no
        // header or palette to decode.
        if (size == 0 || size == 64000) continue;
        pictures += 1;
        ASSERT_TRUE(loadPicture(item));
        const std::vector<uint8_t> pcx = wrapAsPcx(data, start, size);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before convert opens it.
        std::ofstream(pcxPath, std::ios::binary).write(reinterpret_cast<const char*>(pcx.data()), pcx.size());
        ASSERT_EQ(system(("convert " + pcxPath + " -depth 8 rgb:" + rgbPath).c_str()), 0) << item;
        const std::vector<uint8_t> rgb = readFile(rgbPath);
        ASSERT_EQ(rgb.size(), 3u * kPictureBytes) << item;
        const uint8_t* palette8 = &data[start + size - 768];
        const uint8_t* pixels = picture(item);
        // ImageMagick gives colours and not indices, so the loader's pixels are looked up in the
        // item's palette. Counting the differences gives one failure for each bad item, not
        // thousands.
        int differing = 0;
        for (int i = 0; i < kPictureBytes; ++i)
            for (int c = 0; c < 3; ++c)
                if (rgb[3 * i + c] != palette8[3 * pixels[i] + c]) differing += 1;
        EXPECT_EQ(differing, 0) << "item " << item;
        // The file stores 8-bit intensities and the loader keeps 6-bit ones: 0xFC becomes 63.
        for (int i = 0; i < 768; ++i) ASSERT_EQ(m.loadedPalette[i], palette8[i] >> 2) << item;
    }
    // Of the 57 items, 2 are empty and 16 are raw, which leaves 39.
    EXPECT_EQ(pictures, 39);
    std::remove(pcxPath.c_str());
    std::remove(rgbPath.c_str());
}

} // namespace
