// The second title picture (item 19): "how to play" on a blue board, four
// illustrated tips, and the line-up of all eight bombers, figure A and
// figure B in each of the four player colours.
#include "tools/art/screens/figures.h"
#include "tools/art/screens/lettering.h"
#include "tools/art/screens/palette.h"
#include "tools/art/screens/scenery.h"
#include "tools/art/screens/screens.h"
#include "tools/art/screens/sprite_grid.h"

namespace art::screens {
namespace {

// Consecutive ramp numbers counted from kScene. They are not palette indices: they go through
// shade, or to helpers that take a ramp.
constexpr int kBoard = kScene, kSteel = kScene + 1, kFloor = kScene + 2, kBrick = kScene + 3,
              kChrome = kScene + 4;

// The skull of the disease bonus.
constexpr const char* kSkullRows[] = {
    "....#####....", "..##wwwwl##..", ".#wwwwwwwwl#.", "#wwwwwwwwwwl#", "#wkkkwwwkkkl#", "#wkkkwwwkkkd#",
    "#wwkwwkwwkwd#", ".#wwwwkwwwd#.", "..#wwwwwwd#..", "..#wkwkwkd#..", "...#######...",
};

// The flame bonus: a tongue of fire.
constexpr const char* kFlameRows[] = {
    "....#.....", "...#r#....", "...#rr#...", "..#ryr#.#.", ".#ryyr##r#", ".#ryyyrrr#",
    "#ryywyyrr#", "#rywwwyr#.", "#ryywwyr#.", ".#ryyyr#..", "..#####...",
};

// Covers rows 0 to 145 only; paintLineUp fills the rest from row 146, so the two heights must
// change together. The grid lines use shade 1, one darker than the gradient's darkest band, and so
// show down to the bottom.
void paintBoard(Canvas& c) {
    verticalRamp(c, 0, 0, kWidth, 146, kBoard, 7, 2);
    for (int x = 0; x < kWidth; x += 16)
        fillRect(c, x, 0, 1, 146, shade(kBoard, 1));
    for (int y = 0; y < 146; y += 16)
        fillRect(c, 0, y, kWidth, 1, shade(kBoard, 1));
}

// A tip: an icon box and two lines of caption.
void paintTipBox(Canvas& c, int x, int y, const char* first, const char* second) {
    // Fills the whole box, so the caller has to draw the icon afterwards. The dark well is inset
    // by 3 pixels, leaving the outline, the bevel edge and one pixel of face visible around it.
    bevelBox(c, x, y, 30, 30, kSteel, 9, true);
    fillRect(c, x + 3, y + 3, 24, 24, shade(kBoard, 2));
    drawCaption(c, first, x + 36, y + 6, shade(kGold, 14));
    drawCaption(c, second, x + 36, y + 17, shade(kGrey, 14));
}

// Paints the backdrop first, wall and then floor, and the figures over it from left to right. The
// outline on row 146 replaces the wall's top row, while the one on row 162 fills the gap between
// wall and floor.
void paintLineUp(Canvas& c) {
    brickWall(c, 0, 146, kWidth, 16, kBrick);
    fillRect(c, 0, 146, kWidth, 1, kOutline);
    fillRect(c, 0, 162, kWidth, 1, kOutline);
    verticalRamp(c, 0, 163, kWidth, kHeight - 163, kFloor, 7, 11);
    for (int i = 0; i < 8; ++i) {
        // Neighbours share a colour: figures 0 and 1 have colour 0, figures 6 and 7 colour 3. The
        // odd one of each pair is the girl.
        const int colour = i / 2;
        const bool girl = (i & 1) != 0;
        // The spacing spreads eight figures from x = 22 to 22 + 39.4 * 7 = 297.8. Poses repeat
        // every four figures and grins every three, so the two patterns do not run in step.
        drawBomberOutlined(c, {.x = 22.0 + 39.4 * i,
                               .y = 194.0,
                               .height = 50,
                               .colour = colour,
                               .girl = girl,
                               .pose = i % 4 == 0   ? Pose::Wave
                                       : i % 4 == 3 ? Pose::Cheer
                                                    : Pose::Stand,
                               .face = i % 3 == 0 ? Face::Grin : Face::Smile,
                               .look = girl ? -0.5 : 0.5});
    }
}

} // namespace

// Paints back to front: board, title, then each tip box directly followed by its icon, and finally
// the line-up in the lower rows.
void paintCredits(Canvas& c) {
    paintBoard(c);
    LetterStyle title;
    title.cell = 3;
    title.slant = 0.2;
    title.faceRamp = kChrome;
    title.top = 15;
    title.upperMid = 10;
    title.lowerMid = 4;
    title.bottom = 11;
    title.depthRamp = kBoard;
    title.depth = 3;
    title.depthShade = 2;
    title.outline = 2;
    drawLetteringCentred(c, "HOW TO PLAY", 160, 6, title);

    paintTipBox(c, 8, 40, "LAY BOMBS", "BLAST RIVALS");
    drawBomb(c, 22, 57, 8, 6);
    paintTipBox(c, 164, 40, "BURN BRICKS", "FIND BONUSES");
    // The block is divided by a full-width joint at row 55 and a short upright one above it,
    // giving two bricks over one. The flame comes afterwards, so it burns in front.
    bevelBox(c, 167, 48, 24, 16, kBrick, 9, true);
    fillRect(c, 167, 55, 24, 1, kOutline);
    fillRect(c, 179, 48, 1, 8, kOutline);
    drawGrid(c, 173, 43, {kFlameRows, 11},
             {{'#', kOutline}, {'r', shade(kFire, 7)}, {'y', shade(kFire, 12)}, {'w', shade(kFire, 15)}}, 2);
    paintTipBox(c, 8, 92, "AVOID SKULLS", "DISEASES SPREAD!");
    // The row count is passed by hand and must match the 11 strings of the table. The dots have no
    // entry in the colour list.
    drawGrid(c, 10, 96, {kSkullRows, 11},
             {{'#', kOutline},
              {'w', shade(kGrey, 15)},
              {'l', shade(kGrey, 11)},
              {'d', shade(kGrey, 7)},
              {'k', shade(kGrey, 2)}},
             2);
    paintTipBox(c, 164, 92, "WIN 5 ROUNDS", "TAKE THE MATCH");
    drawCup(c, 179, 120);
    paintLineUp(c);
}

} // namespace art::screens
