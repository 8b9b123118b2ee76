// The bomb rain of theme 6's apocalypse: bombs that belong to nobody slide
// out of the side walls at the cells of `rainLaunchTable`, ever faster as
// `bombRainLevel` grows with each pass through `rainDelayTable`.
#include "core/bombs.h"
#include "core/clocks.h"
#include "core/record.h"

void bombRainStep() {
    if (m.roundEndCountdown != 100) return;  // a side has won: the rain stops
    if (m.bombRainDelay != 0) {
        m.bombRainDelay -= 1;
        return;
    }
    const uint32_t at = m.bombRainPos;
    m.bombRainPos += 4;
    int delay;
    if (at >= 72) {
        if (m.bombRainLevel != 20) m.bombRainLevel += 1;
        m.bombRainPos = 0;
        delay = 3;
    } else {
        delay = static_cast<int>(m.tables.rainDelayTable[at / 4]);
    }
    delay -= static_cast<int>(m.bombRainLevel);
    m.bombRainDelay = static_cast<uint32_t>(delay < 1 ? 1 : delay);

    m.bombRainCursor = m.bombRainCursor >= 360 ? 0 : m.bombRainCursor + 12;
    const RainLaunch& launch = m.tables.rainLaunchTable[m.bombRainCursor / 12];
    const uint32_t cell = launch.cell;
    if (m.brickGrid[cell] != 0 || m.itemGrid[cell] != 0) return;  // taken: no bomb this time
    const int record = freeBombRecord();
    if (record < 0) return;
    m.itemGrid[cell] = 1;
    Bomb& b = m.bombList[record];
    b = Bomb{};
    b.owner = kNoOwner;
    b.countdown = launch.countdown;
    b.cell = cell;
    b.flame = 3;
    b.slideX = launch.slide;
    b.shiftX = launch.shift;
    m.bombDrawShiftX[cell] = static_cast<int8_t>(launch.shift);
    m.bombDrawShiftY[cell] = 0;
    m.bombCount += 1;
}
