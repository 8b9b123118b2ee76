// The screens between rounds: the draw screen's two pictures, the victory
// screen's four with the match's winner and runners-up standing on its
// podium, and the score screen with every side's victories marked in its
// slots. The marks are drawn in the user-interface colours 240..255,
// which the score palette holds like every other palette; the newest mark
// of the round's winner flashes.
#include "core/atlas.h"
#include "core/draw_internal.h"
#include "core/frame_composition.h"
#include "core/record.h"
#include "core/screen_layout.h"

#include <cstdio>
#include <cstring>

namespace {

// A gold star, 16 x 16: 'o' outline, 'W' highlight, 'Y' yellow, 'G' gold,
// 'D' dark gold.
constexpr const char* kStar[16] = {
    ".......oo.......", "......oWYo......", "......oYYo......", ".....oWYYGo.....",
    "oooooWYYYGGooooo", "oWYYYYYYYYGGGGDo", ".oWYYYYYYYGGGDo.", "..oYYYYYYGGGDo..",
    "...oYYYYYGGGo...", "...oYYYYGGGGo...", "..oYYYYGGGGGDo..", "..oYYGGooGGGDo..",
    ".oYGGoo..ooGDDo.", ".oGoo......ooDo.", ".oo..........oo.", "................",
};

uint8_t starColour(char c) {
    switch (c) {
    case 'o':
        return 240;
    case 'W':
        return 246;
    case 'Y':
        return 247;
    case 'G':
        return 248;
    case 'D':
        return 249;
    default:
        return 0;
    }
}

void drawStar(int position) {
    const int x = draw::positionColumn(position), y = draw::positionRow(position);
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
            if (const uint8_t c = starColour(kStar[j][i])) draw::plot(x + i, y + j, c);
}

int sideOf(int seat, int mode) {
    if (mode == 0) return seat;
    const int team = m.playerTeam[seat];
    const int sides = mode == 1 ? 4 : 2;
    return team >= 0 && team < sides ? team : -1;
}

template <size_t Sides>
void drawMarks(const std::array<std::array<int, zorvik::kVictorySlots>, Sides>& slots, int mode) {
    int wins[Sides] = {};
    int winnerSide = -1;
    const int seats = m.playerCount < kSlots ? m.playerCount : kSlots;
    for (int seat = 0; seat < seats; ++seat) {
        const int side = sideOf(seat, mode);
        if (side < 0 || side >= static_cast<int>(Sides)) continue;
        wins[side] += m.victoryCount[seat];
        if (4 * seat == m.roundWinner) winnerSide = side;
    }
    const bool flashOff = ((m.scoreTime >> 3) & 1) != 0;
    for (size_t side = 0; side < Sides; ++side) {
        const int count = wins[side] < zorvik::kVictorySlots ? wins[side] : zorvik::kVictorySlots;
        for (int i = 0; i < count; ++i) {
            const bool newest = static_cast<int>(side) == winnerSide && i == count - 1;
            if (newest && flashOff) continue;
            drawStar(slots[side][static_cast<size_t>(i)]);
        }
    }
}

// Each seat's name over its panel on the eight-side screen.
void drawSeatNames() {
    const int seats = m.playerCount < kSlots ? m.playerCount : kSlots;
    for (int seat = 0; seat < seats; ++seat) {
        const int at = m.playerControl[seat];
        if (at < 0 || at > kBotAreaOffset + 7 * kInputSlotBytes) continue;
        char name[4] = {static_cast<char>(m.nameLetters[at]), static_cast<char>(m.nameLetters[at + 1]),
                        static_cast<char>(m.nameLetters[at + 2]), 0};
        drawText(name, zorvik::kScoreNameOrigin8[static_cast<size_t>(seat)], seat >> 1);
    }
}

} // namespace

void drawDrawScreen() {
    draw::stepAnimation(m.drawFrame, 2, 25);
    draw::copyPicture(7 + static_cast<int>(m.drawFrame));
}

void drawScoreScreen() {
    switch (m.matchTeamMode) {
    case 1:
        draw::copyPicture(26);
        drawMarks(zorvik::kScoreSlots4, 1);
        break;
    case 2:
        draw::copyPicture(27);
        drawMarks(zorvik::kScoreSlots2, 2);
        break;
    default:
        draw::copyPicture(9);
        drawMarks(zorvik::kScoreSlots8, 0);
        drawSeatNames();
        break;
    }
}

