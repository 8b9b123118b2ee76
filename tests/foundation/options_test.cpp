// The command line: the values each option stores, and the real program's
// messages and exit statuses.
#include "common/logger.h"
#include "common/zorvik.h"
#include "core/record.h"
#include "sdl2/host.h"
#include "sdl2/options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <getopt.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// `out` holds standard output alone, since the command line discards standard error. `status` is
// the exit code, or -1 when the command did not exit normally.
struct ProgramRun {
    int status;
    std::string out;
};

// Runs the program with the given arguments and an empty HOME of its own.
ProgramRun runZorvik(const std::string& args, const std::string& home = "", const std::string& prefix = "") {
    // A home passed in stays the caller's to inspect and delete; with none, a fresh directory is
    // made here and removed at the end.
    std::string dir = home;
    if (dir.empty()) {
        char pattern[] = "/tmp/zorvik-cli-XXXXXX";
        dir = mkdtemp(pattern);
    }
    // The program runs inside that directory, so files it writes by relative path land there too.
    // `prefix` stands after the dummy drivers, directly before the binary, so an assignment or an
    // `env -u` in it overrides them, and `timeout` can wrap the program.
    const std::string command = "cd " + dir + " && env -u TMP -u TEMP HOME=" + dir +
                                " SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy " + prefix + ZORVIK_BINARY " " +
                                args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ProgramRun run{-1, {}};
    char buffer[4096];
    size_t n;
    // Reads until the pipe closes, which is when the program has ended. Closing earlier could cut
    // the output short or break the program's writes.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    // The shell hands on the exit code of its last command, so under a `timeout` prefix this is
    // 124 when the time runs out, otherwise the program's own code.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (home.empty()) {
        const std::string clean = "rm -rf " + dir;
        EXPECT_EQ(system(clean.c_str()), 0);
    }
    return run;
}

// Compared whole, so tabs, trailing spaces and the order of the lines all count. The tests expect
// it at the point where -h is reached, either on standard output or in the log file.
const char* const kUsage = "Usage: zorvik [options]\n"
                           "Options:\n"
                           "  -f <x>, --fx <x>\t\tFX volume: from 0 to 10\n"
                           "  -h, --help     \t\tShow summary of options\n"
                           "  -l <x>, --level <x>\t\tStart in level 0:Candy 1:Pinguine 2:Pink\n"
                           "                     \t\t3:Jungle 4:Board 5:Soccer 6:Sky 7:Aliens\n"
                           "  -m, --nomonster\t\tNo monster mode\n"
                           "  -s, --sex     \t\tSex team mode\n"
                           "  -c, --color     \t\tColor team mode\n"
                           "  -k, --skynet     \t\tHumans vs. machines mode\n"
                           "  -d <x>, --deadzone <x>\tSet joysticks dead zone, default is 8000\n"
                           "  -z, --nomusic     \t\tNo music\n"
                           "  -v, --version  \t\tDisplay version\n"
                           "  --host [PORT]  \t\tOpen a network game (default port 2326)\n"
                           "  --join HOST[:PORT]\t\tJoin a network game\n"
                           "  --net-delay N  \t\tInput delay of a network game: 0 to 4 frames, default 2\n"
                           "  --record FILE  \t\tSave the match being played as a replay\n"
                           "  --replay FILE  \t\tPlay a replay back\n";

// Options act in the order given: -f 11 is out of range and reports the fallback 4, then -h ends
// the run, so -f 3 leaves no line.
TEST(CommandLine, HelpPrintsTheUsageAfterEarlierOptionsAndExitsZero) {
    const ProgramRun run = runZorvik("-f 11 -h -f 3");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("-f option given. Set fx volume to 4.\n") + kUsage);
}

// The last case, "-l" without its value, must fail just like an unknown option.
TEST(CommandLine, ABadOptionExitsOneWithoutTheUsage) {
    for (const char* args : {"--bogus", "-q", "-l"}) {
        const ProgramRun run = runZorvik(args);
        EXPECT_EQ(run.status, 1) << args;
        EXPECT_EQ(run.out.find("Usage"), std::string::npos) << args;
    }
}

