// The query and command functions over the record.
//
// Three functions keep a memory between calls: isGameUnPaused (the pause
// state at the previous call), playerGotDisease (the count of sick living
// players at the previous call) and isXmasPeriod (the date, read once).
// The date is the one reading of the outside world here; the frame step
// never calls these functions, so the core stays deterministic.
#include "core/ZorvikHelper.h"

#include "common/logger.h"
#include "core/record.h"

#include <ctime>

namespace {

int gotDiseaseCount = 0;
bool unpausedInitialised = false;
bool wasPaused = false;
// -1 means not yet worked out; 0 and 1 are the remembered no and yes.
int xmasAnswer = -1;
int forcedMonth = 0;  // 1..12 when a test fixes the date
int forcedDay = 0;

// Distance in pixels from the cell's centre, from -7 to 8. A slot at x = 16c + 4 gives (7 & 15) -
// 7 = 0; offsetY reaches 0 at y = 16r - 7 in the same way.
int offsetX(int p) { return static_cast<int>((m.playerPixelX[p] + 3u) & 15u) - 7; }
int offsetY(int p) { return static_cast<int>((m.playerPixelY[p] + 14u) & 15u) - 7; }
int diseaseKind(int p) { return m.diseaseState[p].kind; }

} // namespace

// The date set by setQueryDate stays, so a test can set a date first and then call this to have it
// read.
void resetQueryMemories() {
    gotDiseaseCount = 0;
    unpausedInitialised = false;
    wasPaused = false;
    xmasAnswer = -1;
}

void setQueryDate(int month, int day) {
    forcedMonth = month;
    forcedDay = day;
}

// Presses key 5 of the bot slot numbered by the current player count. zorvik_reset_special_keys
// clears that key after each frame step, so one call lasts for one step. With all slots taken no
// key is pressed, yet the counter and the change flag still move.
void addOneAIPlayer() {
    const int n = m.playerCount;
    if (n >= 0 && n < kSlots) m.input.botInputSlots[n][5] = 1;
    m.botJoinCounter = static_cast<uint8_t>(m.botJoinCounter + 1);
    m.input.inputChangedFlag = 1;
}

// Starts from bot slot 0 whatever the player count, and leaves botJoinCounter alone.
void addXAIPlayers(int count) {
    for (int k = 0; k < count && k < kSlots; ++k) m.input.botInputSlots[k][5] = 1;
    m.input.inputChangedFlag = 1;
}

void pressStart() {
    m.input.startPressed = 1;
    m.input.inputChangedFlag = 1;
}

void pressESC() { m.escPressed = 1; }

// A replay is not paused: the button acts as ESC there. Otherwise it toggles, and any nonzero
// pauseFlag returns to 0.
void pauseGameButton() {
    if (m.replayFlag != 0)
        m.escPressed = 1;
    else
        m.pauseFlag = m.pauseFlag == 0 ? 4 : 0;
}

void chooseLevel(int levelNumber) { m.chosenLevel = levelNumber; }
void setNoMonsterMode(int on) { m.noMonsterMode = static_cast<uint8_t>(on); }
void setFrameNumber(int frame) { m.frameCounter = frame; }
void setTeamMode(int mode) { m.teamModeValue = static_cast<uint8_t>(mode); }
void setAutofire(int on) { m.autofireFlag = static_cast<uint8_t>(on); }
void activeApocalypse() { m.apocalypseTimer = 2; }

void setDisease(int p, int kind, int frames) {
    m.diseaseState[p].kind = static_cast<int16_t>(kind);
    m.diseaseState[p].framesLeft = static_cast<int16_t>(frames);
}

// Bots are skipped. Lives add up over repeated calls, while the other values are simply set again.
void activeCheatMode() {
    log_info("activeCheatMode\n");
    for (int i = 0; i < kSlots && i < m.playerCount; ++i) {
        if (isAIActiveForPlayer(i)) continue;
        m.extraLives[i] += 1;
        m.playerBombStats[i].bombsAvailable = 3;
        m.playerBombStats[i].remoteFlag = 1;
        m.hasPushFlag[i] = 1;
        m.ridingFlag[i] = 1;
        m.hasTriBombFlag[i] = 1;
        m.invincibilityTimer[i] = 600;
        // Odd slots also get the speed disease for 1000 frames.
        if (i & 1) setDisease(i, 1, 1000);
    }
    m.noMonsterMode = 1;
}

