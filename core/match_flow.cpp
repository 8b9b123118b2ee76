// The match flow: from the cold start to the menu, from the menu into a
// match of rounds, the end-of-round and end-of-match screens, and back.
// Each call of an entry here is one displayed frame; which screen a frame
// shows is decided by `screenMode` and `gamePhase` alone, so the frame step
// needs no other memory of where it stopped.
#include "core/match_flow.h"

#include "core/arena_setup.h"
#include "core/demo_playback.h"
#include "core/frame_composition.h"
#include "core/game_frame.h"
#include "core/loader.h"
#include "core/menu.h"
#include "core/program.h"
#include "core/record.h"

namespace {

constexpr uint8_t kRunning = 3;
constexpr uint8_t kDraw = 68;
constexpr uint8_t kScore = 90;
constexpr uint8_t kNextRound = 37;
constexpr uint8_t kVictory = 86;
constexpr uint8_t kLeave = 77;
constexpr int kWinsForMatch = 5;

bool roundClockIs(char tens, char units) { return m.roundClock[0] == tens && m.roundClock[1] == units; }

void copyTeamTable() {
    const int mode = m.matchTeamMode < 3 ? m.matchTeamMode : 0;
    for (int p = 0; p < kSlots; ++p) m.playerTeam[p] = m.tables.teamTables[mode][p];
}

// The draw, score and victory screens: a fade out on the first frame, then
// the timer runs to the next phase, which a key reaches early once the
// timer is at its threshold.
void screenTimer(uint32_t& timer, uint32_t start, uint32_t threshold, uint8_t next) {
    if (timer == start) m.screenSourceFlag = 1;
    if (timer > 0) timer -= 1;
    if (timer == 0) m.gamePhase = next;
    if (timer <= threshold && m.input.inputChangedFlag == 1) m.gamePhase = next;
}

void drawScreenFrame() {
    drawDrawScreen();
    screenTimer(m.drawTime, 500, roundClockIs('9', '9') ? 400 : 450, kNextRound);
}

void scoreScreenFrame() {
    drawScoreScreen();
    screenTimer(m.scoreTime, 1200, 1110, kNextRound);
}

void victoryScreenFrame() {
    drawVictoryScreen();
    screenTimer(m.victoryTime, 1200, 1140, kLeave);
}

void runningFrame() {
    if (!arenaRulesFrame()) {
        drawArenaFrame();  // paused: the frozen arena under the pause sign
        return;
    }
    if (m.gamePhase == kScore) {
        scoreScreenFrame();
        return;
    }
    if (m.replayFlag == 2) readDemoInput();
    if (m.gamePhase == kRunning) drawArenaFrame();
}

void nextRoundFrame() {
    for (int p = 0; p < kSlots; ++p) {
        if (m.victoryCount[p] >= kWinsForMatch) {
            m.gamePhase = kVictory;
            return;
        }
    }
    roundStart();
}

bool alive(int p) { return m.playerStatus[p] == 1; }

// The sides still in the round: consecutive alive seats of one team count
// once. A single seat counts every living slot, monsters included.
int sidesAlive() {
    int sides = 0;
    if (m.playerCount == 1) {
        for (int p = 0; p < kSlots; ++p) sides += alive(p) ? 1 : 0;
        return sides;
    }
    int lastTeam = 0;
    for (int p = 0; p < m.playerCount && p < kSlots; ++p) {
        if (!alive(p)) continue;
        if (sides == 0 || m.playerTeam[p] != lastTeam) sides += 1;
        lastTeam = m.playerTeam[p];
    }
    return sides;
}

bool flamesOrBombsLeft() {
    for (uint8_t code : m.itemGrid)
        if (code >= 1 && code <= 53) return true;
    return false;
}

void declareDraw() { m.gamePhase = m.playerCount == 1 ? kLeave : kDraw; }

void declareWinner() {
    if (m.playerCount == 1) {
        m.gamePhase = kNextRound;  // a single seat's victories are not counted
        return;
    }
    m.gamePhase = kScore;
    int winningTeam = 0;
    for (int p = 0; p < m.playerCount && p < kSlots; ++p)
        if (alive(p)) winningTeam = m.playerTeam[p];
    int winner = -1;
    for (int p = 0; p < m.playerCount && p < kSlots; ++p) {
        if (m.playerTeam[p] != winningTeam) continue;
        if (winner < 0) {
            winner = p;
            m.victoryCount[p] += 1;
            m.roundWinner = 4 * p;
        } else if (m.teamModeValue == 4) {
            m.victoryCount[p] += 1;  // humans against bots: the whole side scores
        }
    }
}

} // namespace