TEST(CommandLine, VersionAfterACompleteStartUpLeavesNothingBehind) {
    char pattern[] = "/tmp/zorvik-home-XXXXXX";
    const std::string home = mkdtemp(pattern);
    const ProgramRun run = runZorvik("-v", home);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Zorvik 5.2\n"), std::string::npos);
    EXPECT_EQ(run.out.find("Error"), std::string::npos) << run.out;
    // `ls -A` also lists dot files, so the test command succeeds only if the directory is truly
    // empty, hidden settings included.
    const std::string count = "test -z \"$(ls -A " + home + ")\"";
    EXPECT_EQ(system(count.c_str()), 0) << "files left in the base directory";
    EXPECT_EQ(system(("rm -rf " + home).c_str()), 0);
}

// The messages for -x and -l repeat the value as typed, even "abc" or 9, while -f reports the
// value it falls back to, here 4 for -3. A value may start with a dash, and -z prints nothing,
// even when given twice.
TEST(CommandLine, MessagesOfTheEdgeCases) {
    const ProgramRun run =
        runZorvik("-x abc -x 9 -l 9 -l -3 -d 300 --debugtraces 301 -t 3 -4 500 -f -3 -a 2 -3 12 -z -z -h");
    EXPECT_EQ(run.status, 0);
    const char* expected = "-x xBRZ shader factor to abc.\n"
                           "-x xBRZ shader factor to 9.\n"
                           "-l option given. choosing level 9.\n"
                           "-l option given. choosing level -3.\n"
                           "-d Joystick deadzone to 300.\n"
                           "-d Joystick deadzone to 301.\n"
                           "-t option given. Set tracemask to 3.\n"
                           "-4 option given. Exit at frame 500.\n"
                           "-f option given. Set fx volume to 4.\n"
                           "-a option given. Test mode for 2 AI players.\n"
                           "-3 option given. Set frame to 12.\n";
    EXPECT_EQ(run.out, std::string(expected) + kUsage);
}

TEST(CommandLine, LogFileTakesTheMessagesButNotItsOwnLine) {
    char pattern[] = "/tmp/zorvik-log-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const ProgramRun run = runZorvik("-o " + dir + "/log.txt -h", dir);
    // The announcement is printed before the output is switched, so it is the one line on standard
    // output, and the usage alone goes into the file.
    EXPECT_EQ(run.out, "logging to file " + dir + "/log.txt\n");
    FILE* log = fopen((dir + "/log.txt").c_str(), "r");
    ASSERT_NE(log, nullptr);
    std::string content;
    // An int, so that EOF stays distinct from every byte value.
    int c;
    while ((c = fgetc(log)) != EOF)
        content += static_cast<char>(c);
    fclose(log);
    EXPECT_EQ(content, kUsage);
    // A file that cannot be opened does not end the run: the usage then follows the announcement
    // on standard output.
    const ProgramRun missing = runZorvik("-o /nonexistent/dir/log.txt -h");
    EXPECT_EQ(missing.out, std::string("logging to file /nonexistent/dir/log.txt\n") + kUsage);
    EXPECT_EQ(system(("rm -rf " + dir).c_str()), 0);
}

// The second announcement is still written to the first file, the output in force at that moment.
// Only after the failed opening does the usage go to standard output.
TEST(CommandLine, ALaterLogFileThatCannotBeOpenedSendsTheRestToStandardOutput) {
    char pattern[] = "/tmp/zorvik-log-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const ProgramRun run = runZorvik("-o " + dir + "/first.txt -o /nonexistent/dir/second.txt -h", dir);
    EXPECT_EQ(run.out, "logging to file " + dir + "/first.txt\n" + kUsage);
    FILE* log = fopen((dir + "/first.txt").c_str(), "r");
    ASSERT_NE(log, nullptr);
    char line[128] = {};
    EXPECT_NE(fgets(line, sizeof line, log), nullptr);
    fclose(log);
    EXPECT_STREQ(line, "logging to file /nonexistent/dir/second.txt\n");
    EXPECT_EQ(system(("rm -rf " + dir).c_str()), 0);
}

