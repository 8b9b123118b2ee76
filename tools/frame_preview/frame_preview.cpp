// zorvik_framepreview: runs the game core headless, as the host does (record
// reset, start values, the generated data file, cold start), through a
// scripted session - the title, the join screen with players joined, a
// round of every theme with bombs, flames, bonuses, monsters and riders
// (named by theme, in the order of -l's levels: arena_0_candy ...), the
// end-of-round clock, the pause sign, the apocalypse, the draw, score and victory screens - and
// writes a screenshot of `loadBuffer` in `palette` at each stop, as PPM, and
// as a PNG scaled 3x when ImageMagick's convert is at hand.
//
// Usage: zorvik_framepreview OUTPUT_DIRECTORY [DATA_DIRECTORY]
#include "core/ZorvikHelper.h"
#include "core/frame_composition.h"
#include "core/program.h"
#include "core/record.h"
#include "core/zorvik_data.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string outputDirectory;
int shots = 0;

// The themes' names by theme number, as `-l` names the levels.
const char* const kThemeNames[9] = {"",    "candy", "pinguine", "board", "jungle",
                                    "sky", "pink",  "aliens",   "soccer"};

std::string themeName(int theme) {
    return theme >= 1 && theme <= 8 ? kThemeNames[theme] : "unknown";
}

// The frame step as the host makes it, clearing the one-frame inputs.
void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
        program();
        for (auto& slot : m.input.botInputSlots)
            slot[5] = 0;
        m.input.startPressed = 0;
        m.input.startPressedHigh = 0;
        m.input.inputChangedFlag = 0;
    }
}

// Runs until the palette fade has finished (at most `limit` frames).
void settle(int limit = 40) {
    for (int i = 0; i < limit && m.screenSourceFlag != 0; ++i)
        step();
}

bool shoot(const char* name) {
    const std::string base = outputDirectory + "/" + name;
    FILE* f = std::fopen((base + ".ppm").c_str(), "wb");
    if (f == nullptr) return false;
    std::fprintf(f, "P6\n320 200\n255\n");
    for (int i = 0; i < kPictureBytes; ++i) {
        const uint8_t* rgb = m.palette + 3 * m.loadBuffer[i];
        const unsigned char pixel[3] = {static_cast<unsigned char>(rgb[0] * 255 / 63),
                                        static_cast<unsigned char>(rgb[1] * 255 / 63),
                                        static_cast<unsigned char>(rgb[2] * 255 / 63)};
        std::fwrite(pixel, 1, 3, f);
    }
    std::fclose(f);
    const std::string command = "convert '" + base + ".ppm' -filter point -resize 300% '" + base +
                                ".png' 2>/dev/null && rm -f '" + base + ".ppm'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "kept %s.ppm (no convert)\n", base.c_str());
    shots += 1;
    std::printf("%s\n", name);
    return true;
}

bool freeCell(int column, int row) {
    if (column < 1 || column > 17 || row < 1 || row > 11) return false;
    const int cell = 32 * row + column;
    if (m.brickGrid[cell] != 0 || m.itemGrid[cell] != 0) return false;
    for (int p = 0; p < kSlots; ++p)
        if (m.playerStatus[p] == 1 && static_cast<int>(m.lastCell[p]) == cell) return false;
    return true;
}

void putItem(int column, int row, uint8_t code) {
    if (freeCell(column, row)) m.itemGrid[32 * row + column] = code;
}

// A burst of flames around a free cell, as an explosion of reach 2 leaves.
void putExplosion(int column, int row) {
    if (!freeCell(column, row)) return;
    m.itemGrid[32 * row + column] = 6;
    const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, -1, 1};
    const uint8_t middle[4] = {13, 13, 34, 34}, end[4] = {27, 20, 41, 48};
    for (int d = 0; d < 4; ++d) {
        for (int k = 1; k <= 2; ++k) {
            const int c = column + k * dx[d], r = row + k * dy[d];
            if (!freeCell(c, r)) {
                if (c >= 1 && c <= 17 && r >= 1 && r <= 11 && m.brickGrid[32 * r + c] == 2)
                    m.brickGrid[32 * r + c] = 5;
                break;
            }
            m.itemGrid[32 * r + c] = k == 2 ? end[d] : middle[d];
        }
    }
}

