// Where every picture of the arena lies: the sheets, the boxes inside them,
// and where on the 320 x 200 screen the arena and its figures stand.
//
// The art generator draws each picture at the position given here and the
// core's frame composition reads it from the same position, so this header is
// the one place both agree on. A position is 320 * row + column in a sheet.
//
//  item  sheet            contents (rows)
//  ----  ---------------  ------------------------------------------------------
//    4   sprite sheet     16 x 16 blocks, index 0 transparent:
//                           row   0  bombs (codes 1..4) cols 0..63, kangaroo egg
//                                    (193) col 64, burning bonus (194..200)
//                                    cols 80..191
//                           rows 16..127  flames: band b (0..6) in row 16 + 16b,
//                                    phase k (0..6) at col 16k
//                           row  16  col 112: the leap shadow (source 0x1470)
//                           rows 16..127  bonus kinds 1..7: kind k in row 16k,
//                                    phase j (0..9) at col 128 + 16j
//                           rows 128..159  kinds 8..11: (128, 0) (128, 160)
//                                    (144, 0) (144, 160), phase j at + 16j
//                           rows 165..170  font, glyph n at col 8n, 8 x 6
//                           rows 172..191  large pictures 12 x 20, "?" at
//                                    (172, 256), "-" at (167, 304)
//   25   tile sheet       rows 0..63 pause sign, 4 pictures of 46 x 64 at
//                         cols 0, 48, 96, 144; rows 64..191 bricks: theme t in
//                         row 64 + 16(t - 1), brick code c (2..11) at col
//                         16(c - 2); opaque except themes 2 and 4 (masked)
//   38 41 42 40  players  white, green, red, blue: 16 x 24 frames, figure s
//                         (seat & 1) in rows 96s..96s + 95 (see below)
//   39   riding layer     16 x 8 kangaroo pictures at row 0, col 16(2d + f)
//   10   monsters         themes 1, 2, 3, 5: 16 x 20 frames, 40 rows each;
//                         snowflakes 8 x 8 at row 160
//   24   monsters, clock  themes 4, 6, 7, 8 (40 rows each); round clock digits
//                         8 x 8 at row 168, digit n at col 8n, colon at col 80;
//                         jungle leaves and butterfly from row 176
//   52   theme layers     end-of-round clock digits 16 x 20 at row 0, col 16n;
//                         goal nets 20 x 64 at (32, 0) and (32, 32); saucers
//                         32 x 16 at row 112, col 32f (f = 0..3); "hurry up!"
//                         banner at (140, 0)
//   36   puzzle layer     left/right puzzle borders 8 x 200 at cols 0 and 312;
//                         player signs 32 x 32 at row 0, cols 32, 80, 128
//    3   heads            every seat's head 16 x 13 at col 16 * seat: row 0
//                         normal, row 16 sick
//    6   line-up          every seat standing (row 0) and cheering (row 24)
//   54   football         16 x 16 rolling ball, phase f at (0, 16f); flags
//                         8 x 16 at (16, 8f)
//
// Backgrounds (320 x 200, opaque): Candy 0 1 2, Pinguine 17 16 15, Board 20,
// Jungle 23, Sky 21 22, Pink 35, Aliens 43, Soccer 53. They carry the walls
// (codes 1 and 66) and the floor; bricks are tiles drawn over them.
#pragma once

