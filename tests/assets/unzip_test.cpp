// Extracting the asset archive: every member lands inside the target
// directory, names that would leave it are refused, a damaged member is
// caught by its checksum, and an existing file or link at a member's place
// is never written through.
#include "common/zorvik.h"
#include "tools/assetgen/zip_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::vector<uint8_t> bytesOf(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// A file that can't be opened gives "<missing>", not an empty string, so a comparison with ""
// passes only for a file that exists and holds nothing.
std::string readText(const std::string& path) {
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr) return "<missing>";
    std::string s;
    int c;
    while ((c = fgetc(f)) != EOF)
        s += static_cast<char>(c);
    fclose(f);
    return s;
}

// lstat looks at the link itself, so a symbolic link counts as existing even when its target does
// not.
bool exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// Each test gets its own temporary directory with the archive and the extraction target side by
// side in it. A member named "../escape.txt" that got out would therefore land in `dir`, where the
// test can look for it and TearDown removes it. `out` is only a path here: SetUp does not create
// it.
class Unzip : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char pattern[] = "/tmp/zorvik-unzip-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        zip = dir + "/zorvik.rom";
        out = dir + "/zorvik";
    }
    void TearDown() override { ASSERT_EQ(system(("rm -rf " + dir).c_str()), 0); }

    // ASSERT_ macros return from the function they stand in, so the helpers that use them must
    // return void.
    void writeArchive(const std::vector<ZipMember>& members) {
        std::vector<uint8_t> archive;
        ASSERT_TRUE(writeZip(members, archive));
        writeBytes(archive);
    }
    void writeBytes(const std::vector<uint8_t>& archive) {
        FILE* f = fopen(zip.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(archive.data(), 1, archive.size(), f);
        fclose(f);
    }
    // Extracts and returns the result; the messages go to `messages`.
    int extract() {
        testing::internal::CaptureStdout();
        const int result = rom_unzip(zip.c_str(), out.c_str());
        messages = testing::internal::GetCapturedStdout();
        return result;
    }

    std::string dir, zip, out, messages;
};

TEST_F(Unzip, EveryMemberIsExtractedAndTheArchiveDeleted) {
    // "sub/" has a trailing slash and no content: a directory entry. "empty" is a real file of
    // zero bytes.
    writeArchive(
        {{"zorvik.dat", bytesOf("data")}, {"sub/", {}}, {"sub/1.WAV", bytesOf("wave")}, {"empty", {}}});
    EXPECT_EQ(extract(), 0);
    EXPECT_EQ(messages, "");
    EXPECT_EQ(readText(out + "/zorvik.dat"), "data");
    EXPECT_EQ(readText(out + "/sub/1.WAV"), "wave");
    EXPECT_EQ(readText(out + "/empty"), "");
    EXPECT_FALSE(exists(zip));
}

TEST_F(Unzip, NamesThatLeaveTheDirectoryAreRefused) {
    const std::string absolute = dir + "/absolute.txt";
    // The third name goes down before it climbs: from `out`, sub/../../escape.txt resolves to
    // `dir`/escape.txt, the same place as the first. The last one uses backslashes as separators.
    for (const std::string& name :
         {std::string("../escape.txt"), absolute, std::string("sub/../../escape.txt"), std::string(".."),
          std::string("a\\..\\escape.txt")}) {
        // Starting each round without `out` keeps a first.txt from the previous name from
        // satisfying the check below.
        ASSERT_EQ(system(("rm -rf " + out).c_str()), 0);
        writeArchive(
            {{"first.txt", bytesOf("kept")}, {name, bytesOf("evil")}, {"last.txt", bytesOf("never")}});
        EXPECT_EQ(extract(), -1) << name;
        EXPECT_EQ(readText(out + "/first.txt"), "kept") << "members before the refused one stay usable";
        EXPECT_FALSE(exists(out + "/last.txt")) << name;
        EXPECT_FALSE(exists(dir + "/escape.txt")) << name;
        EXPECT_FALSE(exists(absolute)) << name;
        EXPECT_TRUE(exists(zip)) << "a failed extraction leaves the archive file";
    }
}

TEST_F(Unzip, ADamagedMemberIsCaughtByItsChecksum) {
    std::vector<uint8_t> archive;
    ASSERT_TRUE(writeZip({{"zorvik.dat", bytesOf("the data file")}, {"0.WAV", bytesOf("wave")}}, archive));
    // The first member's checksum, in its local header (offset 14) and in
    // its central directory entry, no longer matches its content.
    const uint8_t central[4] = {0x50, 0x4B, 0x01, 0x02};
    // When the signature is not found, std::search returns the end, `at` equals the archive size
    // and the next assertion stops the test before the write at `at` + 16.
    const auto at = std::search(archive.begin(), archive.end(), central, central + 4) - archive.begin();
    ASSERT_LT(static_cast<size_t>(at), archive.size());
    // XOR with a nonzero value is sure to change the byte. Both copies of the checksum get the
    // same change.
    archive[14] ^= 0x5A;
    archive[static_cast<size_t>(at) + 16] ^= 0x5A;
    writeBytes(archive);
    EXPECT_EQ(extract(), -1);
    EXPECT_EQ(messages, "error -105\n"); // minizip's checksum error
    EXPECT_FALSE(exists(out + "/zorvik.dat")) << "the damaged member is removed";
    EXPECT_FALSE(exists(out + "/0.WAV"));
}

TEST_F(Unzip, AMissingArchiveIsReported) {
    EXPECT_EQ(extract(), -1);
    EXPECT_EQ(messages, "<" + zip + "> not found\n");
}

TEST_F(Unzip, AFileOrLinkAtAMembersPlaceIsNotWrittenThrough) {
    const std::string victim = dir + "/victim.txt";
    FILE* f = fopen(victim.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("precious", f);
    fclose(f);
    ASSERT_EQ(mkdir(out.c_str(), 0700), 0);
    // The link sits inside `out` but points outside it, so opening it for writing in the ordinary
    // way would truncate the victim. "File exists" below is the system's text for EEXIST, which an
    // exclusive create reports even for a link.
    ASSERT_EQ(symlink(victim.c_str(), (out + "/zorvik.dat").c_str()), 0);
    writeArchive({{"zorvik.dat", bytesOf("overwritten")}});
    EXPECT_EQ(extract(), -1);
    EXPECT_EQ(messages, "could not open destination file " + out + "/zorvik.dat: File exists\n");
    EXPECT_EQ(readText(victim), "precious");
}

} // namespace