void coldStart() {
    m.attractTimer = m.attractDelay;
    loadAllPictures();
    if (m.executionFinished) return;
    uploadPalette();
    enterMenu();
    menuFrame();
}

void mainLoopTop() {
    if (m.screenMode == 1) {
        matchStart();
        gameFrame();
        return;
    }
    menuFrame();
}

void matchStart() {
    m.pauseFlag = 0;
    m.monsterSlots = kSlots - m.playerCount;
    m.playerSlotLimit = 4 * m.playerCount;
    for (int& wins : m.victoryCount) wins = 0;
    roundStart();
}

void roundStart() {
    m.allDeadCountdown = 100;
    m.roundEndCountdown = 100;
    m.backgroundFrame = 0;
    m.drawTime = 500;
    m.scoreTime = 1200;
    m.victoryTime = 1200;

    m.screenSourceFlag = 1;
    m.gamePhase = kRunning;
    m.escPressed = 0;

    m.roundClock[0] = '3';
    m.roundClock[1] = '0';
    m.roundClockSubTicks = 60;
    m.hurryFlag = 0;
    m.roundClockSlide = 16000;
    m.clockSubTicks = 59;
    m.apocalypseActive = 0;
    m.noBonusTimer = 0;
    m.bombRainLevel = 0;

    m.bombsBlocked = m.playerCount == 1 ? 0 : 120;
    m.matchTeamMode = m.teamModeValue & 3;

    if (m.chosenLevel < 0 || m.chosenLevel > 7) m.chosenLevel = 0;
    m.themeNumber = m.tables.levelSequence[m.chosenLevel];
    m.chosenLevel += 1;
    if (m.tables.levelSequence[m.chosenLevel] == 'B') m.chosenLevel = 0;

    if (m.replayFlag == 2) {
        m.matchTeamMode = 0;
        m.frameCounter = demoFrameCounter();
        m.themeNumber = demoTheme();
    }
    copyTeamTable();
    setUpRoundArena();
}

void gameFrame() {
    if (m.screenMode != 1) {
        mainLoopTop();  // nothing left to play: the menu
        return;
    }
    switch (m.gamePhase) {
    case kDraw: drawScreenFrame(); break;
    case kRunning: runningFrame(); break;
    case kScore: scoreScreenFrame(); break;
    case kVictory: victoryScreenFrame(); break;
    case kNextRound: nextRoundFrame(); break;
    case kLeave:
        enterMenu();
        menuFrame();
        return;
    default: break;
    }
    if (m.gamePhase != kLeave && m.gamePhase != kNextRound && m.escPressed == 1) m.gamePhase = kLeave;
    fadeStep();
    waitGameFrame();
}

void roundEndCheck() {
    if (roundClockIs('9', '9')) {
        declareDraw();
        return;
    }
    bool anyoneAlive = false;
    for (int p = 0; p < m.playerCount && p < kSlots; ++p) anyoneAlive |= alive(p);
    if (!anyoneAlive && m.allDeadCountdown > 0) {
        m.allDeadCountdown -= 1;
        if (m.allDeadCountdown == 0) {
            declareDraw();
            return;
        }
    }
    if (sidesAlive() != 1) return;
    if (m.roundEndCountdown == 100) m.roundEndCountdown = 99;  // about to win
    // The winner is declared once no bomb or flame is left (a bomb still to
    // explode may yet take the survivor with it), and in theme 5 once the
    // apocalypse has done its work.
    if (flamesOrBombsLeft()) return;
    if (m.themeNumber == 5 && m.apocalypseActive == 1) return;
    if (m.roundEndCountdown > 0) m.roundEndCountdown -= 1;
    if (m.roundEndCountdown == 0) declareWinner();
}
