// Command-line options and their messages.
#include "sdl2/options.h"

#include "ai/bot_level.h"
#include "common/logger.h"
#include "common/zorvik.h"
#include "core/ZorvikHelper.h"
#include "net/frame_source.h"
#include "sdl2/host.h"
#include "sdl2/options_table.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <getopt.h>

namespace {

// The network and replay options have long names only.
constexpr int kHostOption = 1000;
// Numbers from 1000 up cannot collide with the character codes that the short options return to
// the same switch.
constexpr int kJoinOption = 1001;
constexpr int kNetDelayOption = 1002;
constexpr int kRecordOption = 1003;
constexpr int kReplayOption = 1004;
// The bots' level, also a long name only.
constexpr int kBotsOption = 1005;

// A colon marks a letter that takes a value: -3 and -4 do, -1 and -2 do not. The letter o has no
// long name, so it appears only here and in the switch.
constexpr const char* kShortOptions = "hl:mscv123:4:t:f:o:a:nzx:kd:e";

// The null flag pointers make getopt_long return the last column, so a long name and its letter
// reach the same case. The entry of zeros ends the table.
const option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"level", required_argument, nullptr, 'l'},
    {"nomonster", no_argument, nullptr, 'm'},
    {"sex", no_argument, nullptr, 's'},
    {"color", no_argument, nullptr, 'c'},
    {"skynet", no_argument, nullptr, 'k'},
    {"noautofire", no_argument, nullptr, 'n'},
    {"version", no_argument, nullptr, 'v'},
    {"deadzone", required_argument, nullptr, 'd'},
    {"debugtraces", required_argument, nullptr, 'd'},
    {"cheat", no_argument, nullptr, '1'},
    {"slow", no_argument, nullptr, '2'},
    {"frame", required_argument, nullptr, '3'},
    {"exit", required_argument, nullptr, '4'},
    {"tracemask", required_argument, nullptr, 't'},
    {"fx", required_argument, nullptr, 'f'},
    {"aitest", required_argument, nullptr, 'a'},
    {"nomusic", no_argument, nullptr, 'z'},
    {"xbrz", required_argument, nullptr, 'x'},
    {"checkDemoMode", no_argument, nullptr, 'e'},
    {"host", optional_argument, nullptr, kHostOption},
    {"join", required_argument, nullptr, kJoinOption},
    {"net-delay", required_argument, nullptr, kNetDelayOption},
    {"record", required_argument, nullptr, kRecordOption},
    {"replay", required_argument, nullptr, kReplayOption},
    {"bots", required_argument, nullptr, kBotsOption},
    {nullptr, 0, nullptr, 0},
};

// Level numbers wrap into 0..7, negative ones too (-1 is level 7).
int wrapLevel(int value) {
    // The remainder keeps the sign of the value: -1 gives -1 and becomes 7, while 11 gives 3 and
    // -8 gives 0.
    const int level = value % 8;
    return level < 0 ? level + 8 : level;
}

// A port number 1..65535, or 0 when the text is none.
uint16_t portNumber(const char* text) {
    // Covers a join text that ends in its colon: the empty port yields 0, which the caller
    // refuses.
    if (text == nullptr || *text == 0) return 0;
    long value = 0;
    for (const char* c = text; *c != 0; ++c) {
        // Signs and spaces are refused too, which atoi would accept.
        if (*c < '0' || *c > '9') return 0;
        value = value * 10 + (*c - '0');
        // Testing after each digit keeps value at 655359 or less, so a long row of digits cannot
        // overflow it.
        if (value > 65535) return 0;
    }
    return static_cast<uint16_t>(value);
}

bool allDigits(const char* text) {
    // Empty text counts as no number, although the loop below would find nothing wrong with it.
    if (text == nullptr || *text == 0) return false;
    for (const char* c = text; *c != 0; ++c)
        if (*c < '0' || *c > '9') return false;
    return true;
}

} // namespace

