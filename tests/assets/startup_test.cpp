// Start-up of the common layer: where the archive is written and extracted,
// that nothing of it is left afterwards, and that planted links and a second
// copy of the game change nothing.
#include "common/sound.h"
#include "common/zorvik.h"
#include "core/record.h"
#include "core/zorvik_data.h"

#include "tests/assets/shell.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the start-up and clean-up of the common layer in two ways. The StartUp tests call
// zorvik_load and removeExtractedFiles inside this process and look at the disk between the two
// calls. The StartUpProgram tests either run the built binary through a shell or drive zorvik_loop
// directly. Fresh directories from makeTemp keep the runs apart, so a plain listing shows what a
// run left behind. Environment picks the base directory through HOME, TMP and TEMP, and must exist
// before zorvik_load is called.
std::string makeTemp(const char* name) {
    std::string pattern = std::string("/tmp/") + name + "-XXXXXX";
    return mkdtemp(pattern.data());
}

bool isEmptyDirectory(const std::string& dir) { return system(("test -z \"$(ls -A " + dir + ")\"").c_str()) == 0; }

void removeAll(const std::string& dir) { ASSERT_EQ(system(("rm -rf " + dir).c_str()), 0); }

// Sets the three variables for one test and puts them back afterwards.
class Environment {
public:
    // A null argument unsets the variable for the test, so a value from the caller's shell cannot
    // decide the result.
    Environment(const char* home, const char* tmp, const char* temp) {
        save("HOME", home);
        save("TMP", tmp);
        save("TEMP", temp);
    }
    ~Environment() {
        for (int i = 0; i < count; ++i) {
            // An unset variable and an empty one both leave an empty string in values, so had
            // decides between setting and unsetting.
            if (had[i])
                setenv(names[i], values[i].c_str(), 1);
            else
                unsetenv(names[i]);
        }
    }

private:
    void save(const char* name, const char* value) {
        names[count] = name;
        const char* old = getenv(name);
        had[count] = old != nullptr;
        // The old value is copied into a std::string because the setenv or unsetenv below may
        // invalidate the pointer from getenv.
        values[count] = old ? old : "";
        ++count;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Only the pointers are kept, which works because the constructor passes string literals. The
    // three slots match its three save calls, and count is the next free slot.
    const char* names[3];
    std::string values[3];
    bool had[3];
    int count = 0;
};

class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        resetRecord();
        runtimeInit();
        audio = 0;  // no mixer in these tests: the sounds are only deleted
    }
};

