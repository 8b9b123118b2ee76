// The data file and its pictures: the run-length coder, item positions,
// the loader's bounds on damaged items, and the start-up load.
#include "core/loader.h"
#include "core/program.h"
#include "core/record.h"
#include "core/stored_palettes.h"
#include "core/zorvik_data.h"
#include "tools/assetgen/rle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Builds an item as the data file holds it: a 128-byte header, the coded pixels, the 0x0C mark and
// a 768-byte palette. Every palette byte is a multiple of 4, so the loader's shift to 6 bits loses
// nothing: for i = 10 and seed 1, 41 & 0xFC is 40, which loads as 10.
std::vector<uint8_t> pictureItem(const std::vector<uint8_t>& encoded, uint8_t paletteSeed) {
    std::vector<uint8_t> item;
    item.reserve(128 + encoded.size() + 769);
    item.resize(128, 0);
    item.insert(item.end(), encoded.begin(), encoded.end());
    item.push_back(0x0C);
    for (int i = 0; i < 768; ++i) item.push_back(static_cast<uint8_t>((i * 4 + paletteSeed) & 0xFC));
    // The size counts the whole item, header and palette included, so it can be written only once
    // everything is in place. It goes into the first four header bytes in the machine's own byte
    // order.
    const uint32_t size = static_cast<uint32_t>(item.size());
    std::memcpy(item.data(), &size, 4);
    return item;
}

// Gives each test a fresh record and a directory of its own. A test describes its items to
// writeDataFile, which must run before loadPicture, and then compares picture() and
// m.loadedPalette with what it encoded.
class Loader : public ::testing::Test {
protected:
    void SetUp() override {
        resetRecord();
        runtimeInit();
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char pattern[] = "/tmp/zorvik-loader-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        snprintf(m.dataDirectory, sizeof m.dataDirectory, "%s", dir.c_str());
    }
    void TearDown() override { ASSERT_EQ(system(("rm -rf " + dir).c_str()), 0); }

