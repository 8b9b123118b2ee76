// The arena's layers around the bricks and figures. Under the bricks (the
// extra layers): the Sky's drifting clouds, the glints of the Pinguine ice,
// the shadow of the Soccer ball and the Soccer goal nets, and the Jungle
// canopy hanging from the top border. Over the figures (the theme layers):
// what flies - the Pinguine snowfall, the Aliens' flying saucers, the
// flying ball, the Jungle butterfly and fireflies - and what stands south
// of or beside the arena, the Soccer supporters' flags and the Pink puzzle
// borders. Whatever stands on the border north of or beside a figure lies
// under it, so that a figure is drawn in front of it.
// Then the end-of-round clock, which rises into view when the hurry starts,
// and the round clock over the top border, each on a plate of its own so
// that nothing of the arena shows between its digits.
//
// The procedural effects use the user-interface colours 240..255, which
// every palette of the game holds alike. Every layer moves with
// `frameCounter` alone, so a frame is a function of the record.
#include "core/atlas.h"
#include "core/draw_internal.h"
#include "core/record.h"

namespace {

namespace at = zorvik::atlas;

constexpr uint8_t kNearBlack = 241;
constexpr uint8_t kDarkGrey = 242;
constexpr uint8_t kLightGrey = 244;
constexpr uint8_t kPaleGrey = 245;
constexpr uint8_t kWhite = 246;
constexpr uint8_t kYellow = 247;
constexpr uint8_t kGreen = 251;

int theme() {
    return m.themeNumber >= 1 && m.themeNumber <= 8 ? m.themeNumber : 1;
}
uint32_t frame() {
    return static_cast<uint32_t>(m.frameCounter);
}

// A small integer hash for fixed scatterings.
uint32_t scatter(uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27D4EB2Du;
    return n ^ (n >> 15);
}

// A triangle wave 0 .. amplitude .. 0 over `period` frames.
int triangle(uint32_t t, int period, int amplitude) {
    const int u = static_cast<int>(t % static_cast<uint32_t>(period));
    const int half = period / 2;
    return (u < half ? u : period - u) * amplitude / half;
}

// True where the screen pixel lies on the arena floor: inside the field and
// in a cell that is no wall of the background.
bool onFloor(int x, int y) {
    if (x < at::kArenaLeft || y < 0) return false;
    const int column = (x - at::kArenaLeft) / at::kCellSize;
    const int row = (y - at::kArenaTop) / at::kCellSize;
    if (column < 1 || column > 17 || row < 1 || row > 11) return false;
    const uint8_t code = m.brickGrid[32 * row + column];
    return code != 1 && code != 66;
}

void floorPlot(int x, int y, uint8_t colour) {
    if (onFloor(x, y)) draw::plot(x, y, colour);
}

// ------------------------------------------------------------ extra layers

// Sky: thin wisps of cloud drift beneath the floating arena, each at its
// own height and speed; far too thin to be mistaken for the cloud walls.
void drawClouds() {
    struct Wisp {
        int y, length, offset, speed;
    };
    constexpr Wisp kWisps[6] = {{30, 34, 0, 3},    {62, 22, 170, 2},  {95, 40, 60, 4},
                                {126, 26, 250, 3}, {150, 36, 120, 2}, {174, 20, 300, 4}};
    for (const Wisp& w : kWisps) {
        const int left =
            static_cast<int>((frame() / static_cast<uint32_t>(w.speed) + static_cast<uint32_t>(w.offset)) %
                             (320u + static_cast<uint32_t>(w.length))) -
            w.length;
        for (int i = 0; i < w.length; ++i) {
            // Rounded ends: the top row is shorter than the bottom one.
            const bool end = i < 3 || i >= w.length - 3;
            if (!end) floorPlot(left + i, w.y, kWhite);
            if (i > 0 && i < w.length - 1) floorPlot(left + i, w.y + 1, end ? kWhite : kPaleGrey);
            if (!end) floorPlot(left + i, w.y + 2, kLightGrey);
        }
    }
}

// Pinguine: the ice glints here and there, a small star that flashes up.
void drawIceGlints() {
    for (uint32_t i = 0; i < 14; ++i) {
        const uint32_t h = scatter(i * 7919u + 17u);
        const uint32_t t = (frame() + h) & 127u;
        if (t >= 12) continue;
        const int x = at::kArenaLeft + 16 + static_cast<int>(h % 272u);
        const int y = 8 + static_cast<int>((h >> 9) % 176u);
        floorPlot(x, y, kWhite);
        if (t >= 3 && t < 9) {
            floorPlot(x - 1, y, kPaleGrey);
            floorPlot(x + 1, y, kPaleGrey);
            floorPlot(x, y - 1, kPaleGrey);
            floorPlot(x, y + 1, kPaleGrey);
        }
    }
}

// Soccer: the ball bounces to and fro across the middle of the pitch in
// high lobs, its shadow on the grass beneath it.
struct BallPosition {
    int x, groundY, height;
};

BallPosition ballPosition() {
    const int x = 32 + triangle(frame(), 1024, 240);
    // High lobs, so that the ball is seen to fly over the field.
    const int u = static_cast<int>(frame() % 128u);
    return BallPosition{x, 96, u * (128 - u) * 48 / 4096};
}

void drawBallShadow() {
    const BallPosition b = ballPosition();
    const int rx = 6 - b.height / 16, ry = 2; // smaller the higher the ball flies
    for (int dy = -ry; dy <= ry; ++dy)
        for (int dx = -rx; dx <= rx; ++dx)
            if (((b.x + dx + b.groundY + dy) & 1) == 0 &&
                dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry)
                floorPlot(b.x + dx, b.groundY + dy + 5, kNearBlack);
}

// ------------------------------------------------------------ theme layers

// Pinguine: snow falls over the whole arena, each flake swaying a little:
// a few big turning flakes from the sheet, and many small ones - stars,
// two by two or single pixels.
void drawSnow() {
    for (uint32_t i = 0; i < 9; ++i) {
        const uint32_t h = scatter(i * 977u + 3u);
        const int y = static_cast<int>((frame() * 2 / 3 + (h >> 8)) % 216u) - at::kSnowflakeSize;
        const int x = static_cast<int>(h % 312u) + triangle(frame() + h, 160, 12) - 6;
        const int phase = static_cast<int>(((frame() >> 3) + i) & 3);
        draw::blit(at::kSnowSheet, at::snowflakeSource(phase), x, y, at::kSnowflakeSize, at::kSnowflakeSize,
                   draw::Mode::masked);
    }
    for (uint32_t i = 0; i < 48; ++i) {
        const uint32_t h = scatter(i + 101u);
        const uint32_t speed = 1 + (i & 1);
        const int y = static_cast<int>((frame() * speed / 2 + (h >> 8)) % 200u);
        const int x = static_cast<int>(h % 320u) + triangle(frame() + h, 96, 4) - 2;
        draw::plot(x, y, kWhite);
        if (i % 4 == 0) {
            draw::plot(x - 1, y, kPaleGrey);
            draw::plot(x + 1, y, kPaleGrey);
            draw::plot(x, y - 1, kPaleGrey);
            draw::plot(x, y + 1, kLightGrey);
        } else if (i % 4 == 1) {
            draw::plot(x + 1, y, kWhite);
            draw::plot(x, y + 1, kPaleGrey);
            draw::plot(x + 1, y + 1, kLightGrey);
        }
    }
}

// Aliens: two saucers cross the sky, one each way, their lights turning.
void drawSaucers() {
    const int light = static_cast<int>((frame() >> 3) & 3);
    const uint32_t t = frame() % 900u;
    if (t < 400) {
        const int x = static_cast<int>(t) - at::kSaucerWidth;
        const int y = 24 + triangle(t, 80, 8);
        draw::blit(at::kLayerSheet, at::saucerSource(light), x, y, at::kSaucerWidth, at::kSaucerHeight,
                   draw::Mode::masked);
    }
    const uint32_t u = (frame() + 450u) % 900u;
    if (u < 400) {
        const int x = draw::kWidth - static_cast<int>(u);
        const int y = 136 + triangle(u, 100, 10);
        draw::blit(at::kLayerSheet, at::saucerSource(3 - light), x, y, at::kSaucerWidth, at::kSaucerHeight,
                   draw::Mode::masked);
    }
}

void drawNets() {
    draw::blitAt(at::kLayerSheet, at::kLeftNetSource, at::kLeftNetDestination, at::kNetWidth, at::kNetHeight,
                 draw::Mode::masked);
    draw::blitAt(at::kLayerSheet, at::kRightNetSource, at::kRightNetDestination, at::kNetWidth,
                 at::kNetHeight, draw::Mode::masked);
}

constexpr int kBallPhases = 8;

void drawBall() {
    const BallPosition b = ballPosition();
    const int phase = (b.x / 3) % kBallPhases;
    draw::blit(at::kSoccerSheet, at::footballSource(phase), b.x - 8, b.groundY - 12 - b.height, 16, 16,
               draw::Mode::masked);
}

// The supporters' flags waving over the stands along the bottom border.
void drawFlags() {
    constexpr int kFlagColumns[6] = {36, 84, 132, 180, 228, 276};
    for (int k = 0; k < 6; ++k) {
        const int phase = static_cast<int>(((frame() >> 3) + static_cast<uint32_t>(k * 3)) & 3);
        draw::blit(at::kSoccerSheet, at::flagSource(phase), kFlagColumns[k], 184, 8, 16, draw::Mode::masked);
    }
}

// Jungle: leaves and lianas hang over the top border, a butterfly flutters
// across the arena, and fireflies wander, glowing up and fading.
void drawCanopy() {
    for (int k = 0; k < 10; ++k)
        draw::blit(at::kClockSheet, at::canopySource(k & 1), 32 * k, -6, at::kCanopyWidth, at::kCanopyHeight,
                   draw::Mode::masked);
}

void drawButterfly() {
    const int x = 20 + triangle(frame(), 1400, 272);
    const int y = 30 + triangle(frame() + 300u, 460, 120) + triangle(frame(), 40, 6);
    const int phase = static_cast<int>((frame() >> 2) & 1);
    draw::blit(at::kClockSheet, at::butterflySource(phase), x, y, 8, 8, draw::Mode::masked);
}

void drawFireflies() {
    for (uint32_t i = 0; i < 8; ++i) {
        const uint32_t h = scatter(i * 31u + 5u);
        const uint32_t t = frame() + h;
        const int x = 24 + static_cast<int>(h % 200u) + triangle(t, 360 + static_cast<int>(i) * 40, 72);
        const int y =
            12 + static_cast<int>((h >> 8) % 120u) + triangle(t + 77u, 250 + static_cast<int>(i) * 30, 48);
        const uint32_t glow = (t >> 2) & 31u;
        if (glow >= 22) continue;
        const bool bright = glow >= 3 && glow < 17;
        draw::plot(x, y, bright ? kYellow : kGreen);
        if (!bright) continue;
        draw::plot(x - 1, y, kGreen);
        draw::plot(x + 1, y, kGreen);
        draw::plot(x, y - 1, kGreen);
        draw::plot(x, y + 1, kGreen);
    }
}

// Pink: the puzzle pieces stacked down both sides of the screen.
void drawPuzzleBorders() {
    draw::blit(at::kPuzzleSheet, at::kPuzzleLeftSource, 0, 0, at::kPuzzleBorderWidth, at::kPuzzleBorderHeight,
               draw::Mode::masked);
    draw::blit(at::kPuzzleSheet, at::kPuzzleRightSource, draw::kWidth - at::kPuzzleBorderWidth, 0,
               at::kPuzzleBorderWidth, at::kPuzzleBorderHeight, draw::Mode::masked);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// An opaque plate under a clock's digits: near black with a grey rim and
// cut corners, so that the digits read the same over any arena.
void drawPlate(int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const bool edgeX = i == 0 || i == w - 1, edgeY = j == 0 || j == h - 1;
            if (edgeX && edgeY) continue; // the cut corner shows the arena
            draw::plot(x + i, y + j, edgeX || edgeY ? kDarkGrey : kNearBlack);
        }
}

} // namespace