// Dresses the running round with what a busy round shows.
void dressRound() {
    // Bricks burnt open in a few places, and some burning now.
    int n = 0;
    for (int row = 1; row < 12; ++row)
        for (int column = 1; column < 18; ++column) {
            uint8_t& b = m.brickGrid[32 * row + column];
            if (b != 2) continue;
            n += 1;
            if (n % 5 == 0)
                b = 0;
            else if (n % 13 == 0)
                b = static_cast<uint8_t>(3 + n % 8);
        }
    // Bonuses of every kind, bombs, and two explosions.
    int kind = 0;
    for (int row = 1; row < 12; ++row)
        for (int column = 1; column < 18; ++column) {
            if (!freeCell(column, row) || ((column * 7 + row * 3) % 9) != 0) continue;
            if (kind < 11)
                putItem(column, row, static_cast<uint8_t>(54 + 10 * kind + kind % 10));
            else if (kind == 11)
                putItem(column, row, 193);
            else if (kind < 16)
                putItem(column, row, static_cast<uint8_t>(1 + kind % 4));
            kind += 1;
        }
    // Seat 1 rides, seat 2 is sick, seat 3 is invincible.
    m.mountRequest[1] = 1;
    m.diseaseState[2] = DiseaseState{1, 700};
    m.invincibilityTimer[3] = 400;
}

void explodeTwice() {
    for (int tries = 0, done = 0; tries < 200 && done < 2; ++tries) {
        const int column = 1 + (tries * 7) % 17, row = 1 + (tries * 5) % 11;
        if (freeCell(column, row) && freeCell(column + 1, row) && freeCell(column - 1, row)) {
            putExplosion(column, row);
            done += 1;
        }
    }
}

void holdDirection(int seat, int key) {
    uint8_t* slot = inputBlock() + m.playerControl[seat];
    std::memset(slot, 0, 7);
    if (key >= 0) slot[key] = 1;
}

// A round of the theme: four seats, monsters in the other slots. The
// first shot shows the round busy, the second seat 1 leaping on its
// kangaroo.
void playRound(int theme, bool pause, const char* name) {
    static const int kLevelOf[9] = {0, 0, 1, 4, 3, 6, 2, 7, 5};
    m.chosenLevel = kLevelOf[theme];
    m.gamePhase = 37; // the next frame starts a round
    step();
    settle();
    step(60);
    dressRound();
    for (int seat = 0; seat < 4; ++seat)
        holdDirection(seat, seat == 1 ? -1 : (seat + 1) % 4);
    step(36);
    explodeTwice();
    step(3);
    if (name == nullptr) return;
    shoot(name);
    holdDirection(1, 6); // seat 1 jumps on its kangaroo
    step(24);
    holdDirection(1, -1);
    if (theme == 5) shoot("rider_jump_sky");
    if (theme == 1) {
        m.playerStatus[2] = 0; // seat 2 is hit
        step(26);
        shoot("dying_candy");
    }
    for (int seat = 0; seat < 4; ++seat)
        holdDirection(seat, -1);
    if (pause) {
        pauseGameButton();
        step(40);
        shoot("pause");
        pauseGameButton();
        step();
    }
}