void printUsage() {
    log_info("Usage: %s\n", kUsageSynopsis);
    log_info("Options:\n");
    // One buffer serves each line in turn; a description beyond 159 characters would be cut.
    char text[160];
    for (int i = 0; i < kOptionHelpCount; ++i) {
        const OptionHelp& entry = kOptionHelp[i];
        if (entry.inUsage)
            log_info("  %s%s%s\n", entry.names, entry.gap, formatOptionText(entry, text, sizeof text));
    }
}

// Options act as soon as they are read, so those before a bad one have already taken effect when
// the process ends. Rules about combinations wait until after the loop.
bool parseOptions(int argc, char** argv) {
    bool version = false;
    int c;
    while ((c = getopt_long(argc, argv, kShortOptions, kLongOptions, nullptr)) != -1) {
        switch (c) {
        case 'h':
            printUsage();
            exit(0);
        case 'l':
            log_info("-l option given. choosing level %s.\n", optarg);
            // Text that is no number becomes 0 in atoi and so chooses level 0; 9 wraps to level 1.
            chooseLevel(wrapLevel(atoi(optarg)));
            break;
        case 'm':
            log_info("-m option given. No monster mode.\n");
            setNoMonsterMode(1);
            break;
        case 's':
            // The three team options write one setting, so -s -c ends in mode 1.
            setTeamMode(2);
            log_info("-s option given. Sex team mode.\n");
            break;
        case 'c':
            setTeamMode(1);
            log_info("-c option given. Color team mode.\n");
            break;
        case 'k':
            setTeamMode(4);
            log_info("-k option given. Skynet team mode.\n");
            break;
        case 'n':
            log_info("-n option given. No autofire\n");
            setAutofire(0);
            break;
        case 'v':
            log_info("%s %s\n", "Zorvik", "5.2");
            // Parsing goes on after -v, so a bad option behind it still ends the process with
            // status 1.
            version = true;
            break;
        case 'd':
            joystickDeadZone = atoi(optarg);
            log_info("-d Joystick deadzone to %d.\n", joystickDeadZone);
            break;
        case '1':
            cheatMode = 1;
            log_info("-1 option given. Activate F1/F2 and L1/L2 pad key for debugging.\n");
            break;
        case '2':
            slowMode = 1;
            log_info("-2 option given. Slow motion for AI debugging.\n");
            break;
        case '3':
            log_info("-3 option given. Set frame to %s.\n", optarg);
            setFrameNumber(atoi(optarg));
            break;
        case '4':
            exitAtFrame = 1;
            exitAtFrameNumber = atoi(optarg);
            log_info("-4 option given. Exit at frame %s.\n", optarg);
            break;
        case 't':
            // atoi reads decimal only, so the bits must be added up: 257 is 256 + 1, which the
            // help table describes as grid dumps and one player.
            traceMask = atoi(optarg);
            log_info("-t option given. Set tracemask to %d.\n", traceMask);
            break;
        case 'f': {
            const int v = atoi(optarg);
            // The cast turns a negative number into a huge one, so one comparison catches both
            // ends: -1 and 11 become 4, 10 stays.
            sdl2_fx_volume = static_cast<unsigned>(v) > 10u ? 4 : v;
            log_info("-f option given. Set fx volume to %d.\n", sdl2_fx_volume);
            break;
        }
        case 'o':
            // The new destination replaces the old one; when it cannot be
            // opened, the messages go to standard output again.
            log_info("logging to file %s\n", optarg);
            logDebug = fopen(optarg, "w");
            break;
        case 'a':
            // 0 passes both tests below and leaves the test mode off, since the frame loop calls
            // manageTestAI only above 0.
            testAI = atoi(optarg);
            log_info("-a option given. Test mode for %s AI players.\n", optarg);
            // The test mode fills the seats up to the number: more than the
            // eight seats never fill, and a lone bot is never let start.
            if (testAI < 0 || testAI > 8) {
                testAI = 8;
                log_info("-a %s is outside 0..8: test mode for 8 AI players.\n", optarg);
            } else if (testAI == 1) {
                log_error("-a 1 refused: a match needs at least two players.\n");
                exit(1);
            }
            break;
        case 'z':
            music = 0;
            break;
        case 'x': {
            log_info("-x xBRZ shader factor to %s.\n", optarg);
            const int v = atoi(optarg);
            // Clamped to the nearest end, unlike -f: 0 and text become 1, 9 becomes 6. main
            // multiplies the texture size by it.
            xbrzFactor = v < 1 ? 1 : (v > 6 ? 6 : v);
            break;
        }
        case 'e':
            checkDemoMode = 1;
            log_info("-e Check Demo Mode.\n");
            break;
        case kHostOption: {
            // The port may follow as the next word: --host 2327.
            const char* port = optarg;
            // getopt_long fills an optional argument only from --host=2327, so a separate word is
            // fetched here. Advancing optind keeps it from being read again, and the digit test
            // leaves a following option such as -m alone.
            if (port == nullptr && optind < argc && allDigits(argv[optind])) port = argv[optind++];
            frameSource.hosting = true;
            // Without a port, frameSource.port keeps the value it already had.
            if (port != nullptr) {
                frameSource.port = portNumber(port);
                if (frameSource.port == 0) {
                    log_error("--host: %s is no port number (1 to 65535).\n", port);
                    exit(1);
                }
            }
            break;
        }
        case kJoinOption: {
            // The last colon splits the text: pc:2327 gives a length of 2 and the port text 2327.
            const char* colon = strrchr(optarg, ':');
            const size_t length = colon ? static_cast<size_t>(colon - optarg) : strlen(optarg);
            // A length equal to the array size is refused as well, because the closing zero needs
            // a byte. :2327 fails for its empty host.
            if (length == 0 || length >= sizeof frameSource.hostName) {
                log_error("--join: give the host as HOST or HOST:PORT.\n");
                exit(1);
            }
            memcpy(frameSource.hostName, optarg, length);
            frameSource.hostName[length] = 0;
            if (colon != nullptr) {
                frameSource.port = portNumber(colon + 1);
                if (frameSource.port == 0) {
                    log_error("--join: %s is no port number (1 to 65535).\n", colon + 1);
                    exit(1);
                }
            }
            frameSource.joining = true;
            break;
        }
        case kNetDelayOption:
            // The digit test comes first because atoi would turn -1 into a number that passes the
            // upper limit.
            if (!allDigits(optarg) || atoi(optarg) > 4) {
                log_error("--net-delay: the input delay is 0 to 4 frames.\n");
                exit(1);
            }
            frameSource.inputDelay = atoi(optarg);
            break;
        case kRecordOption:
            // Only the pointer is kept; it points into argv, whose strings last as long as the
            // process.
            frameSource.recordPath = optarg;
            break;
        case kReplayOption:
            frameSource.replayPath = optarg;
            break;
        case kBotsOption: {
            BotLevel level = BotLevel::Classic;
            if (!parseBotLevel(optarg, level)) {
                log_error("--bots takes classic or clever, not %s.\n", optarg);
                exit(1);
            }
            setAllBotLevels(level);
            log_info("--bots option given. %s bots.\n", botLevelName(level));
            break;
        }
        // getopt_long returns a question mark for an unknown option or a missing value and has
        // already printed its own message.
        default:
            exit(1);
        }
    }
    // Tested after the loop, so the order of the two options makes no difference.
    if (frameSource.hosting && frameSource.joining) {
        log_error("--host and --join exclude each other.\n");
        exit(1);
    }
    if (frameSource.replayPath != nullptr &&
        (frameSource.hosting || frameSource.joining || frameSource.recordPath)) {
        log_error("--replay plays alone: not with --host, --join or --record.\n");
        exit(1);
    }
    return version;
}