TEST(CommandLine, TestModeNumbersOutsideTheSeatsAreClampedAndALoneBotIsRefused) {
    // With 9 wanted seats the test mode would add bots for ever; 8 start.
    for (const char* value : {"9", "-1", "1000"}) {
        const ProgramRun run = runZorvik(std::string("-a ") + value + " -h");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, std::string("-a option given. Test mode for ") + value + " AI players.\n-a " +
                               value + " is outside 0..8: test mode for 8 AI players.\n" + kUsage);
    }
    // One bot is refused while the options are read, before -h is reached: the status is 1 and no
    // usage follows.
    const ProgramRun lone = runZorvik("-a 1 -h");
    EXPECT_EQ(lone.status, 1);
    EXPECT_EQ(lone.out, "-a option given. Test mode for 1 AI players.\n"
                        "-a 1 refused: a match needs at least two players.\n");
}

TEST(CommandLine, NineBotsWantedStartAMatchOfEight) {
    // The eighth seat's bot traces its decisions (trace bits 7 and 9),
    // which only a running round gives it; with nine seats wanted the
    // menu would only ever add bots.
    const ProgramRun run = runZorvik("-4 -1 -a 9 -t 640", "", "timeout 3 ");
    // 640 is 128 + 512, which are bits 7 and 9 counted from 0. The leading newline demands that
    // the trace starts a line, and "/7:" is the eighth seat, counted from 0. The status goes
    // unchecked, as `timeout` may end the run.
    EXPECT_NE(run.out.find("\nBOTTREEDECISIONS: "), std::string::npos);
    EXPECT_NE(run.out.find("/7:"), std::string::npos);
}

// Every switch here prints one line except --nomusic, which is silent. Each team mode reports
// itself, although only the last one given stays in force.
TEST(CommandLine, MessagesOfTheSwitches) {
    const ProgramRun run = runZorvik("-m -s -c -k -n -1 -2 -e --nomusic -h");
    EXPECT_EQ(run.status, 0);
    const char* expected = "-m option given. No monster mode.\n"
                           "-s option given. Sex team mode.\n"
                           "-c option given. Color team mode.\n"
                           "-k option given. Skynet team mode.\n"
                           "-n option given. No autofire\n"
                           "-1 option given. Activate F1/F2 and L1/L2 pad key for debugging.\n"
                           "-2 option given. Slow motion for AI debugging.\n"
                           "-e Check Demo Mode.\n";
    EXPECT_EQ(run.out, std::string(expected) + kUsage);
}

TEST(CommandLine, HeadlessRunStartsWithoutAWindow) {
    const ProgramRun run = runZorvik("-4 -1", "", "timeout 3 ");
    EXPECT_NE(run.out.find("No VGA\n"), std::string::npos);
    EXPECT_NE(run.out.find("Keys   Space - Add a bot\n"), std::string::npos);
}

