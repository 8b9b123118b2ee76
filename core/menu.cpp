// The menu between matches: the title picture after start-up, the join
// screen on which human and bot input slots take the eight seats in a
// fixed order, the three-letter name of each seat, the start of a match,
// and the attract sequence that plays a demo when nobody has joined for a
// while.
//
// Seats are numbered in the order they were taken; `playerControl` of a
// seat is the byte offset of its input slot in the input block, and its
// name lives at the same offset of `nameLetters`.
#include "core/menu.h"

#include "core/demo_playback.h"
#include "core/frame_composition.h"
#include "core/match_flow.h"
#include "core/program.h"
#include "core/record.h"
#include "core/sound_ring.h"

#include <cstring>

namespace {

constexpr int kSampleLetterMove = 5;
constexpr int kSampleJoin = 5;
constexpr int kSampleNameDone = 3;
constexpr int kSampleRefused = 14;
constexpr int kSampleStart = 15;

constexpr int kKeyUp = 0, kKeyRight = 1, kKeyLeft = 2, kKeyDown = 3;
constexpr int kKeyLay = 4, kKeyIgnite = 5, kKeyJump = 6;

constexpr int kNameRepeatFrames = 15;
constexpr int kNameComplete = 4;
constexpr uint8_t kFirstLetter = 0x61;  // a
constexpr uint8_t kLastLetter = 0x87;   // blank

// Byte offsets of the sixteen input slots in the order they may join.
constexpr int kJoinOrder[16] = {0, 7, 14, 21, 28, 35, 42, 49, 64, 71, 78, 85, 92, 99, 106, 113};
constexpr const int* kBotSlots = kJoinOrder + 8;

bool isSeatSlot(int offset) {
    for (int seat = 0; seat < m.playerCount && seat < kSlots; ++seat)
        if (m.playerControl[seat] == offset) return true;
    return false;
}

bool seatSlotValid(int seat) {
    const int at = m.playerControl[seat];
    return at >= 0 && at <= kBotAreaOffset + 7 * kInputSlotBytes;
}

// A seat's panel: its name on the first line with "-" under the letter
// being edited on the second, and below them what the seat is to do.
void writeNamePanel(int seat) {
    char* panel = m.panelTexts[seat];
    std::memset(panel, ' ', sizeof m.panelTexts[seat]);
    const uint8_t* name = &m.nameLetters[m.playerControl[seat]];
    std::memcpy(panel + 6, name, 3);
    const int state = m.nameState[seat];
    if (state >= 1 && state <= 3) {
        panel[16 + 5 + state] = '-';
        std::memcpy(panel + 64, "  enter  name   ", 16);
    } else {
        std::memcpy(panel + 64, "     ready      ", 16);
    }
}

void addBotForLonePlayer() {
    // Entry botJoinCounter + 1 of the bot slots; a counter past the end of
    // the table takes the last entry, and an entry the lone seat already
    // holds gives way to the one before it.
    int entry = m.botJoinCounter + 1 <= 7 ? m.botJoinCounter + 1 : 7;
    if (kBotSlots[entry] == m.playerControl[0]) entry -= 1;
    m.playerControl[1] = kBotSlots[entry];
    m.playerCount = 2;
    m.botJoinCounter = static_cast<uint8_t>(m.botJoinCounter + 1);
}

void editName(int seat) {
    m.nameRepeat[seat] -= 1;
    if (m.nameRepeat[seat] > 0) return;
    const uint8_t* keys = inputBlock() + m.playerControl[seat];
    uint8_t& letter = m.nameLetters[m.playerControl[seat] + m.nameState[seat] - 1];
    int& state = m.nameState[seat];
    bool accepted = true;
    if (keys[kKeyDown] == 1) {
        letter = letter - 1 == kFirstLetter - 1 ? kLastLetter : static_cast<uint8_t>(letter - 1);
    } else if (keys[kKeyUp] == 1) {
        letter = letter + 1 == kLastLetter + 1 ? kFirstLetter : static_cast<uint8_t>(letter + 1);
    } else if (keys[kKeyRight] == 1) {
        if (state < 3) {
            state += 1;
            requestSound(kSampleLetterMove, kCentrePan);
        }
    } else if (keys[kKeyLeft] == 1) {
        if (state > 1) {
            state -= 1;
            requestSound(kSampleLetterMove, kCentrePan);
        }
    } else if (keys[kKeyLay] == 1 || keys[kKeyIgnite] == 1 || keys[kKeyJump] == 1) {
        if (state < 3) {
            state += 1;
            requestSound(kSampleLetterMove, kCentrePan);
        } else {
            state = kNameComplete;
            requestSound(kSampleNameDone, kCentrePan);
        }
    } else {
        accepted = false;
    }
    m.nameRepeat[seat] = accepted ? kNameRepeatFrames : 1;
    writeNamePanel(seat);
}

} // namespace