namespace {

// The winner's line stands on a dark plate at the foot of the screen.
constexpr int kWinnerRow = 189;

// Under the victory title: who won the match, by name, colour team or sex.
void drawMatchWinner() {
    const int seats = m.playerCount < kSlots ? m.playerCount : kSlots;
    int winner = -1;
    for (int seat = 0; seat < seats && winner < 0; ++seat)
        if (m.victoryCount[seat] >= zorvik::kVictorySlots) winner = seat;
    if (winner < 0) return;
    char text[24] = {};
    if (m.matchTeamMode == 1) {
        constexpr const char* kColours[4] = {"white", "green", "red", "blue"};
        std::snprintf(text, sizeof text, "team %s wins !", kColours[(winner >> 1) & 3]);
    } else if (m.matchTeamMode == 2) {
        std::snprintf(text, sizeof text, "%s", (winner & 1) != 0 ? "the girls win !" : "the boys win !");
    } else {
        const int at = m.playerControl[winner];
        if (at < 0 || at > kBotAreaOffset + 7 * kInputSlotBytes) return;
        std::snprintf(text, sizeof text, "%c%c%c wins !", m.nameLetters[at], m.nameLetters[at + 1],
                      m.nameLetters[at + 2]);
    }
    const int width = 8 * static_cast<int>(std::strlen(text));
    const int left = (zorvik::kScreenColumns - width) / 2;
    for (int y = kWinnerRow - 3; y < kWinnerRow + 9; ++y)
        for (int x = left - 6; x < left + width + 5; ++x) {
            const bool edge =
                y == kWinnerRow - 3 || y == kWinnerRow + 8 || x == left - 6 || x == left + width + 4;
            const bool corner =
                (y == kWinnerRow - 3 || y == kWinnerRow + 8) && (x == left - 6 || x == left + width + 4);
            if (!corner) draw::plot(x, y, edge ? 243 : 241);
        }
    drawText(text, zorvik::screenPosition(kWinnerRow, left), 0);
}

} // namespace

namespace {

namespace at = zorvik::atlas;

// The seats on the podium: the match's winner (the first seat with all its
// victories) and then the two seats with the most rounds won, ties in seat
// order; a seat without a round won is not placed. -1 for an empty step.
void podiumPlaces(int places[3]) {
    const int seats = m.playerCount < kSlots ? m.playerCount : kSlots;
    places[0] = places[1] = places[2] = -1;
    for (int seat = 0; seat < seats && places[0] < 0; ++seat)
        if (m.victoryCount[seat] >= zorvik::kVictorySlots) places[0] = seat;
    if (places[0] < 0) return;
    for (int place = 1; place < 3; ++place) {
        int best = -1;
        for (int seat = 0; seat < seats; ++seat) {
            if (seat == places[0] || seat == places[1] || m.victoryCount[seat] <= 0) continue;
            if (best < 0 || m.victoryCount[seat] > m.victoryCount[best]) best = seat;
        }
        places[place] = best;
    }
}

// The victory palette's entry nearest to each arena colour, so that the
// arena's figures can stand on the victory screen.
void nearestVictoryColours(uint8_t map[256]) {
    const uint8_t* from = m.tables.arenaPalette;
    const uint8_t* to = m.tables.victoryPalette;
    for (int c = 0; c < 256; ++c) {
        int best = 0, bestDistance = 1 << 30;
        for (int v = 1; v < 256; ++v) {
            const int dr = from[3 * c] - to[3 * v], dg = from[3 * c + 1] - to[3 * v + 1],
                      db = from[3 * c + 2] - to[3 * v + 2];
            const int distance = 3 * dr * dr + 6 * dg * dg + db * db;
            if (distance < bestDistance) {
                best = v;
                bestDistance = distance;
            }
        }
        map[c] = static_cast<uint8_t>(best);
    }
}

// A seat's figure of the line-up sheet, `scale` times its size, standing
// on (bottom, centre); pose 0 stands, 1 cheers.
void drawPodiumFigure(int seat, int pose, int bottom, int centre, int scale, const uint8_t map[256]) {
    const uint8_t* sheet = picture(at::kLineUpSheet);
    if (sheet == nullptr) return;
    const int source = at::lineUpSource(seat, pose);
    const int left = centre - scale * at::kFigureWidth / 2, top = bottom - scale * at::kFigureHeight;
    for (int j = 0; j < at::kFigureHeight; ++j)
        for (int i = 0; i < at::kFigureWidth; ++i) {
            const uint8_t v = sheet[source + at::kSheetWidth * j + i];
            if (v == 0) continue;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    draw::plot(left + scale * i + dx, top + scale * j + dy, map[v]);
        }
}

// The podium: the winner cheers and jumps on the top step, the runners-up
// stand on theirs.
void drawPodium() {
    int places[3];
    podiumPlaces(places);
    uint8_t map[256];
    nearestVictoryColours(map);
    constexpr int kJump[4] = {0, 6, 9, 5};
    const int frame = static_cast<int>(m.victoryFrame & 3);
    for (int place = 0; place < 3; ++place) {
        if (places[place] < 0) continue;
        const zorvik::PodiumStep& step = zorvik::kPodiumSteps[place];
        const bool winner = place == 0;
        drawPodiumFigure(places[place], winner && frame != 0 ? 1 : 0, step.top - (winner ? kJump[frame] : 0),
                         step.centre, step.scale, map);
    }
}

} // namespace

void drawVictoryScreen() {
    draw::stepAnimation(m.victoryFrame, 4, 5);
    draw::copyPicture(11 + static_cast<int>(m.victoryFrame));
    drawPodium();
    drawMatchWinner();
}