// The eight seats standing in the cells south of walls, each facing
// another way, composed over the round just played and then forgotten:
// the figures beside the walls, told apart by their colours.
void shootEightSeats(const std::string& name) {
    static Record saved;
    std::memcpy(&saved, &m, sizeof m);
    m.playerCount = 8;
    int seat = 0;
    for (int row = 2; row <= 11 && seat < 8; ++row)
        for (int column = 1 + (row & 1); column <= 17 && seat < 8; column += 2) {
            const int cell = 32 * row + column;
            const uint8_t north = m.brickGrid[cell - 32];
            if (m.brickGrid[cell] != 0 || (north != 1 && north != 2) || m.itemGrid[cell] != 0) continue;
            m.playerStatus[seat] = 1;
            m.playerPixelX[seat] = 16 * column + 4;
            m.playerPixelY[seat] = 16 * row - 7;
            m.moveDirection[seat] = static_cast<uint32_t>(128 + 8 * (seat % 4));
            m.ridingFlag[seat] = 0;
            m.diseaseState[seat] = DiseaseState{0, 0};
            m.invincibilityTimer[seat] = 0;
            seat += 1;
            column += 2; // spread them out
        }
    drawArenaFrame();
    shoot(name.c_str());
    std::memcpy(&m, &saved, sizeof m);
}

// A small fixed-seed generator for the played round.
uint32_t randomState = 0x2468ACE1u;
uint32_t nextRandom() {
    randomState ^= randomState << 13;
    randomState ^= randomState >> 17;
    randomState ^= randomState << 5;
    return randomState;
}