bool isAlive(int p) { return m.playerStatus[p] == 1; }
bool isDead(int p) { return m.playerStatus[p] == 16; }
// The life in play counts as one, so extraLives 2 gives 3. Any status other than 1 gives 0, even
// with extra lives left.
int nbLives(int p) { return isAlive(p) ? static_cast<int>(m.extraLives[p]) + 1 : 0; }
bool isAIActiveForPlayer(int p) { return m.playerControl[p] >= 64 && m.playerControl[p] <= 128; }
// Seven control codes share one input device: 15 / 7 gives 2. The no-input code is tested first
// because the division would turn it into an ordinary number.
int getInputForPlayer(int p) { return m.playerControl[p] == kNoInputSlot ? -1 : m.playerControl[p] / 7; }
bool hasPush(int p) { return m.hasPushFlag[p] == 1; }
bool hasRollers(int p) { return m.hasRollersFlag[p] == 1; }
bool hasTriBomb(int p) { return m.hasTriBombFlag[p] == 1; }
bool hasRemote(int p) { return m.playerBombStats[p].remoteFlag != 0; }
int invincibility(int p) { return static_cast<int>(m.invincibilityTimer[p]); }

int nbBombsLeft(int p) {
    if (m.bombsBlocked != 0 || hasConstipationDisease(p) || isAboutToWin()) return 0;
    return static_cast<int>(m.playerBombStats[p].bombsAvailable);
}

// The disease only masks the stored flame size, which counts again once the disease ends.
int flameSize(int p) {
    return hasSmallBombDisease(p) ? 1 : static_cast<int>(m.playerBombStats[p].flameSize);
}

// The added 3 and 14 move the cell border so that a centred slot lands mid-cell: x = 36 gives 39
// >> 4 = 2.
int xPlayer(int p) { return (m.playerPixelX[p] + 3) >> 4; }
int yPlayer(int p) { return (m.playerPixelY[p] + 14) >> 4; }
// Rows are 19 cells wide: column 2, row 3 is cell 59.
int cellPlayer(int p) { return yPlayer(p) * 19 + xPlayer(p); }
bool hasAnyDisease(int p) { return diseaseKind(p) != 0; }
bool hasSpeedDisease(int p) { return diseaseKind(p) == 1; }
bool hasSlowDisease(int p) { return diseaseKind(p) == 2; }
bool hasDiarrheaDisease(int p) { return diseaseKind(p) == 3; }
bool hasInvertedDisease(int p) { return diseaseKind(p) == 4; }
bool hasConstipationDisease(int p) { return diseaseKind(p) == 5; }
bool hasSmallBombDisease(int p) { return diseaseKind(p) == 6; }

// The slow disease moves less than one pixel per frame, which an int cannot hold, hence 0. Use
// framesToCrossACell for its real pace.
int pixelsPerFrame(int p) {
    const bool rollers = hasRollers(p);
    if (hasSlowDisease(p)) return 0;
    if (hasSpeedDisease(p)) return rollers ? 8 : 4;
    return rollers ? 2 : 1;
}

int framesToCrossACell(int p) {
    const bool rollers = hasRollers(p);
    if (hasSlowDisease(p)) return rollers ? 32 : 64;
    if (hasSpeedDisease(p)) return rollers ? 2 : 4;
    return rollers ? 8 : 16;
}

bool isInMiddleOfCell(int p) {
    const int dx = offsetX(p);
    const int dy = offsetY(p);
    if (hasSlowDisease(p)) return dx == 0 && dy == 0;
    const bool rollers = hasRollers(p);
    const bool speed = hasSpeedDisease(p);
    // The tolerance is half a step, since a fast player can jump over the exact centre: 8 pixels
    // per frame allows 4 either side, 1 pixel allows none.
    const int t = rollers ? (speed ? 4 : 1) : (speed ? 2 : 0);
    return -t <= dx && dx <= t && -t <= dy && dy <= t;
}

// Team wins are kept in one member's slot. For player 3, mode 1 reads slot 2 (pairs) and mode 2
// reads slot 1 (odd against even).
int victories(int p) {
    switch (m.teamModeValue) {
    case 0:
    case 4: return m.victoryCount[p];
    case 1: return m.victoryCount[p & ~1];
    case 2: return m.victoryCount[p % 2];
    default: return 0;
    }
}

bool bonusPlayerWouldLike(int p, int kind) {
    switch (kind) {
    case 0:
    case 3:
    case 9:
    case 10: return false;
    case 6: return !hasRemote(p);
    case 7: return m.hasPushFlag[p] != 1;
    case 8: return m.hasRollersFlag[p] != 1;
    case 12: return m.ridingFlag[p] != 1;
    default: return true;
    }
}