namespace draw {

void drawExtraLayers() {
    const int t = theme();
    if (t == 5) drawClouds();
    if (t == 2) drawIceGlints();
    if (t == 8) {
        drawBallShadow();
        drawNets();
    }
    if (t == 4) drawCanopy();
}

void drawFlyingLayers() {
    const int t = theme();
    if (t == 2) drawSnow();
    if (t == 7) drawSaucers();
    if (t == 8) drawBall();
    if (t == 4) {
        drawButterfly();
        drawFireflies();
    }
}

void drawThemeLayers() {
    drawFlyingLayers();
    const int t = theme();
    if (t == 8) drawFlags();
    if (t == 6) drawPuzzleBorders();
}

// The end-of-round clock: two big digits of `roundClock`, shown from the
// start of the hurry on; `roundClockSlide` lifts them into place, and a
// "hurry up!" banner flashes over them while the first seconds run.
void drawRoundClock() {
    if (m.hurryFlag != 1 || m.roundClockSlide == 16000 || m.playerCount == 1) return;
    const char tens = m.roundClock[0], units = m.roundClock[1];
    if (!isDigit(tens) || !isDigit(units) || (tens == '9' && units == '9')) return;
    const int destination = at::kRoundClockDestination + m.roundClockSlide;
    const int x = positionColumn(destination), y = positionRow(destination);
    drawPlate(x - at::kClockPlateMargin, y - at::kClockPlateMargin,
              2 * at::kRoundClockDigitWidth + 2 * at::kClockPlateMargin,
              at::kRoundClockDigitHeight + 2 * at::kClockPlateMargin);
    blit(at::kLayerSheet, at::roundClockDigitSource(tens - '0'), x, y, at::kRoundClockDigitWidth,
         at::kRoundClockDigitHeight, Mode::masked);
    blit(at::kLayerSheet, at::roundClockDigitSource(units - '0'), x + at::kRoundClockDigitWidth, y,
         at::kRoundClockDigitWidth, at::kRoundClockDigitHeight, Mode::masked);
    const bool firstSeconds = tens == '3' || (tens == '2' && units >= '5');
    if (firstSeconds && ((m.frameCounter >> 4) & 1) == 0)
        blit(at::kLayerSheet, at::kHurrySource, x + at::kRoundClockDigitWidth - at::kHurryWidth / 2, y - 10,
             at::kHurryWidth, at::kGlyphHeight, Mode::masked);
}

// The round clock m:ss over the top border, following `apocalypseTimer`:
// bit 15 hides it, bit 14 its colon; run out, it flashes 0:00.
void drawTimerLayer() {
    const uint16_t timer = m.apocalypseTimer;
    if ((timer & 0x8000) != 0) return;
    // The plate stays while a run-out clock flashes.
    drawPlate(at::kClockScreenColumns[0] - at::kClockPlateMargin, at::kClockScreenRow,
              4 * at::kClockDigitWidth + 2 * at::kClockPlateMargin, at::kClockDigitHeight + 1);
    if ((timer & 0x0FFF) == 0 && ((m.frameCounter >> 4) & 1) != 0) return;
    const int digits[3] = {(timer >> 8) & 15, (timer >> 4) & 15, timer & 15};
    const int columns[3] = {at::kClockScreenColumns[0], at::kClockScreenColumns[2],
                            at::kClockScreenColumns[3]};
    for (int i = 0; i < 3; ++i) {
        if (digits[i] > 9) continue;
        blit(at::kClockSheet, at::clockDigitSource(digits[i]), columns[i], at::kClockScreenRow,
             at::kClockDigitWidth, at::kClockDigitHeight, Mode::masked);
    }
    if ((timer & 0x4000) == 0)
        blit(at::kClockSheet, at::kClockColonSource, at::kClockScreenColumns[1], at::kClockScreenRow,
             at::kClockDigitWidth, at::kClockDigitHeight, Mode::masked);
}

} // namespace draw