TEST_F(StartUp, TheLastOfHomeTmpAndTempThatIsSetWins) {
    const std::string home = makeTemp("zorvik-home"), tmp = makeTemp("zorvik-tmp"), temp = makeTemp("zorvik-temp");
    struct Case {
        const char *home, *tmp, *temp;
        std::string expected;
    };
    // TEMP beats TMP, which beats HOME: the third row unsets TEMP and expects tmp, and the last
    // unsets all three and falls back to /tmp. The strings behind the c_str pointers outlive the
    // table.
    const Case cases[] = {{home.c_str(), tmp.c_str(), temp.c_str(), temp},
                          {home.c_str(), nullptr, temp.c_str(), temp},
                          {home.c_str(), tmp.c_str(), nullptr, tmp},
                          {home.c_str(), nullptr, nullptr, home},
                          {nullptr, nullptr, nullptr, "/tmp"}};
    for (const Case& c : cases) {
        Environment env(c.home, c.tmp, c.temp);
        ASSERT_TRUE(zorvik_load());
        // rfind with position 0 can only match at the very start, so a result of 0 means
        // extractPath begins with the expected base.
        EXPECT_EQ(std::string(extractPath).rfind(c.expected + "/zorvik-", 0), 0u) << extractPath;
        struct stat info {};
        EXPECT_EQ(stat((std::string(extractPath) + "/zorvik.dat").c_str(), &info), 0);
        EXPECT_NE(stat(romPath, &info), 0) << "the archive file is deleted after extraction";
        // Cuts the last path component: /tmp/zorvik-ab/zorvik would give /tmp/zorvik-ab, the
        // directory whose mode and removal are checked.
        const std::string privateDir = std::string(extractPath).substr(0, std::string(extractPath).rfind('/'));
        EXPECT_EQ(stat(privateDir.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        removeExtractedFiles();
        EXPECT_NE(stat(privateDir.c_str(), &info), 0);
    }
    // Looked at after all the rounds, so a leftover from any of them shows. /tmp itself is not
    // checked, since other programs use it too.
    for (const std::string& d : {home, tmp, temp}) {
        EXPECT_TRUE(isEmptyDirectory(d)) << d;
        removeAll(d);
    }
}

TEST_F(StartUp, TheCleanUpRemovesOnlyThisRunsOwnDirectory) {
    // Once this run's directory is gone, its name may be taken by somebody
    // else; a later clean-up (or one after a failed start) leaves it alone.
    const std::string home = makeTemp("zorvik-reused");
    Environment env(home.c_str(), nullptr, nullptr);
    ASSERT_TRUE(zorvik_load());
    // Copied first, so the path stays known whatever the clean-up does to extractPath.
    const std::string extracted = extractPath;
    removeExtractedFiles();
    ASSERT_EQ(system(("mkdir -p " + extracted + " && echo other > " + extracted + "/zorvik.dat").c_str()), 0);
    removeExtractedFiles();
    struct stat info {};
    EXPECT_EQ(stat((extracted + "/zorvik.dat").c_str(), &info), 0) << "somebody else's file was deleted";
    removeAll(home);
}

TEST_F(StartUp, ALongBaseDirectoryStillHoldsEverything) {
    std::string base = makeTemp("zorvik-long");
    const std::string root = base;
    // Each round adds a slash and up to 40 letters, which keeps every component far below the
    // usual 255-byte name limit. The template makes 23 characters, so the length goes 64, 105,
    // 146, 187, 228, and the last round adds a slash and 21 letters to reach 250.
    while (base.size() < 250) {
        base.push_back('/');
        base.append(std::min<size_t>(40, 250 - base.size()), 'd');
    }
    ASSERT_EQ(system(("mkdir -p " + base).c_str()), 0);
    ASSERT_EQ(base.size(), 250u);
    Environment env(base.c_str(), nullptr, nullptr);
    ASSERT_TRUE(zorvik_load());
    EXPECT_EQ(std::string(extractPath).rfind(base + "/zorvik-", 0), 0u);
    ASSERT_TRUE(openDataFile("zorvik.dat"));
    closeDataFile();
    removeExtractedFiles();
    EXPECT_TRUE(isEmptyDirectory(base));
    // Deletes from the first directory, because base is only the innermost of the nested ones.
    removeAll(root);
}

// Runs the binary with -v and HOME as the only base directory, and returns its exit code, or -1
// when the command did not exit normally. Only standard output reaches output, as standard error
// is discarded.
int runVersion(const std::string& home, std::string* output = nullptr) {
    const std::string command = "env -u TMP -u TEMP HOME=" + home +
                                " SDL_AUDIODRIVER=dummy " ZORVIK_BINARY " -v 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int status = pclose(pipe);
    if (output) *output = out;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StartUpProgram, APlantedLinkIsNotFollowed) {
    const std::string home = makeTemp("zorvik-planted");
    const std::string victim = home + "/victim.txt";
    FILE* f = fopen(victim.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("precious", f);
    fclose(f);
    ASSERT_EQ(symlink(victim.c_str(), (home + "/zorvik.rom").c_str()), 0);
    // The second link points back at home itself, so files extracted through the name zorvik would
    // land beside victim.txt and show up in the listing below.
    ASSERT_EQ(symlink(home.c_str(), (home + "/zorvik").c_str()), 0);
    std::string out;
    EXPECT_EQ(runVersion(home, &out), 0);
    EXPECT_NE(out.find("Zorvik 5.2"), std::string::npos);
    char content[64] = {};
    f = fopen(victim.c_str(), "r");
    ASSERT_NE(f, nullptr);
    // Reading one byte less than the zeroed buffer holds keeps the text terminated for the string
    // comparison.
    EXPECT_GT(fread(content, 1, sizeof content - 1, f), 0u);
    fclose(f);
    EXPECT_STREQ(content, "precious");
    // tr turns each newline of the listing into a space, hence the space at the end of the
    // expected text.
    EXPECT_EQ(system(("test \"$(ls -A " + home + " | tr '\\n' ' ')\" = 'victim.txt zorvik zorvik.rom '").c_str()), 0)
        << "only the planted files remain";
    removeAll(home);
}

TEST(StartUpProgram, TwoCopiesStartedTogetherBothLoad) {
    const std::string home = makeTemp("zorvik-twice");
    // Both copies run in the background and wait holds the shell until they end, so the logs are
    // complete when grep reads them. The verdict comes from the logs and the final listing, which
    // may hold nothing but the two logs.
    const std::string command = "cd " + home + " && env -u TMP -u TEMP HOME=" + home + " SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy " +
                                "sh -c '" ZORVIK_BINARY " -v > a.log 2>&1 & " ZORVIK_BINARY
                                " -v > b.log 2>&1 & wait' && ! grep -q -i error a.log b.log && grep -q 'Zorvik 5.2' a.log"
                                " && grep -q 'Zorvik 5.2' b.log && test \"$(ls -A | tr '\\n' ' ')\" = 'a.log b.log '";
    EXPECT_EQ(system(command.c_str()), 0) << run("cd " + home + " && ls -A && cat a.log b.log");
    removeAll(home);
}

TEST(StartUpProgram, AnUnreadableDataFileEndsWithTheLoadErrorText) {
    // A "data file" that opens but cannot be read (a directory of that name).
    const std::string dir = makeTemp("zorvik-corrupt");
    ASSERT_EQ(mkdir((dir + "/zorvik.dat").c_str(), 0700), 0);
    resetRecord();
    runtimeInit();
    // Set after resetRecord and runtimeInit, so that neither can replace the directory.
    snprintf(m.dataDirectory, sizeof m.dataDirectory, "%s", dir.c_str());
    testing::internal::CaptureStdout();
    zorvik_loop();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(m.executionFinished, 1);
    EXPECT_NE(out.find("Error while loading ! corrupted datas or not ran from current directory.\r\n"),
              std::string::npos);
    // Once executionFinished is set, another call must do no further frame, so the counter has to
    // stay where it was.
    const int32_t frame = m.frameCounter;
    zorvik_loop();
    EXPECT_EQ(m.frameCounter, frame);
    removeAll(dir);
}

} // namespace