TEST(CommandLine, AVideoStartThatFailsGoesOnWithoutAWindow) {
    const ProgramRun run = runZorvik("", "", "SDL_VIDEODRIVER=bogus timeout 3 ");
    // Searching backwards from position 0 can match only there, so this checks that the output
    // begins with the message.
    EXPECT_EQ(run.out.rfind("Couldn't initialize SDL: ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("Keys   Space - Add a bot\n"), std::string::npos);
    EXPECT_EQ(run.status, 124) << "the game runs on until the timeout ends it";
}

// With no display SDL would fall back to a driver that shows nothing.
TEST(CommandLine, WithoutADisplayItSaysSoAndEndsWithStatusThree) {
    // The prefix takes away the dummy driver that runZorvik sets as well as both display
    // variables, so SDL has to choose for itself. The timeout is only a guard: a program that kept
    // running would give 124 instead of 3.
    const ProgramRun run =
        runZorvik("", "", "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY timeout 20 ");
    EXPECT_EQ(run.status, 3) << run.out;
    const std::string message =
        "Couldn't set create window: no display found (set DISPLAY, or run with -4 -1 for no window)\n";
    // Without this check a shorter output would make the subtraction wrap around, and `substr`
    // would throw instead of the test failing with the output shown.
    ASSERT_GE(run.out.size(), message.size()) << run.out;
    EXPECT_EQ(run.out.substr(run.out.size() - message.size()), message);
}

TEST(CommandLine, AnInvisibleDriverAskedForRunsOn) {
    const ProgramRun run = runZorvik("", "", "SDL_VIDEODRIVER=dummy timeout 3 ");
    EXPECT_EQ(run.out.find("no display found"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Keys   Space - Add a bot\n"), std::string::npos);
    EXPECT_EQ(run.status, 124) << "the game runs on until the timeout ends it";
}

// In-process: the values the options store.
class StoredValues : public ::testing::Test {
  protected:
    // The options write to globals and to the record, so both are put back to known values before
    // each test.
    void SetUp() override {
        resetRecord();
        xbrzFactor = 2;
        joystickDeadZone = 8000;
        sdl2_fx_volume = 4;
        music = 1;
        traceMask = 257;
        testAI = 0;
    }
    // These globals outlive the fixture; later tests in the same process get them back at these
    // values.
    void TearDown() override {
        traceMask = 257;
        testAI = 0;
        music = 1;
    }
    // Takes the arguments by value because argv points into the strings themselves. The program
    // name is inserted first, since an insertion after the pointers were taken could move the
    // strings and leave the pointers dangling.
    void parse(std::vector<std::string> args) {
        args.insert(args.begin(), "zorvik");
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        // Like the argv of main, the array ends in a null pointer that argc does not count, hence
        // args.size() below.
        argv.push_back(nullptr);
        optind = 0; // glibc: start a fresh scan
        testing::internal::CaptureStdout();
        parseOptions(static_cast<int>(args.size()), argv.data());
        testing::internal::GetCapturedStdout();
    }
};

// The two bounds work differently. A volume outside 0 to 10 becomes the default 4, whereas the
// factor is clamped to 1 to 6: -2 gives 1 and 9 gives 6. Text that is no number counts as 0, so
// "abc" gives 1.
TEST_F(StoredValues, VolumeAndScalerFactorAreBounded) {
    struct Case {
        const char* option;
        const char* value;
        int volume, factor;
    };
    const Case cases[] = {{"-f", "11", 4, 2},  {"-f", "-3", 4, 2}, {"-f", "0", 0, 2},
                          {"-f", "10", 10, 2}, {"-x", "0", 4, 1},  {"-x", "-2", 4, 1},
                          {"-x", "abc", 4, 1}, {"-x", "9", 4, 6},  {"-x", "4", 4, 4}};
    for (const Case& c : cases) {
        // Each row needs the defaults again; otherwise the volume 10 of one row would still stand
        // in the -x rows, which expect 4.
        SetUp();
        parse({c.option, c.value});
        EXPECT_EQ(sdl2_fx_volume, c.volume) << c.option << " " << c.value;
        EXPECT_EQ(xbrzFactor, c.factor) << c.option << " " << c.value;
    }
}

// The remainder by 8 has to come out non-negative: 9 gives 1, and -3 gives -3 + 8 = 5, where C++'s
// % alone would leave -3. Text that is no number gives level 0.
TEST_F(StoredValues, LevelsWrapIntoZeroToSeven) {
    const std::pair<const char*, int> cases[] = {{"9", 1}, {"7", 7}, {"-3", 5}, {"-8", 0}, {"x", 0}};
    for (const auto& [value, level] : cases) {
        parse({"-l", value});
        EXPECT_EQ(m.chosenLevel, level) << value;
    }
}

TEST_F(StoredValues, GameOptionsGoIntoTheRecord) {
    parse({"-c", "-k", "-m", "-n", "-3", "-77", "-t", "3", "--debugtraces", "300", "-a", "8", "-z", "-e"});
    EXPECT_EQ(m.teamModeValue, 4); // a later option overrides an earlier one
    EXPECT_EQ(m.noMonsterMode, 1);
    EXPECT_EQ(m.autofireFlag, 0);
    EXPECT_EQ(m.frameCounter, -77);
    EXPECT_EQ(traceMask, 3);
    EXPECT_EQ(joystickDeadZone, 300);
    EXPECT_EQ(testAI, 8);
    EXPECT_EQ(music, 0);
    // Numbers outside 0 to 8 become 8, negative ones too, while "x" reads as 0. These calls do not
    // reset anything else, so the -e from the first call still shows below.
    for (const auto& [value, seats] : {std::pair{"9", 8}, {"-3", 8}, {"0", 0}, {"2", 2}, {"x", 0}}) {
        parse({"-a", value});
        EXPECT_EQ(testAI, seats) << value;
    }
    EXPECT_EQ(checkDemoMode, 1);
    // The fixture does not reset this flag, so it is cleared here before it can reach other tests.
    checkDemoMode = 0;
    // The long form replaces the 4 left in the record by -k with 2.
    parse({"--sex"});
    EXPECT_EQ(m.teamModeValue, 2);
}

} // namespace