namespace zorvik::atlas {

inline constexpr int kSheetWidth = 320;

constexpr int at(int row, int column) {
    return kSheetWidth * row + column;
}

// ---------------------------------------------------------------- the screen

// Cell (c, r) covers screen x 8 + 16c .. + 15 and y 16r - 8 .. + 15: the top
// border row is half hidden, every interior cell fully visible.
inline constexpr int kCellSize = 16;
inline constexpr int kArenaLeft = 8;
inline constexpr int kArenaTop = -8;
constexpr int cellScreenX(int column) {
    return kArenaLeft + kCellSize * column;
}
constexpr int cellScreenY(int row) {
    return kArenaTop + kCellSize * row;
}
// Destination of a tile or a 16 x 16 sprite in cell (c, r), r >= 1.
constexpr int cellDestination(int column, int row) {
    return at(cellScreenY(row), cellScreenX(column));
}

// A slot at pixel (x, y) stands centred on its cell when x = 16c + 4 and
// y = 16r - 7. A figure W = 16 wide and H tall whose feet stand on the cell's
// bottom edge has its top-left corner at (x + 4, y + 15 - H); an airborne
// rider is drawn jumpHeight rows higher.
constexpr int slotCentreX(int column) {
    return 16 * column + 4;
}
constexpr int slotCentreY(int row) {
    return 16 * row - 7;
}
constexpr int figureLeft(int x) {
    return x + 4;
}
constexpr int figureTop(int y, int height) {
    return y + 15 - height;
}

// ------------------------------------------------------------ the sprite sheet

inline constexpr int kSpriteSheet = 4;
inline constexpr int kBlock = 16;

inline constexpr int kBombSource = at(0, 0);          // + 16 * (code - 1), codes 1..4
inline constexpr int kEggSource = at(0, 64);          // code 193
inline constexpr int kBurningBonusSource = at(0, 80); // + 16 * (code - 194), codes 194..200
inline constexpr int kFlameBands = 7;
inline constexpr int kFlamePhases = 7;
constexpr int flameSource(int band, int phase) {
    return at(16 + 16 * band, 16 * phase);
}
constexpr int bonusSource(int kind, int phase) {
    return kind <= 7 ? at(16 * kind, 128 + 16 * phase)
                     : at(128 + 16 * ((kind - 8) / 2), 160 * ((kind - 8) % 2) + 16 * phase);
}

// The source of the 16 x 16 sprite that shows itemGrid code `code`, or -1.
constexpr int itemSpriteSource(int code) {
    if (code >= 1 && code <= 4) return kBombSource + 16 * (code - 1);
    if (code >= 5 && code <= 53) return flameSource((code - 5) / 7, (code - 5) % 7);
    if (code >= 54 && code <= 163) return bonusSource((code - 54) / 10 + 1, (code - 54) % 10);
    if (code == 193) return kEggSource;
    if (code >= 194 && code <= 200) return kBurningBonusSource + 16 * (code - 194);
    return -1;
}

// Source 0x1470 is the leap shadow: a dark ellipse that the second sprite pass
// draws under a leaping rider. Its routine writes the block's nonzero pixels
// only where (destination column + destination row) is even, so the floor
// shows through it.
inline constexpr int kLeapShadowSource = 0x1470;
static_assert(kLeapShadowSource == at(16, 112));

// Sources from 0xD700 (row 172) on are large pictures, 12 x 20, drawn with
// their top-left corner at destination - 1278 (4 rows up, 2 columns right):
// the lit bomb of the bomb rain, four phases at cols 0, 16, 32, 48.
inline constexpr int kLargePictureFirst = 0xD700;
inline constexpr int kLargeOffset = -1278;
inline constexpr int kLargeWidth = 12;
inline constexpr int kLargeHeight = 20;
constexpr int rainBombSource(int phase) {
    return at(172, 16 * phase);
}
static_assert(kLargePictureFirst == at(172, 0));

// The font: glyph n (8 x 6) at rows 165..170, columns 8n. Its pixels are 240
// (shadow), 245 (lower face) and 246 (upper face), mapped by glyphColours.
inline constexpr int kFontRow = 165;
inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 6;
constexpr int glyphSource(int n) {
    return at(kFontRow, kGlyphWidth * n);
}
inline constexpr int kQuestionSource = at(172, 256);
inline constexpr int kMinusSource = at(167, 304);
// Glyph number of a character, or -1 for an empty cell.
constexpr int glyphNumber(int ch) {
    if (ch >= 'a' && ch <= 'z') return ch - 'a';
    if (ch >= '0' && ch <= '9') return 26 + ch - '0';
    if (ch == '!') return 36;
    if (ch == '.') return 37;
    if (ch == ':') return 39;
    if (ch >= 0x7B && ch <= 0x86) return 26 + ch - 0x7B;
    return -1;
}

// -------------------------------------------------------------- the tile sheet

inline constexpr int kTileSheet = 25;
inline constexpr int kPauseRow = 0;
inline constexpr int kPauseColumns[4] = {0, 48, 96, 144};
inline constexpr int kPauseWidth = 46;
inline constexpr int kPauseHeight = 64;
inline constexpr int kPauseDestination = at(75, 144);
// Brick codes 2 (brick), 3..10 (burning away), 11 (falling block).
constexpr int brickTileSource(int theme, int code) {
    return at(64 + 16 * (theme - 1), 16 * (code - 2));
}
// In themes 2 and 4 the brick tiles are masked: index 0 shows the floor.
constexpr bool bricksMasked(int theme) {
    return theme == 2 || theme == 4;
}

// ------------------------------------------------------------------- players

// Seats 2k and 2k + 1 wear colour k (white, green, red, blue); even seats
// are the boy, odd seats the girl.
inline constexpr int kPlayerSheets[4] = {38, 41, 42, 40};
inline constexpr int kFigureWidth = 16;
inline constexpr int kFigureHeight = 24;
constexpr int playerSheet(int seat) {
    return kPlayerSheets[(seat >> 1) & 3];
}

// Looks: normal, sick (the disease blink) and flash (the invincibility blink:
// the figure lit up in pale gold).
inline constexpr int kLookNormal = 0;
inline constexpr int kLookSick = 1;
inline constexpr int kLookFlash = 2;

// d = (moveDirection & 127) / 8: 0 down, 1 right, 2 left, 3 up.
// Walk frames 0..3 loop; frame 0 is also the standing pose.
constexpr int playerFrameBase(int seat) {
    return at(96 * (seat & 1), 0);
}
constexpr int playerWalkSource(int seat, int look, int direction, int frame) {
    return playerFrameBase(seat) + at(24 * look, 16 * (4 * direction + frame));
}
// Riding: the figure sits higher, its lower rows left to the kangaroo.
constexpr int playerRideSource(int seat, int look, int direction) {
    return playerFrameBase(seat) + at(24 * look, 16 * (16 + direction));
}
// Jumping on the kangaroo: arms up.
constexpr int playerJumpSource(int seat, int look, int direction) {
    return playerFrameBase(seat) + at(72, 16 * (4 * look + direction));
}
// Dying: one picture per playerStatus 0, 2, .., 14.
constexpr int playerDyingSource(int seat, int status) {
    return playerFrameBase(seat) + at(72, 16 * (12 + status / 2));
}

// The riding layer: item 39, a 16 x 8 kangaroo per direction d and hop phase
// f (0 on the ground, 1 in the air), top-left at (x + 4, y + 8 - jumpHeight).
inline constexpr int kRidingSheet = 39;
inline constexpr int kRidingWidth = 16;
inline constexpr int kRidingHeight = 8;
constexpr int ridingSource(int direction, int phase) {
    return at(0, 16 * (2 * direction + phase));
}
inline constexpr int kRidingTopFromY = 8;

// Item 3: every seat's head (16 x 13), normal and sick, for panels and
// markers. Item 6: every seat standing facing down and cheering (16 x 24).
inline constexpr int kHeadSheet = 3;
inline constexpr int kHeadHeight = 13;
constexpr int headSource(int seat, int look) {
    return at(16 * look, 16 * seat);
}
inline constexpr int kLineUpSheet = 6;
constexpr int lineUpSource(int seat, int pose) {
    return at(24 * pose, 16 * seat);
}

// ------------------------------------------------------------------ monsters

// 16 x 20 frames, top-left at (x + 4, y + 15 - 20). Per theme two rows of
// frames: walk (d, f) at frame 4d + f (looks normal and sick), dying status
// 0..6 in the first row and 8..14 in the second at frames 16..19. A blinking
// (invincible) monster is simply not drawn on its blink frames.
inline constexpr int kMonsterWidth = 16;
inline constexpr int kMonsterHeight = 20;
constexpr int monsterSheet(int theme) {
    return (theme == 1 || theme == 2 || theme == 3 || theme == 5) ? 10 : 24;
}
constexpr int monsterBand(int theme) {
    constexpr int kBands[8] = {0, 1, 2, 0, 3, 1, 2, 3};
    return kBands[(theme - 1) & 7];
}
constexpr int monsterWalkSource(int theme, int look, int direction, int frame) {
    return at(40 * monsterBand(theme) + 20 * look, 16 * (4 * direction + frame));
}
constexpr int monsterDyingSource(int theme, int status) {
    return at(40 * monsterBand(theme) + 20 * (status / 8), 16 * (16 + (status / 2) % 4));
}

// -------------------------------------------------------------- clock layers

// The round clock, following apocalypseTimer: item 24, 8 x 8 digits at
// row 168, digit n at column 8n, the colon at column 80. Drawn masked over the
// top border as m:ss at these screen columns.
inline constexpr int kClockSheet = 24;
constexpr int clockDigitSource(int digit) {
    return at(168, 8 * digit);
}
inline constexpr int kClockColonSource = at(168, 80);
inline constexpr int kClockDigitWidth = 8;
inline constexpr int kClockDigitHeight = 8;
inline constexpr int kClockScreenRow = 0;
inline constexpr int kClockScreenColumns[4] = {144, 152, 160, 168};
// Both clocks stand on an opaque plate this many pixels wider than their
// digits on every side; the round clock's plate, at the top of the screen,
// reaches one row below its digits.
inline constexpr int kClockPlateMargin = 2;

// The end-of-round clock: item 52, 16 x 20 digits at row 0, digit n at
// column 16n; tens and units drawn masked at kRoundClockDestination and 16
// columns further, plus roundClockSlide.
inline constexpr int kLayerSheet = 52;
constexpr int roundClockDigitSource(int digit) {
    return at(0, 16 * digit);
}
inline constexpr int kRoundClockDigitWidth = 16;
inline constexpr int kRoundClockDigitHeight = 20;
inline constexpr int kRoundClockDestination = at(88, 144);

// -------------------------------------------------------------- theme layers

// Soccer: the goal nets over the two goals (columns 0 and 18, rows 4..8),
// drawn masked under the bricks and figures, which stand in front of them.
inline constexpr int kNetWidth = 20;
inline constexpr int kNetHeight = 64;
inline constexpr int kLeftNetSource = at(32, 0);
inline constexpr int kRightNetSource = at(32, 32);
inline constexpr int kLeftNetDestination = at(64, 8);
inline constexpr int kRightNetDestination = at(64, 292);
// Aliens: a flying saucer, 32 x 16, four frames of its turning lights.
inline constexpr int kSaucerWidth = 32;
inline constexpr int kSaucerHeight = 16;
constexpr int saucerSource(int frame) {
    return at(112, 32 * frame);
}
// The "hurry up!" banner in the font's letters, 72 x 6, shown when the
// end-of-round clock starts.
inline constexpr int kHurrySource = at(140, 0);
inline constexpr int kHurryWidth = 72;
// Pinguine: snowflakes falling over the arena, item 10, 8 x 8, four phases
// of a turning flake.
inline constexpr int kSnowSheet = 10;
inline constexpr int kSnowflakeSize = 8;
constexpr int snowflakeSource(int phase) {
    return at(160, 8 * phase);
}
// Jungle: item 24, leaves hanging over the top border (32 x 24, two shapes)
// and a butterfly (8 x 8, two wing phases).
inline constexpr int kCanopyWidth = 32;
inline constexpr int kCanopyHeight = 24;
constexpr int canopySource(int shape) {
    return at(176, 32 * shape);
}
constexpr int butterflySource(int phase) {
    return at(176, 64 + 8 * phase);
}
// Soccer: item 54, the rolling football (16 x 16, eight phases at row 0)
// and a supporter's flag waving over the stands (8 x 16, four phases).
inline constexpr int kSoccerSheet = 54;
constexpr int footballSource(int phase) {
    return at(0, 16 * phase);
}
constexpr int flagSource(int phase) {
    return at(16, 8 * phase);
}
// Pink: item 36, the puzzle borders over the screen's side strips and three
// heart signs (32 x 32) that the layer may show for the leading players.
inline constexpr int kPuzzleSheet = 36;
inline constexpr int kPuzzleLeftSource = at(0, 0);
inline constexpr int kPuzzleRightSource = at(0, 312);
inline constexpr int kPuzzleBorderWidth = 8;
inline constexpr int kPuzzleBorderHeight = 200;
inline constexpr int kSignSources[3] = {at(0, 32), at(0, 80), at(0, 128)};
inline constexpr int kSignSize = 32;

} // namespace zorvik::atlas