// A round of the theme played on seeded random keys: the seats walk, turn
// now and then and lay bombs, so that real explosions burn real bricks.
void playRandomRound(int theme, const char* prefix) {
    static const int kLevelOf[9] = {0, 0, 1, 4, 3, 6, 2, 7, 5};
    m.chosenLevel = kLevelOf[theme];
    m.gamePhase = 37;
    step();
    settle();
    for (int frame = 1; frame <= 600 && m.gamePhase == 3; ++frame) {
        for (int seat = 0; seat < m.playerCount && seat < 4; ++seat) {
            uint8_t* slot = inputBlock() + m.playerControl[seat];
            const uint32_t r = nextRandom();
            if ((r & 15) == 0) {
                std::memset(slot, 0, 4);
                slot[(r >> 4) & 3] = 1;
            }
            slot[4] = ((r >> 8) & 31) == 0 ? 1 : 0;
        }
        step();
        if (frame % 200 == 0) {
            char name[40];
            std::snprintf(name, sizeof name, "%s_%d", prefix, frame / 200);
            shoot(name);
        }
    }
    for (int seat = 0; seat < 4; ++seat)
        holdDirection(seat, -1);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zorvik_framepreview OUTPUT_DIRECTORY [DATA_DIRECTORY]\n");
        return 1;
    }
    outputDirectory = argv[1];
    const char* data = argc > 2 ? argv[2] : ZORVIK_GENERATED_DIR;

    resetRecord();
    runtimeInit();
    m.nextDemoIndex = 4;
    m.byteSwapData = m.isLittleEndian ^ 1;
    m.skipPictureLoad = 0;
    std::snprintf(m.dataDirectory, sizeof m.dataDirectory, "%s", data);
    step(); // the cold start loads the data file
    if (m.executionFinished != 0) {
        std::fprintf(stderr, "the data file in %s did not load\n", data);
        return 1;
    }

    // The title, then the join screen with two humans and a bot joined.
    settle();
    step(100);
    shoot("title");
    m.input.inputChangedFlag = 1;
    step(60);
    m.input.humanInputSlots[0][4] = 1;
    m.input.humanInputSlots[1][6] = 1;
    step();
    m.input.humanInputSlots[0][4] = 0;
    m.input.humanInputSlots[1][6] = 0;
    addOneAIPlayer();
    step(2);
    m.input.humanInputSlots[1][0] = 1; // seat 1 edits its first letter
    step(40);
    m.input.humanInputSlots[1][0] = 0;
    step(70);
    shoot("menu_joined");

    // A match of four seats: the round of every theme.
    m.input.humanInputSlots[2][4] = 1;
    step();
    m.input.humanInputSlots[2][4] = 0;
    step();
    pressStart();
    step();
    // The arenas are named and played in the order of -l's levels:
    // arena_0_candy, arena_1_pinguine, arena_2_pink, ...
    for (int level = 0; level < 8; ++level) {
        const int theme = m.tables.levelSequence[level];
        const std::string name = "arena_" + std::to_string(level) + "_" + themeName(theme);
        playRound(theme, theme == 3, name.c_str());
        shootEightSeats("eight_seats_" + std::to_string(level) + "_" + themeName(theme));
    }

    // Two rounds played on random keys.
    playRandomRound(1, "played_candy");
    playRandomRound(7, "played_aliens");

    // The apocalypse of theme 1: the blocks fall and the hurry clock rises.
    playRound(1, false, nullptr);
    activeApocalypse();
    for (int i = 0; i < 200 && m.apocalypseActive == 0; ++i)
        step();
    step(40);
    shoot("apocalypse_candy");

    // The end-of-round clock in place over a busy round.
    playRound(1, false, nullptr);
    m.hurryFlag = 1;
    m.roundClockSlide = 0;
    m.roundClock[0] = '2';
    m.roundClock[1] = '4';
    drawArenaFrame();
    shoot("hurry_clock_candy");

    // Theme 6 after time is up: the bomb rain.
    playRound(6, false, nullptr);
    activeApocalypse();
    step(119 + 160);
    shoot("bomb_rain_pink");

    // The draw screen: the end-of-round clock shows "99".
    m.roundClock[0] = '9';
    m.roundClock[1] = '9';
    step();
    settle();
    step(30);
    shoot("draw_screen");

    // A round won by seat 0: the score screen, then the victory screen.
    m.victoryCount[0] = 4;
    m.victoryCount[1] = 2;
    m.victoryCount[2] = 1;
    m.gamePhase = 37;
    step();
    for (int p = 1; p < kSlots; ++p)
        m.playerStatus[p] = 16;
    for (uint8_t& code : m.itemGrid)
        if (code >= 1 && code <= 53) code = 0;
    step(40);
    shoot("round_won"); // the winner cheers while the round runs out
    for (int i = 0; i < 200 && m.gamePhase != 90; ++i)
        step();
    settle();
    step(20);
    shoot("score_screen");
    // The same results on the screens of the two team modes.
    const uint8_t mode = m.matchTeamMode;
    for (uint8_t teams = 1; teams <= 2; ++teams) {
        m.matchTeamMode = teams;
        for (int p = 0; p < kSlots; ++p)
            m.playerTeam[p] = m.tables.teamTables[teams][p];
        drawScoreScreen();
        shoot(teams == 1 ? "score_screen_colour_teams" : "score_screen_sex_teams");
    }
    m.matchTeamMode = mode;
    for (int p = 0; p < kSlots; ++p)
        m.playerTeam[p] = m.tables.teamTables[mode][p];
    step(100);
    m.input.inputChangedFlag = 1;
    step();
    for (int i = 0; i < 5 && m.gamePhase != 86; ++i)
        step();
    step(); // the first victory frame starts the fade
    settle();
    step(7);
    shoot("victory_screen");

    // Back in the menu, the attract sequence plays a recorded demo: a round
    // as it is really played, shot every 500 frames while it lasts (the
    // data file may hold no recordings yet).
    pressESC();
    for (int i = 0; i < 10 && m.screenMode != 83; ++i)
        step();
    m.attractTimer = 1;
    step();
    for (int frame = 1; frame <= 1500 && m.screenMode == 1; ++frame) {
        step();
        if (frame % 500 == 0) {
            char name[32];
            std::snprintf(name, sizeof name, "demo_%d", frame / 500);
            shoot(name);
        }
    }

    std::printf("%d screenshots in %s\n", shots, outputDirectory.c_str());
    return 0;
}