    // Writes a data file of the given items (item i = items[i]) and points
    // the item table at their sizes.
    void writeDataFile(const std::vector<std::vector<uint8_t>>& items, size_t truncateTo = SIZE_MAX) {
        std::vector<uint8_t> file;
        // Runs over all kItemCount items, so that those beyond the given list get size zero and no
        // size from the record's own table remains.
        for (int i = 0; i < kItemCount; ++i) {
            const std::vector<uint8_t>& item = i < static_cast<int>(items.size()) ? items[i] : empty;
            // Sizes go one entry above their item, so that the running sum in convertItemTable
            // leaves each item's start in its own entry: sizes 100 and 200 become the starts 0,
            // 100 and 300.
            m.itemTable[i + 1] = static_cast<uint32_t>(item.size());
            file.insert(file.end(), item.begin(), item.end());
        }
        m.itemTable[0] = 0;
        m.itemTable[58] = 0xFFFFFFFFu;
        // The file is cut only after the table is filled, so the table still promises the full
        // lengths, as it would for a damaged file.
        if (file.size() > truncateTo) file.resize(truncateTo);
        FILE* f = fopen((dir + "/zorvik.dat").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(file.data(), 1, file.size(), f);
        fclose(f);
        // Has to come after all the sizes are set, since it overwrites them with starts.
        convertItemTable();
    }

    std::string dir;
    std::vector<uint8_t> empty;
};

// The generator is seeded, so the same seed gives the same picture and a test can build its
// expected pixels again later. About a quarter of the steps make a run of 1 to 90 pixels. Those
// above 63 do not fit in one run code, so the coder has to split them.
std::vector<uint8_t> noisePicture(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> pixels(kPictureBytes);
    for (size_t i = 0; i < pixels.size();) {
        const uint8_t value = static_cast<uint8_t>(random());
        size_t run = random() % 4 == 0 ? 1 + random() % 90 : 1;
        // The second condition cuts the last run at the end of the picture.
        for (; run > 0 && i < pixels.size(); --run) pixels[i++] = value;
    }
    return pixels;
}

TEST(RunLength, RoundTripsMaximalRunsAndHighValues) {
    std::vector<uint8_t> pixels(kPictureBytes, 0xC7);  // high values are always runs
    // The cast wraps at 256, so every byte value occurs as a lone pixel, including those from 0xC0
    // up, which the coder must write as a run of one.
    for (int i = 0; i < 1000; ++i) pixels[i] = static_cast<uint8_t>(i);
    for (int i = 1000; i < 1063; ++i) pixels[i] = 5;  // exactly 63
    const std::vector<uint8_t> encoded = encodeRunLength(pixels.data(), pixels.size());
    // Steps through the codes as a decoder would: a byte from 0xC0 up is a count in its low six
    // bits and takes the next byte as its value; any other byte is a pixel by itself.
    for (size_t i = 0; i < encoded.size();) {  // no zero-length run, every high value inside a run
        if (encoded[i] >= 0xC0) {
            EXPECT_GT(encoded[i] & 0x3F, 0) << i;
            i += 2;
        } else {
            i += 1;
        }
    }
    std::vector<uint8_t> decoded(kPictureBytes, 0);
    EXPECT_EQ(decodeRunLength(encoded.data(), encoded.size(), decoded.data(), decoded.size()), 64000u);
    EXPECT_EQ(decoded, pixels);
}

TEST_F(Loader, APictureLargerThanTheBufferDecodesAcrossTheRefill) {
    // 32,703 pixels of a high value cost two bytes each and bring a run's
    // code byte to the last byte of the first 65,535-byte read.
    std::vector<uint8_t> encoded;
    std::vector<uint8_t> expected;
    // Neighbouring values differ, so each pixel really is a run of one. Written by hand, the codes
    // have known offsets whatever encodeRunLength would choose.
    for (int i = 0; i < 32703; ++i) {
        encoded.push_back(0xC1);
        encoded.push_back(static_cast<uint8_t>(0xC0 + i % 64));
        expected.push_back(static_cast<uint8_t>(0xC0 + i % 64));
    }
    // Guards the premise of the test: the first read covers offsets 0 to 65534, so the next code
    // byte must be the last one in it.
    ASSERT_EQ(128 + encoded.size(), 65534u);
    encoded.push_back(0xC3);  // at item offset 65534; its value comes with the next read
    encoded.push_back(0x07);
    expected.insert(expected.end(), 3, 0x07);
    // The codes so far give 32,703 + 3 = 32,706 pixels. Noise fills the other 31,294, so a slip at
    // the refill would shift everything after it.
    const std::vector<uint8_t> tail = noisePicture(3);
    const std::vector<uint8_t> rest(tail.begin(), tail.begin() + (kPictureBytes - expected.size()));
    const std::vector<uint8_t> restEncoded = encodeRunLength(rest.data(), rest.size());
    encoded.insert(encoded.end(), restEncoded.begin(), restEncoded.end());
    expected.insert(expected.end(), rest.begin(), rest.end());

    writeDataFile({pictureItem(encoded, 1)});
    ASSERT_TRUE(loadPicture(0));
    EXPECT_EQ(0, std::memcmp(picture(0), expected.data(), kPictureBytes));
    for (int i = 0; i < 768; ++i) ASSERT_EQ(m.loadedPalette[i], ((i * 4 + 1) & 0xFC) >> 2) << i;
}

TEST_F(Loader, ItemsAreFoundByTheirSizesFromTheBase) {
    std::vector<std::vector<uint8_t>> items;
    for (int i = 0; i < 6; ++i) {
        const std::vector<uint8_t> pixels = noisePicture(10 + i);
        items.push_back(pictureItem(encodeRunLength(pixels.data(), pixels.size()), static_cast<uint8_t>(i)));
    }
    writeDataFile(items);
    uint32_t sum = 0;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(m.itemTable[i], sum);
        sum += static_cast<uint32_t>(items[i].size());
    }
    EXPECT_EQ(m.itemTable[28], m.itemTable[30]);  // the empty items share the next item's start
    // The start of item 5 is the sum of the five sizes before it, so an error in any of them would
    // load the wrong bytes.
    ASSERT_TRUE(loadPicture(5));
    // Item 5 was made with seed 10 + 5, so this builds the same picture again.
    const std::vector<uint8_t> pixels = noisePicture(15);
    EXPECT_EQ(0, std::memcmp(picture(5), pixels.data(), kPictureBytes));
}