void enterMenu() {
    m.screenSourceFlag = 1;
    m.escPressed = 0;
    m.screenMode = 83;
    m.gamePhase = 3;
    m.matchTeamMode = m.teamModeValue & 3;
    const int mode = m.matchTeamMode < 3 ? m.matchTeamMode : 0;
    for (int p = 0; p < kSlots; ++p) m.playerTeam[p] = m.tables.teamTables[mode][p];
    std::memset(m.replayInput, 0, sizeof m.replayInput);
    std::memset(&m.input, 0, sizeof m.input);
    for (int seat = 0; seat < kSlots; ++seat) {
        std::memcpy(m.panelTexts[seat], m.tables.panelStartText, sizeof m.panelTexts[seat]);
        m.playerControl[seat] = kNoInputSlot;
        // Every seat is empty again (0); a player who joins anew edits the
        // name it kept from the last visit.
        m.nameState[seat] = 0;
        m.nameRepeat[seat] = kNameRepeatFrames;
        m.ridingFlag[seat] = 0;
    }
    m.playerCount = 0;
    m.botJoinCounter = 0;
    m.replayFlag = 0;
}

bool applyStartRules() {
    const bool refused = (m.teamModeValue == 1 && m.playerCount <= 2) || m.playerCount == 0 ||
                         (m.playerCount == 1 && m.botJoinCounter == 1);
    if (refused) {
        requestSound(kSampleRefused, kCentrePan);
        return false;
    }
    // A demo that the attract timer has just started keeps its seats: a
    // bot added to its lone seat would replay a different match.
    if (m.playerCount == 1 && m.replayFlag == 0) addBotForLonePlayer();
    requestSound(kSampleStart, kCentrePan);
    m.screenMode = 1;
    return true;
}

void joinSeats() {
    // A demo started in this frame whose start key was refused keeps the
    // seats of its recording until its match starts next frame.
    if (m.replayFlag != 0) return;
    for (int offset : kJoinOrder) {
        if (m.playerCount >= kSlots) return;
        if (isSeatSlot(offset)) continue;
        const uint8_t* keys = inputBlock() + offset;
        if (keys[kKeyLay] != 1 && keys[kKeyIgnite] != 1 && keys[kKeyJump] != 1) continue;
        const int seat = m.playerCount;
        m.playerControl[seat] = offset;
        m.playerCount += 1;
        requestSound(kSampleJoin, kCentrePan);
        m.nameState[seat] += 1;
        m.nameRepeat[seat] = kNameRepeatFrames;
        writeNamePanel(seat);
    }
}

void editNames() {
    for (int seat = 0; seat < m.playerCount && seat < kSlots; ++seat) {
        if (m.nameState[seat] < 1 || m.nameState[seat] > 3 || !seatSlotValid(seat)) continue;
        editName(seat);
    }
}

void stepTitlePicture() {
    if (m.pictureTime == 0) return;
    // A key cuts the title short, but not during its first 34 frames.
    if (m.input.inputChangedFlag == 1 && m.pictureTime >= 17 && m.pictureTime <= 386) m.pictureTime = 17;
    m.pictureTime -= 1;
    if (m.pictureTime == 16) m.screenSourceFlag = 1;
}

void menuFrame() {
    // Escape belongs to the host while the menu is shown.
    m.escPressed = 0;
    if (m.playerCount == 0) {
        m.attractTimer -= 1;
        if (m.attractTimer <= 0) {
            m.attractTimer = 180;
            startDemo();
        }
    }
    // The start key meets the start rules even in the frame a demo starts.
    // A refused start goes on with the joining below, so a demo started in
    // this frame begins at the top of the next one.
    const bool refused = m.input.startPressed == 1 && !applyStartRules();
    if (!refused && m.screenMode == 1) {
        matchStart();
        gameFrame();
        return;
    }
    joinSeats();
    editNames();
    stepTitlePicture();
    drawMenuFrame();
    if (m.input.inputChangedFlag == 1) m.attractTimer = m.attractDelay;
    fadeStep();
    waitMenuFrame();
}
