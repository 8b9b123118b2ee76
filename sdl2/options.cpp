// Command-line options and their messages.
#include "sdl2/options.h"

#include "common/logger.h"
#include "common/zorvik.h"
#include "core/ZorvikHelper.h"
#include "sdl2/host.h"

#include <cstdio>
#include <cstdlib>
#include <getopt.h>

namespace {

constexpr const char* kShortOptions = "hl:mscv123:4:t:f:o:a:nzx:kd:e";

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
    {nullptr, 0, nullptr, 0},
};

// Level numbers wrap into 0..7, negative ones too (-1 is level 7).
int wrapLevel(int value) {
    const int level = value % 8;
    return level < 0 ? level + 8 : level;
}

} // namespace

void printUsage() {
    log_info("Usage: zorvik [options]\n");
    log_info("Options:\n");
    log_info("  -f <x>, --fx <x>\t\tFX volume: from 0 to 10\n");
    log_info("  -h, --help     \t\tShow summary of options\n");
    log_info("  -l <x>, --level <x>\t\tStart in level 0:Candy 1:Pinguine 2:Pink\n");
    log_info("                     \t\t3:Jungle 4:Board 5:Soccer 6:Sky 7:Aliens\n");
    log_info("  -m, --nomonster\t\tNo monster mode\n");
    log_info("  -s, --sex     \t\tSex team mode\n");
    log_info("  -c, --color     \t\tColor team mode\n");
    log_info("  -k, --skynet     \t\tHumans vs. machines mode\n");
    log_info("  -d <x>, --deadzone <x>\tSet joysticks dead zone, default is %d\n", 8000);
    log_info("  -z, --nomusic     \t\tNo music\n");
    log_info("  -v, --version  \t\tDisplay version\n");
}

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
            chooseLevel(wrapLevel(atoi(optarg)));
            break;
        case 'm':
            log_info("-m option given. No monster mode.\n");
            setNoMonsterMode(1);
            break;
        case 's':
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
            traceMask = atoi(optarg);
            log_info("-t option given. Set tracemask to %d.\n", traceMask);
            break;
        case 'f': {
            const int v = atoi(optarg);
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
            xbrzFactor = v < 1 ? 1 : (v > 6 ? 6 : v);
            break;
        }
        case 'e':
            checkDemoMode = 1;
            log_info("-e Check Demo Mode.\n");
            break;
        default:
            exit(1);
        }
    }
    return version;
}