TEST_F(Loader, TheSizeFieldIsSwappedWhenTheRecordAsksForIt) {
    // A data file written for the other byte order: the size field's bytes
    // are reversed, and the record says to swap them back. The item's place
    // in the file is longer than its size says, so only the right size
    // finds the palette.
    const std::vector<uint8_t> pixels = noisePicture(21);
    std::vector<uint8_t> item = pictureItem(encodeRunLength(pixels.data(), pixels.size()), 3);
    std::vector<uint8_t> swapped = item;
    for (int i = 0; i < 4; ++i) swapped[i] = item[3 - i];
    // Were the palette looked for at the end of the item's place and not at the end given by its
    // size, it would be read from these filler bytes.
    swapped.insert(swapped.end(), 100, 0x11);
    writeDataFile({swapped});
    m.byteSwapData = 1;
    ASSERT_TRUE(loadPicture(0));
    EXPECT_EQ(0, std::memcmp(picture(0), pixels.data(), kPictureBytes));
    for (int i = 0; i < 768; ++i) ASSERT_EQ(m.loadedPalette[i], ((i * 4 + 3) & 0xFC) >> 2) << i;
}

TEST_F(Loader, ADamagedItemStaysInsideItsPlace) {
    // Item 0: only runs of 63 of 0xFF, far more than a picture, and a size
    // field that claims to reach past the file. Item 1 follows it in the file.
    std::vector<uint8_t> runs(200000, 0xFF);
    std::vector<uint8_t> damaged = pictureItem(runs, 0);
    const uint32_t huge = 0xFFFFFF00u;
    std::memcpy(damaged.data(), &huge, 4);
    const std::vector<uint8_t> pixels = noisePicture(7);
    writeDataFile({damaged, pictureItem(encodeRunLength(pixels.data(), pixels.size()), 2)});
    // A known pattern in the next picture's memory reveals a decoder that writes on past the end
    // of item 0.
    std::memset(picture(1), 0xAB, kPictureBytes);
    ASSERT_TRUE(loadPicture(0));
    // The last pixel is filled, so decoding goes on to the very end of the picture and stops
    // there.
    EXPECT_EQ(picture(0)[kPictureBytes - 1], 0xFF);
    EXPECT_EQ(picture(1)[0], 0xAB);
    EXPECT_EQ(picture(1)[kPictureBytes - 1], 0xAB);
    // The damaged item must not disturb a later load, whose start comes from the table and not
    // from the false size field.
    ASSERT_TRUE(loadPicture(1));
    EXPECT_EQ(0, std::memcmp(picture(1), pixels.data(), kPictureBytes));
}

TEST_F(Loader, AShortItemDoesNotReadIntoTheNextOne) {
    // Item 0 codes only 100 pixels; item 1 right behind it is all raw 9s.
    std::vector<uint8_t> shortPixels(100, 4);
    std::vector<uint8_t> next(kPictureBytes, 9);
    writeDataFile({pictureItem(encodeRunLength(shortPixels.data(), shortPixels.size()), 0),
                   pictureItem(encodeRunLength(next.data(), next.size()), 0)});
    ASSERT_TRUE(loadPicture(0));
    // Pixel 99 is the last one coded. The item's 0x0C mark follows directly, so a decoder that ran
    // on would put 12 into pixel 100 even before it reached item 1.
    EXPECT_EQ(picture(0)[99], 4);
    EXPECT_EQ(picture(0)[100], 0);  // nothing of item 1 arrives here
    EXPECT_EQ(picture(0)[5000], 0);
}

TEST_F(Loader, ATruncatedFileLoadsWhatIsThere) {
    const std::vector<uint8_t> pixels = noisePicture(9);
    const std::vector<uint8_t> item = pictureItem(encodeRunLength(pixels.data(), pixels.size()), 0);
    // Cuts the file halfway through the second copy: item 0 is whole, while item 1 has lost its
    // second half and its palette.
    writeDataFile({item, item}, item.size() + item.size() / 2);
    ASSERT_TRUE(loadPicture(0));
    std::memset(picture(2), 0x5A, kPictureBytes);
    // The result is not checked, so the loader may accept or refuse the half item. What counts is
    // that it leaves pictures 0 and 2 alone.
    loadPicture(1);
    EXPECT_EQ(0, std::memcmp(picture(0), pixels.data(), kPictureBytes));
    EXPECT_EQ(picture(2)[0], 0x5A);
}

TEST_F(Loader, SkippingTheLoadReadsNothing) {
    m.skipPictureLoad = 1;
    // With no directory to read from, an attempt to load a demo item would end the game, as the
    // next test shows. A clear executionFinished therefore means that none was made.
    snprintf(m.dataDirectory, sizeof m.dataDirectory, "/nonexistent");
    program();
    EXPECT_EQ(m.executionFinished, 0);
    // A sample of both kinds: 0 and 5 are coded pictures, 30 and 56 raw demo items.
    for (int item : {0, 5, 30, 56}) {
        const uint8_t* place = picture(item);
        EXPECT_EQ(std::count(place, place + kPictureBytes, 0), kPictureBytes) << item;
    }
}