// Looks up the script entry just before the current one, wrapping from 0 to 15: position 9 gives
// entry 1, position 2 gives entry 15. The result is the neighbouring cell in that direction, or 0
// for any other entry.
int dangerousCellForMonster(int slot) {
    int i = static_cast<int>(m.monsterScriptPos[slot] >> 2) - 1;
    if (i < 0) i = 15;
    const int cell = cellPlayer(slot);
    switch (m.tables.monsterScript[i & 15]) {
    case 0: return cell + 19;
    case 8: return cell + 1;
    case 16: return cell - 1;
    case 24: return cell - 19;
    default: return 0;
    }
}

bool tracesDecisions(int p) { return debugTracesPlayer(p) && (traceMask & 512) != 0; }

// Players of one team share a bit, team 2 giving 4. Slots beyond the players all share 256.
int teamMask(int p) { return p < m.playerCount ? 1 << (m.playerTeam[p] & 31) : 256; }

int numberOfPlayers() { return m.playerCount; }
bool replay() { return m.replayFlag != 0; }
int level() { return (m.replayFlag != 0 || m.screenMode == 83) ? -1 : m.chosenLevel; }
bool inTheMenu() { return m.screenMode == 83; }
bool isGameActive() { return m.screenMode == 1 && m.gamePhase == 3; }
bool isAboutToWin() { return isGameActive() && m.roundEndCountdown < 100; }
bool isDrawGame() { return m.gamePhase == 68; }
bool won() { return m.gamePhase == 90; }
// Only the low 14 bits are compared. The 2 written by activeApocalypse already satisfies this
// during an active game.
bool isApocalypseSoon() { return isGameActive() && (m.apocalypseTimer & 0x3FFF) <= 2; }
bool isInTheApocalypse() { return m.apocalypseActive == 1; }
int teamMode() { return m.teamModeValue; }
bool autofire() { return m.autofireFlag == 1; }
bool isGamePaused() { return m.pauseFlag != 0 && m.screenMode == 1 && m.gamePhase == 3; }

// True once per resume, at the first call after the pause ends. Each call overwrites the memory,
// so a second caller in the same frame would get false. The very first call only records the
// state.
bool isGameUnPaused() {
    const bool paused = isGamePaused();
    if (!unpausedInitialised) {
        unpausedInitialised = true;
        wasPaused = paused;
    }
    const bool result = wasPaused && !paused;
    wasPaused = paused;
    return result;
}

// Compares totals, not players: going from 1 to 2 gives true, but one cure and one new infection
// between calls give false.
bool playerGotDisease() {
    int count = 0;
    for (int p = 0; p < m.playerCount && p < kSlots; ++p)
        if (m.playerStatus[p] == 1 && diseaseKind(p) != 0) count += 1;
    const bool result = count > gotDiseaseCount;
    gotDiseaseCount = count;
    return result;
}

bool someHumanPlayersAlive() {
    for (int p = 0; p < m.playerCount && p < kSlots; ++p)
        if (!isAIActiveForPlayer(p) && m.playerStatus[p] == 1) return true;
    return false;
}

// Unlike someHumanPlayersAlive, this also counts humans whose status is neither 1 nor 16, such as
// those still dying.
bool someHumanPlayersNotDead() {
    for (int p = 0; p < m.playerCount && p < kSlots; ++p)
        if (!isAIActiveForPlayer(p) && m.playerStatus[p] != 16) return true;
    return false;
}

// Accepts a trade of one life each when it finishes the enemies and leaves the own team standing.
// Invincibility counts as an extra life: own 2 against enemy 1 is true, but an invincible last
// enemy counts 2 and makes it false.
bool isSuicideOK(int p) {
    const int mask = teamMask(p);
    int own = 0, enemy = 0;
    for (int i = 0; i < m.playerCount && i < kSlots; ++i) {
        const int value = nbLives(i) + (m.invincibilityTimer[i] != 0 ? 1 : 0);
        if (teamMask(i) == mask)
            own += value;
        else
            enemy += value;
    }
    return own > 1 && enemy == 1;
}

bool isXmasPeriod() {
    // The answer is kept until resetQueryMemories, so a run that passes midnight does not change
    // it.
    if (xmasAnswer < 0) {
        int month = forcedMonth, day = forcedDay;
        if (month == 0) {
            const time_t now = time(nullptr);
            struct tm local {};
            localtime_r(&now, &local);
            // tm_mon counts from 0, so December is 11 before the addition.
            month = local.tm_mon + 1;
            day = local.tm_mday;
        }
        xmasAnswer = (month == 12 && day >= 20 && day <= 31) ? 1 : 0;
    }
    return xmasAnswer == 1;
}
