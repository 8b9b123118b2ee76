// Nothing of a start is left on disk, whatever happens: a full disk while
// the archive is written or extracted, a base directory that cannot be
// used, a signal in the middle of start-up, and directories that killed
// runs left behind.
#include "common/private_directory.h"
#include "common/sound.h"
#include "common/zorvik.h"
#include "core/record.h"
#include "core/zorvik_data.h"

#include "tests/assets/shell.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>
#include <vector>

namespace {

std::string makeTemp(const char* name) {
    std::string pattern = std::string("/tmp/") + name + "-XXXXXX";
    return mkdtemp(pattern.data());
}

// The names in `dir`, sorted and joined by spaces.
std::string listing(const std::string& dir) {
    return run("ls -A " + dir + " | tr '\\n' ' '");
}

bool exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// The program with -v (a complete start-up, then the end) and the base
// directory `base`, from the working directory `cwd`. Returns the wait
// status; what it printed goes to `output`.
int runProgram(const std::string& base, const std::string& cwd, const std::string& args,
               std::string* output) {
    const std::string command = "cd " + cwd + " && env -u TMP -u HOME TEMP=" + base +
                                " SDL_AUDIODRIVER=dummy timeout 20 " ZORVIK_BINARY " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    const int status = pclose(pipe);
    if (output) *output = out;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A tmpfs of `size` mounted for one test; skips the test when it cannot be
// mounted (not root, or no permission to mount here).
class TinyFilesystem {
  public:
    explicit TinyFilesystem(const char* size) : dir(makeTemp("zorvik-tiny")) {
        const std::string options = std::string("size=") + size + ",mode=0700";
        mounted = geteuid() == 0 && mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~TinyFilesystem() {
        if (mounted) umount(dir.c_str());
        rmdir(dir.c_str());
    }
    std::string dir;
    bool mounted = false;
};

class Cleanup : public ::testing::Test {
  protected:
    void SetUp() override {
        resetRecord();
        runtimeInit();
        audio = 0;
    }
    void TearDown() override { unsetenv("TEMP"); }
};

TEST_F(Cleanup, AFullDiskWhileTheArchiveIsWrittenLeavesNothing) {
    TinyFilesystem disk("64k");
    if (!disk.mounted) GTEST_SKIP() << "needs root to mount a tmpfs";
    setenv("TEMP", disk.dir.c_str(), 1);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(zorvik_load());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("/zorvik.rom: disk full\n"), std::string::npos) << out;
    EXPECT_EQ(out.rfind("Error writing " + disk.dir + "/zorvik-", 0), 0u) << out;
    EXPECT_EQ(m.dataDirectory[0], 0) << "no data directory to read from";
    EXPECT_EQ(listing(disk.dir), "");
    // The program itself, twice: a failed start each time, nothing left.
    for (int start = 0; start < 2; ++start) {
        std::string output;
        EXPECT_EQ(runProgram(disk.dir, "/", "-v", &output), 1) << output;
        EXPECT_NE(output.find("disk full"), std::string::npos) << output;
        EXPECT_NE(output.find("Error in init.\n"), std::string::npos) << output;
        EXPECT_EQ(listing(disk.dir), "");
    }
}

TEST_F(Cleanup, AFullDiskWhileTheArchiveIsExtractedLeavesNothing) {
    // Room for the archive, not for what it holds.
    TinyFilesystem disk("2m");
    if (!disk.mounted) GTEST_SKIP() << "needs root to mount a tmpfs";
    setenv("TEMP", disk.dir.c_str(), 1);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(zorvik_load());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("could not write " + disk.dir + "/zorvik-"), std::string::npos) << out;
    EXPECT_NE(out.find(": disk full\n"), std::string::npos) << out;
    EXPECT_EQ(listing(disk.dir), "");
    std::string output;
    EXPECT_EQ(runProgram(disk.dir, "/", "-v", &output), 1) << output;
    EXPECT_EQ(listing(disk.dir), "");
}

TEST_F(Cleanup, EmptyVariablesCountAsUnset) {
    const std::string home = makeTemp("zorvik-home");
    struct Case {
        const char *home, *tmp, *temp, *expected;
    };
    const Case cases[] = {
        {home.c_str(), "", "", home.c_str()}, {"", "", "", "/tmp"}, {nullptr, nullptr, "", "/tmp"}};
    for (const Case& c : cases) {
        for (const auto& [name, value] : {std::pair{"HOME", c.home}, {"TMP", c.tmp}, {"TEMP", c.temp}}) {
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
        ASSERT_TRUE(zorvik_load());
        EXPECT_EQ(std::string(extractPath).rfind(std::string(c.expected) + "/zorvik-", 0), 0u) << extractPath;
        removeExtractedFiles();
    }
    unsetenv("TMP");
    setenv("HOME", "/root", 1);
    EXPECT_EQ(listing(home), "");
    rmdir(home.c_str());
}

// A data file planted in the working directory must never be read: when
// the base directory cannot be used, start-up fails.
TEST(UnusableBaseDirectory, StartUpFailsWithoutReadingTheWorkingDirectory) {
    const std::string cwd = makeTemp("zorvik-cwd");
    const std::string file = cwd + "/a-file";
    ASSERT_EQ(system(("touch " + file + " && echo planted > " + cwd + "/zorvik.dat").c_str()), 0);
    struct Case {
        std::string base, cause;
    };
    const Case cases[] = {{cwd + "/missing", "No such file or directory"}, {file, "Not a directory"}};
    for (const Case& c : cases) {
        for (const char* args : {"-v", "-4 -1 -e"}) {
            std::string output;
            EXPECT_EQ(runProgram(c.base, cwd, args, &output), 1) << args << "\n" << output;
            EXPECT_NE(output.find("Error making a private directory in " + c.base + ": " + c.cause + "\n"),
                      std::string::npos)
                << output;
            EXPECT_EQ(output.find("SUCCESS"), std::string::npos) << output;
        }
    }
    // A FIFO of the data file's name would hang an open() of it.
    ASSERT_EQ(system(("rm " + cwd + "/zorvik.dat && mkfifo " + cwd + "/zorvik.dat").c_str()), 0);
    std::string output;
    EXPECT_EQ(runProgram(cwd + "/missing", cwd, "-4 -1 -e", &output), 1) << output;
    EXPECT_EQ(listing(cwd), "a-file zorvik.dat ");
    ASSERT_EQ(system(("rm -rf " + cwd).c_str()), 0);
}

// Starts the program with -v and the base directory `base`; its output is
// thrown away.
pid_t startProgram(const std::string& base, int ignoredSignal = 0) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (ignoredSignal != 0) signal(ignoredSignal, SIG_IGN); // kept across exec, as nohup does
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        setenv("TEMP", base.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(ZORVIK_BINARY, ZORVIK_BINARY, "-v", static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// The private directory in `base` ("" while there is none).
std::string privateDirectoryIn(const std::string& base) {
    std::string found;
    if (DIR* dir = opendir(base.c_str())) {
        while (dirent* entry = readdir(dir))
            if (std::strncmp(entry->d_name, "zorvik-", 7) == 0) found = base + "/" + entry->d_name;
        closedir(dir);
    }
    return found;
}

// The moments of start-up, by what the private directory holds.
enum class Moment { DirectoryMade, ArchiveWritten, ExtractionBegun, DataFileExtracted };

bool reached(const std::string& base, Moment moment) {
    const std::string dir = privateDirectoryIn(base);
    if (dir.empty()) return false;
    switch (moment) {
    case Moment::DirectoryMade:
        return true;
    case Moment::ArchiveWritten:
        return exists(dir + "/zorvik.rom");
    case Moment::ExtractionBegun:
        return exists(dir + "/zorvik");
    case Moment::DataFileExtracted:
        return exists(dir + "/zorvik/zorvik.dat");
    }
    return false;
}

class SignalDuringStartUp : public ::testing::TestWithParam<int> {};

TEST_P(SignalDuringStartUp, RemovesThePrivateDirectoryBeforeTheEnd) {
    const int signal = GetParam();
    const std::string base = makeTemp("zorvik-signal");
    int caught = 0;
    for (Moment moment : {Moment::DirectoryMade, Moment::ArchiveWritten, Moment::ExtractionBegun,
                          Moment::DataFileExtracted}) {
        const pid_t pid = startProgram(base);
        ASSERT_GT(pid, 0);
        int status = 0;
        bool ended = false;
        while (!reached(base, moment)) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                ended = true;
                break;
            }
        }
        // Stopped at that moment: the files are there; then the signal.
        if (!ended) {
            kill(pid, SIGSTOP);
            EXPECT_NE(privateDirectoryIn(base), "");
            kill(pid, signal);
            kill(pid, SIGCONT);
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
        }
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), signal);
            caught += 1;
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "start-up was done before the signal";
        }
        EXPECT_EQ(listing(base), "") << "signal " << signal << " at moment " << static_cast<int>(moment)
                                     << ", status " << status;
    }
    RecordProperty("caught", caught);
    EXPECT_GE(caught, 1) << "no signal arrived during start-up";
    rmdir(base.c_str());
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringStartUp, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return std::string(strsignal(param.param));
                         });