TEST_F(Loader, AMissingDemoItemEndsTheGameWithItsOwnText) {
    // Capturing has to begin before loadRaw, which prints the message to standard output.
    testing::internal::CaptureStdout();
    snprintf(m.dataDirectory, sizeof m.dataDirectory, "/nonexistent");
    EXPECT_FALSE(loadRaw(30));
    // Searched for and not compared whole, so other output around the text does no harm.
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("\aERROR WHILE LOADING.\r\n") != std::string::npos, true);
    EXPECT_EQ(m.executionFinished, 1);
}

TEST(ItemTable, StartsCountFromTheBaseAndTheEndMarkStays) {
    resetRecord();
    // A base other than zero shows that it is added to every start; with zero, a forgotten base
    // would go unseen.
    m.dataFileBase = 1000;
    convertItemTable();
    uint32_t start = 1000;
    for (int item = 0; item < kItemCount; ++item) {
        ASSERT_EQ(m.itemTable[item], start) << item;
        start += kItemSizes[item];
    }
    EXPECT_EQ(m.itemTable[kItemCount], start);  // the end of the last item
    // The entry after the final end is no size, so the conversion must not add it to the running
    // sum.
    EXPECT_EQ(m.itemTable[kItemCount + 1], 0xFFFFFFFFu);
}

TEST(GeneratedItems, TheStoredPalettesAreThoseOfThePicturesTheyServe) {
    resetRecord();
    runtimeInit();
    snprintf(m.dataDirectory, sizeof m.dataDirectory, "%s", ZORVIK_GENERATED_DIR);
    convertItemTable();
    // Pairs a palette kept in the record with the items that are shown under it. The pointer
    // refers into m.tables, so the record must not be reset while the cases are in use.
    struct Case {
        const uint8_t* stored;
        std::vector<int> items;
    };
    const Case cases[] = {
        {m.tables.titlePalette, {18}},
        {m.tables.arenaPalette, {0, 1, 2, 15, 16, 17, 20, 21, 22, 23, 35, 36, 43, 53}},
        {m.tables.scorePalette, {9, 26, 27}},
        {m.tables.victoryPalette, {11, 12, 13, 14}},
        {m.tables.drawPalette, {7, 8}},
    };
    for (const Case& c : cases) {
        for (int item : c.items) {
            ASSERT_TRUE(loadPicture(item)) << item;
            // Each load replaces m.loadedPalette, so the comparison has to follow its own load
            // directly.
            EXPECT_EQ(0, std::memcmp(m.loadedPalette, c.stored, kPaletteBytes)) << "item " << item;
        }
    }
}

TEST(GeneratedItems, TheItemTableMatchesTheDataFileTheBuildMade) {
    resetRecord();
    convertItemTable();
    FILE* f = fopen(ZORVIK_GENERATED_DIR "/zorvik.dat", "rb");
    ASSERT_NE(f, nullptr);
    fseek(f, 0, SEEK_END);
    // Entry 57 is the end of the last item. It equals the file's length only if the table's sizes
    // add up to exactly what the build wrote.
    EXPECT_EQ(static_cast<long>(m.itemTable[57]), ftell(f));
    for (int item = 0; item < kItemCount; ++item) {
        const uint32_t size = m.itemTable[item + 1] - m.itemTable[item];
        EXPECT_EQ(size, kItemSizes[item]) << item;
        const bool demo = size == 64000;
        // Neither kind has a size field: an empty item has no bytes at all, and a demo item begins
        // directly with its pixels.
        if (size == 0 || demo) continue;
        uint32_t stored = 0;
        fseek(f, static_cast<long>(m.itemTable[item]), SEEK_SET);
        ASSERT_EQ(fread(&stored, 4, 1, f), 1u);
        EXPECT_EQ(stored, size) << item;  // every picture item begins with its own size
    }
    fclose(f);
    EXPECT_EQ(kItemSizes[28], 0u);
    EXPECT_EQ(kItemSizes[29], 0u);
    // These 16 raw items and the two empty ones are those that the ImageMagick test passes over on
    // its way to 39 pictures.
    for (int demo : {30, 31, 32, 33, 34, 37, 44, 45, 46, 47, 48, 49, 50, 51, 55, 56}) EXPECT_EQ(kItemSizes[demo], 64000u);
}

} // namespace
