// The core's runtime services: the data file, the palette writer and the
// display-status read.
#include "core/record.h"
#include "core/zorvik_data.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test begins with a reset record and a new empty directory under /tmp, and ends with the
// data file closed and that directory deleted. The file tests give openDataFile its directory
// through the global record m, and the read tests then read from the file it left open. Printed
// text is captured and compared as well as return values, so the wording of the messages is part
// of what is checked.
class Runtime : public ::testing::Test {
  protected:
    void SetUp() override {
        resetRecord();
        char pattern[] = "/tmp/zorvik-runtime-XXXXXX";
        // mkdtemp fills in the X's in place, so the pattern has to be a writable array and is
        // copied to dir only afterwards.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        closeDataFile();
        std::string command = "rm -rf " + dir;
        ASSERT_EQ(system(command.c_str()), 0);
    }
    void writeFile(const std::string& name, const std::string& content) {
        FILE* f = fopen((dir + "/" + name).c_str(), "wb");
        // A fatal assertion leaves only this helper; the calling test runs on without the file.
        ASSERT_NE(f, nullptr);
        fwrite(content.data(), 1, content.size(), f);
        fclose(f);
    }
    std::string dir;
};

TEST_F(Runtime, DisplayStatusAlternatesAndOnlyTheEightEndsTheStep) {
    clearFrameStepReturn();
    const int first = readDisplayStatus();
    const int second = readDisplayStatus();
    // The starting phase is unknown, so the first read may give 0 or 8. If it gives 8, the reads
    // run 8, 0, 8, 0 and the third sets the step's return flag; if 0, the fourth does.
    EXPECT_EQ(first + second, 8);
    clearFrameStepReturn();
    EXPECT_EQ(readDisplayStatus(), first == 8 ? 8 : 0);
    EXPECT_EQ(frameStepShouldReturn(), first == 8);
    clearFrameStepReturn();
    readDisplayStatus();
    EXPECT_EQ(frameStepShouldReturn(), first != 8);
}

TEST_F(Runtime, APaletteWritePastTheEndIsDroppedAndLogged) {
    testing::internal::CaptureStdout();
    setPaletteWritePosition(0);
    // Writes 0 to 767 fill the palette and the 769th, at index 768, is dropped. It carries 768 &
    // 63 = 0, so landing on the last entry would replace the expected 63.
    for (int i = 0; i < 769; ++i)
        writePaletteByte(static_cast<uint8_t>(i & 63));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "error: indexPalette>767 768\n");
    EXPECT_EQ(m.palette[767], 767 & 63);
}

TEST_F(Runtime, WithoutADataDirectoryTheBareNameIsOpened) {
    writeFile("bare.dat", "abc");
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    m.dataDirectory[0] = 0;
    const bool opened = openDataFile("bare.dat");
    // The working directory belongs to the whole process, so it is restored before the result is
    // checked and before TearDown deletes dir.
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_TRUE(opened);
}

TEST_F(Runtime, ReadsUpToTheEndAndThenNothingWithoutFailing) {
    writeFile("data.dat", "0123456789");
    snprintf(m.dataDirectory, sizeof m.dataDirectory, "%s", dir.c_str());
    ASSERT_TRUE(openDataFile("data.dat"));
    char buffer[32] = {};
    // Starting from true shows that a successful read clears the flag itself.
    bool failed = true;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    errno = EEXIST; // a stale cause from some earlier call
    EXPECT_EQ(readDataFile(buffer, 4, &failed), 4u);
    EXPECT_FALSE(failed);
    seekDataFile(6);
    EXPECT_EQ(readDataFile(buffer, 20, &failed), 4u); // a short read at the end is no failure
    EXPECT_FALSE(failed);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(readDataFile(buffer, 20, &failed), 0u);
    EXPECT_FALSE(failed);
    const std::string out = testing::internal::GetCapturedStdout();
    // Only the read that got 4 of 20 bytes adds a line here; the later read of 0 bytes adds none.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: short read\n") << "the read's own cause";
    EXPECT_NE(out.find("r!=cx cx:20 R:4 \n"), std::string::npos);
    EXPECT_EQ(out.find("Error reading"), std::string::npos);
}

TEST_F(Runtime, AReadThatFailsBeforeTheEndIsAFailure) {
    // A directory opens as a file but cannot be read: nothing arrives,
    // and the file is not at its end.
    ASSERT_EQ(mkdir((dir + "/unreadable.dat").c_str(), 0700), 0);
    snprintf(m.dataDirectory, sizeof m.dataDirectory, "%s", dir.c_str());
    ASSERT_TRUE(openDataFile("unreadable.dat"));
    char buffer[32];
    bool failed = false;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    errno = EEXIST;
    EXPECT_EQ(readDataFile(buffer, 20, &failed), 0u);
    const std::string out = testing::internal::GetCapturedStdout();
    // The stale EEXIST would have read "File exists".
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Is a directory\n");
    EXPECT_TRUE(failed);
    // rfind from position 0 tests the prefix only, leaving whatever follows 0x unchecked.
    EXPECT_EQ(out.rfind("r!=cx cx:20 R:0 \nError reading ? 20 0 0x", 0), 0u) << out;
}

TEST_F(Runtime, AFailedOpenNamesTheFullPath) {
    snprintf(m.dataDirectory, sizeof m.dataDirectory, "%s", dir.c_str());
    testing::internal::CaptureStdout();
    EXPECT_FALSE(openDataFile("missing.dat"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error opening file " + dir + "/missing.dat\n");
}

TEST_F(Runtime, PrintTextStopsAtTheDollar) {
    testing::internal::CaptureStdout();
    printText("done.\r\n$ignored");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "done.\r\n");
}

TEST_F(Runtime, LittleEndianIsDetected) {
    // 7 is neither valid result, so a value left untouched fails.
    m.isLittleEndian = 7;
    runtimeInit();
    const uint32_t probe = 0x01020304;
    EXPECT_EQ(m.isLittleEndian, *reinterpret_cast<const uint8_t*>(&probe) == 4 ? 1 : 0);
}

} // namespace