TEST(SignalDuringStartUp, AnIgnoredSignalStaysIgnored) {
    const std::string base = makeTemp("zorvik-nohup");
    const pid_t pid = startProgram(base, SIGHUP);
    ASSERT_GT(pid, 0);
    int status = 0;
    bool ended = false;
    while (!ended && !reached(base, Moment::ArchiveWritten))
        ended = waitpid(pid, &status, WNOHANG) == pid;
    if (!ended) {
        kill(pid, SIGSTOP);
        kill(pid, SIGHUP);
        kill(pid, SIGCONT);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(listing(base), "");
    rmdir(base.c_str());
}

TEST(StaleDirectories, AKilledRunsDirectoryIsRemovedByTheNextStart) {
    const std::string base = makeTemp("zorvik-stale");
    // Killed once its extraction has begun (a start that was quicker than
    // the watch is tried again).
    std::string left;
    for (int attempt = 0; attempt < 5 && left.empty(); ++attempt) {
        const pid_t pid = startProgram(base);
        ASSERT_GT(pid, 0);
        int status = 0;
        bool ended = false;
        while (!ended && !reached(base, Moment::ExtractionBegun))
            ended = waitpid(pid, &status, WNOHANG) == pid;
        if (ended) continue;
        kill(pid, SIGKILL);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        left = privateDirectoryIn(base);
    }
    ASSERT_NE(left, "") << "no run was killed during its start-up";
    std::string output;
    EXPECT_EQ(runProgram(base, "/", "-v", &output), 0) << output;
    EXPECT_EQ(listing(base), "");
    rmdir(base.c_str());
}

void makeDirectory(const std::string& path, bool withLock, time_t age) {
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    ASSERT_EQ(system(("echo data > " + path + "/zorvik.rom && mkdir " + path + "/zorvik && echo x > " + path +
                      "/zorvik/0.WAV")
                         .c_str()),
              0);
    if (withLock) {
        ASSERT_EQ(system(("touch " + path + "/" + kLockFileName).c_str()), 0);
    }
    const utimbuf times{time(nullptr) - age, time(nullptr) - age};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
}

TEST(StaleDirectories, OnlyDirectoriesNoRunHoldsAreRemoved) {
    const std::string base = makeTemp("zorvik-sweep");
    const std::string elsewhere = makeTemp("zorvik-elsewhere");
    makeDirectory(base + "/zorvik-unlock", true, 0);    // its run ended: removed
    makeDirectory(base + "/zorvik-inuse1", true, 0);    // a running copy holds the lock: kept
    makeDirectory(base + "/zorvik-young1", false, 5);   // may be a run just starting: kept
    makeDirectory(base + "/zorvik-old123", false, 600); // no lock file, long ago: removed
    makeDirectory(elsewhere + "/zorvik-target", true, 0);
    ASSERT_EQ(symlink((elsewhere + "/zorvik-target").c_str(), (base + "/zorvik-linked").c_str()), 0);
    ASSERT_EQ(mkdir((base + "/zorvik-other").c_str(), 0700), 0); // not a name this game makes
    const int lock = open((base + "/zorvik-inuse1/" + kLockFileName).c_str(), O_RDONLY);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    removeStalePrivateDirectories(base.c_str(), 60);
    close(lock);
    EXPECT_EQ(listing(base), "zorvik-inuse1 zorvik-linked zorvik-other zorvik-young1 ");
    EXPECT_EQ(listing(elsewhere + "/zorvik-target"), "zorvik " + std::string(kLockFileName) + " zorvik.rom ")
        << "a link was followed";
    ASSERT_EQ(system(("rm -rf " + base + " " + elsewhere).c_str()), 0);
}

} // namespace
