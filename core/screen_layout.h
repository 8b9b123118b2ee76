// Where the game writes over the full-screen pictures: the eight player
// panels of the join screen (and of its Christmas version), the band of the
// scrolling welcome text, the victory slots of the three score screens and
// the steps of the victory podium.
// The screen art paints its frames around these rectangles and the frame
// composition draws texts and marks at them, so both read this one header.
// Positions are 320 * row + column, as everywhere in the pictures.
#pragma once

#include <array>

namespace zorvik {

inline constexpr int kScreenColumns = 320;
inline constexpr int kScreenRows = 200;

constexpr int screenPosition(int row, int column) {
    return kScreenColumns * row + column;
}

struct ScreenRect {
    int row, column, height, width;
};

// Join screen: two columns by four rows of panels. Seats 2k and 2k + 1 share
// player colour k and a row (white, green, red, blue from the top); even
// seats sit on the left with figure A, odd seats on the right with figure B.
inline constexpr int kPanelWidth = 158;
inline constexpr int kPanelHeight = 40;
inline constexpr std::array<int, 2> kPanelColumns = {1, 161};
inline constexpr std::array<int, 4> kPanelRows = {20, 63, 106, 149};

inline constexpr ScreenRect panelRect(int seat) {
    return {kPanelRows[seat / 2], kPanelColumns[seat % 2], kPanelHeight, kPanelWidth};
}

// The figure portrait inside a panel, relative to the panel's corner.
inline constexpr ScreenRect kPortraitInPanel = {4, 4, 32, 20};

// A panel's text: lines of 16 glyphs of 8 x 6 pixels, 8 columns per glyph,
// one line every 8 rows; the panel has room for four lines.
inline constexpr int kPanelTextLines = 4;
inline constexpr int kPanelLineChars = 16;
inline constexpr int kPanelLinePitch = 8;
inline constexpr int kPanelTextWidth = 8 * kPanelLineChars;

// Top-left of the first text line of each seat's panel.
inline constexpr std::array<int, 8> kPanelTextOrigin = {
    screenPosition(kPanelRows[0] + 5, kPanelColumns[0] + 26),
    screenPosition(kPanelRows[0] + 5, kPanelColumns[1] + 26),
    screenPosition(kPanelRows[1] + 5, kPanelColumns[0] + 26),
    screenPosition(kPanelRows[1] + 5, kPanelColumns[1] + 26),
    screenPosition(kPanelRows[2] + 5, kPanelColumns[0] + 26),
    screenPosition(kPanelRows[2] + 5, kPanelColumns[1] + 26),
    screenPosition(kPanelRows[3] + 5, kPanelColumns[0] + 26),
    screenPosition(kPanelRows[3] + 5, kPanelColumns[1] + 26),
};

// The scrolling welcome text: one line of glyphs in a dark band at the
// bottom of the join screen; text is clipped to the band's columns.
inline constexpr ScreenRect kWelcomeBand = {190, 0, 10, 320};
inline constexpr int kWelcomeTextOrigin = screenPosition(192, 0);

// Score screens: five victory slots per side, each a 16 x 16 hole whose
// top-left is given; the marks are drawn into the holes.
inline constexpr int kVictorySlots = 5;
inline constexpr int kSlotSize = 16;

// Eight sides (team mode 0): the join screen's grid of panels, side k in
// the place of seat k; the slots run along the lower part of the panel and
// the side's name (three glyphs) stands above them.
inline constexpr int kScoreSlotPitch = 24;

inline constexpr std::array<std::array<int, kVictorySlots>, 8> makeScoreSlots8() {
    std::array<std::array<int, kVictorySlots>, 8> slots{};
    for (int side = 0; side < 8; ++side)
        for (int i = 0; i < kVictorySlots; ++i)
            slots[side][i] =
                screenPosition(kPanelRows[side / 2] + 18, kPanelColumns[side % 2] + 34 + kScoreSlotPitch * i);
    return slots;
}
inline constexpr auto kScoreSlots8 = makeScoreSlots8();

inline constexpr std::array<int, 8> makeScoreNames8() {
    std::array<int, 8> names{};
    for (int side = 0; side < 8; ++side)
        names[side] = screenPosition(kPanelRows[side / 2] + 6, kPanelColumns[side % 2] + 34);
    return names;
}
inline constexpr auto kScoreNameOrigin8 = makeScoreNames8();

// Four sides (team mode 1, one per colour): two by two big panels, colour k
// at column k % 2, row k / 2.
inline constexpr int kTeamPanelWidth = 158;
inline constexpr int kTeamPanelHeight = 84;
inline constexpr std::array<int, 2> kTeamPanelRows = {20, 107};

inline constexpr std::array<std::array<int, kVictorySlots>, 4> makeScoreSlots4() {
    std::array<std::array<int, kVictorySlots>, 4> slots{};
    for (int side = 0; side < 4; ++side)
        for (int i = 0; i < kVictorySlots; ++i)
            slots[side][i] = screenPosition(kTeamPanelRows[side / 2] + 60,
                                            kPanelColumns[side % 2] + 23 + kScoreSlotPitch * i);
    return slots;
}
inline constexpr auto kScoreSlots4 = makeScoreSlots4();

// Two sides (team mode 2): figure A's team on the left, figure B's on the
// right, each a tall panel with its slots near the bottom.
inline constexpr int kSexPanelHeight = 171;
inline constexpr int kSexPanelRow = 20;

inline constexpr std::array<std::array<int, kVictorySlots>, 2> makeScoreSlots2() {
    std::array<std::array<int, kVictorySlots>, 2> slots{};
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < kVictorySlots; ++i)
            slots[side][i] =
                screenPosition(kSexPanelRow + 143, kPanelColumns[side] + 23 + kScoreSlotPitch * i);
    return slots;
}
inline constexpr auto kScoreSlots2 = makeScoreSlots2();

// The victory podium: the tops of its three steps (first, second, third)
// and the column their middles stand on. The victory pictures paint the
// steps empty; the frame composition stands each place's own figure on its
// step, the winner three times and the others twice their arena size.
struct PodiumStep {
    int top, centre, scale;
};
inline constexpr std::array<PodiumStep, 3> kPodiumSteps = {{{152, 160, 3}, {168, 109, 2}, {174, 211, 2}}};

} // namespace zorvik
