// The arena's layers around the bricks and figures. Under the bricks (the
// extra layers): the Sky's drifting clouds, the glints of the Pinguine ice
// and the shadow of the Soccer ball. Over the figures (the theme layers):
// the Pinguine snowfall, the Aliens' flying saucers, the Soccer goal nets
// and the flying ball, the Jungle fireflies and the Pink puzzle borders.
// Then the end-of-round clock, which rises into view when the hurry starts,
// and the round clock over the top border.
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
constexpr uint8_t kLightGrey = 244;
constexpr uint8_t kPaleGrey = 245;
constexpr uint8_t kWhite = 246;
constexpr uint8_t kYellow = 247;
constexpr uint8_t kGreen = 251;

int theme() { return m.themeNumber >= 1 && m.themeNumber <= 8 ? m.themeNumber : 1; }
uint32_t frame() { return static_cast<uint32_t>(m.frameCounter); }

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

// Sky: three clouds drift slowly to the right beneath the floating arena.
void drawClouds() {
    struct Cloud {
        int y, offset, speed;
    };
    constexpr Cloud kClouds[3] = {{40, 0, 3}, {104, 150, 4}, {152, 260, 3}};
    for (const Cloud& c : kClouds) {
        const int cx = static_cast<int>((frame() / static_cast<uint32_t>(c.speed) + static_cast<uint32_t>(c.offset)) %
                                        400u) - 40;
        // Three puffs: a big middle one and two smaller at its sides.
        constexpr int kPuffs[3][3] = {{0, 0, 11}, {-12, 4, 7}, {13, 3, 8}};
        for (const auto& puff : kPuffs) {
            const int px = cx + puff[0], py = c.y + puff[1], r = puff[2];
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r - r / 2; dx <= r + r / 2; ++dx) {
                    const int ex = dx * 2 / 3;
                    if (ex * ex + dy * dy > r * r) continue;
                    const uint8_t colour = dy < -r / 3 ? kWhite : dy < r / 2 ? kPaleGrey : kLightGrey;
                    floorPlot(px + dx, py + dy, colour);
                }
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

// Soccer: the ball bounces to and fro across the middle of the pitch.
struct BallPosition {
    int x, groundY, height;
};

BallPosition ballPosition() {
    const int x = 32 + triangle(frame(), 1024, 240);
    const int u = static_cast<int>(frame() % 48u);
    return BallPosition{x, 96, u * (48 - u) * 20 / 576};
}

void drawBallShadow() {
    const BallPosition b = ballPosition();
    const int rx = 6 - b.height / 8, ry = 2;
    for (int dy = -ry; dy <= ry; ++dy)
        for (int dx = -rx; dx <= rx; ++dx)
            if (((b.x + dx + b.groundY + dy) & 1) == 0 && dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry)
                floorPlot(b.x + dx, b.groundY + dy + 5, kNearBlack);
}

// ------------------------------------------------------------ theme layers

// Pinguine: snow falls over the whole arena, each flake swaying a little.
void drawSnow() {
    for (uint32_t i = 0; i < 48; ++i) {
        const uint32_t h = scatter(i + 101u);
        const uint32_t speed = 1 + (i & 1);
        const int y = static_cast<int>((frame() * speed / 2 + (h >> 8)) % 200u);
        const int x = static_cast<int>(h % 320u) + triangle(frame() + h, 96, 4) - 2;
        draw::plot(x, y, kWhite);
        if (i % 3 == 0) {
            draw::plot(x + 1, y, kPaleGrey);
            draw::plot(x, y + 1, kPaleGrey);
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
    draw::blitAt(at::kLayerSheet, at::kRightNetSource, at::kRightNetDestination, at::kNetWidth, at::kNetHeight,
                 draw::Mode::masked);
}

constexpr int kBallSheet = 54;
constexpr int kBallPhases = 8;  // rolling pictures at row 0, 16 columns apart

void drawBall() {
    const BallPosition b = ballPosition();
    const int phase = (b.x / 3) % kBallPhases;
    draw::blit(kBallSheet, at::at(0, 16 * phase), b.x - 8, b.groundY - 12 - b.height, 16, 16, draw::Mode::masked);
}

// Jungle: fireflies wander over the arena, glowing up and fading.
void drawFireflies() {
    for (uint32_t i = 0; i < 10; ++i) {
        const uint32_t h = scatter(i * 31u + 5u);
        const uint32_t t = frame() + h;
        const int x = 24 + static_cast<int>(h % 200u) + triangle(t, 360 + static_cast<int>(i) * 40, 72);
        const int y = 12 + static_cast<int>((h >> 8) % 120u) + triangle(t + 77u, 250 + static_cast<int>(i) * 30, 48);
        const uint32_t glow = (t >> 2) & 31u;
        if (glow >= 20) continue;
        draw::plot(x, y, glow < 12 ? kYellow : kGreen);
        if (glow >= 4 && glow < 10) {
            draw::plot(x - 1, y, kGreen);
            draw::plot(x + 1, y, kGreen);
            draw::plot(x, y - 1, kGreen);
            draw::plot(x, y + 1, kGreen);
        }
    }
}

// Pink: the puzzle pieces stacked down both sides of the screen.
void drawPuzzleBorders() {
    draw::blit(at::kPuzzleSheet, at::kPuzzleLeftSource, 0, 0, at::kPuzzleBorderWidth, at::kPuzzleBorderHeight,
               draw::Mode::masked);
    draw::blit(at::kPuzzleSheet, at::kPuzzleRightSource, draw::kWidth - at::kPuzzleBorderWidth, 0,
               at::kPuzzleBorderWidth, at::kPuzzleBorderHeight, draw::Mode::masked);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

namespace draw {

void drawExtraLayers() {
    const int t = theme();
    if (t == 5) drawClouds();
    if (t == 2) drawIceGlints();
    if (t == 8) drawBallShadow();
}

void drawThemeLayers() {
    const int t = theme();
    if (t == 2) drawSnow();
    if (t == 7) drawSaucers();
    if (t == 8) {
        drawNets();
        drawBall();
    }
    if (t == 4) drawFireflies();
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
    if ((timer & 0x0FFF) == 0 && ((m.frameCounter >> 4) & 1) != 0) return;
    const int digits[3] = {(timer >> 8) & 15, (timer >> 4) & 15, timer & 15};
    const int columns[3] = {at::kClockScreenColumns[0], at::kClockScreenColumns[2], at::kClockScreenColumns[3]};
    for (int i = 0; i < 3; ++i) {
        if (digits[i] > 9) continue;
        blit(at::kClockSheet, at::clockDigitSource(digits[i]), columns[i], at::kClockScreenRow, at::kClockDigitWidth,
             at::kClockDigitHeight, Mode::masked);
    }
    if ((timer & 0x4000) == 0)
        blit(at::kClockSheet, at::kClockColonSource, at::kClockScreenColumns[1], at::kClockScreenRow,
             at::kClockDigitWidth, at::kClockDigitHeight, Mode::masked);
}

} // namespace draw
