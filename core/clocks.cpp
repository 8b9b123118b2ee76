// The two clocks of a round. The round clock counts the theme's round time
// down in 59-frame seconds, blinks its colon, beeps through the last eleven
// seconds and after a clock bonus, and once it has run out drives the
// apocalypse every frame. The end-of-round clock counts 30 seconds of
// 60 frames once the open part of the arena has been cleared; when it
// shows "99" the round is a draw.
#include "core/clocks.h"

#include "core/record.h"
#include "core/sound_ring.h"

namespace {

constexpr uint16_t kHideColon = 0x4000;
constexpr uint16_t kBeep = 0x8000;

// One second off the decimal digits m:st, leaving the two flag bits alone.
uint16_t secondLess(uint16_t t) {
    if ((t & 0x000F) != 0) return static_cast<uint16_t>(t - 1);
    t = static_cast<uint16_t>(t | 0x0009);
    if ((t & 0x00F0) != 0) return static_cast<uint16_t>(t - 0x0010);
    t = static_cast<uint16_t>((t & ~0x00F0) | 0x0050);
    return static_cast<uint16_t>(t - 0x0100);
}

} // namespace

void updateRoundClock() {
    uint16_t t = m.apocalypseTimer;
    if ((t & 0x0FFF) == 0) {
        updateApocalypse();
        return;
    }
    if (m.clockSubTicks == 15) {
        if (m.clockBonusBeeps != 0) {
            m.clockBonusBeeps -= 1;
            t |= kBeep;
        } else {
            t |= kHideColon;
            if ((t & 0x3FFF) <= 0x0011) t |= kBeep;
        }
    }
    if (m.clockSubTicks == 1) {
        t &= static_cast<uint16_t>(~kHideColon);
        if ((t & kBeep) != 0) {
            requestSound(6, kCentrePan);
            t &= static_cast<uint16_t>(~kBeep);
        }
    }
    m.clockSubTicks -= 1;
    if (m.clockSubTicks == 0) {
        m.clockSubTicks = 59;
        t = secondLess(t);
    }
    m.apocalypseTimer = t;
}

void updateHurryClock() {
    if (m.hurryFlag != 1 || m.roundEndCountdown != 100) return;
    char* clock = m.roundClock;
    if (!(clock[0] == '9' && clock[1] == '9')) {
        m.roundClockSubTicks -= 1;
        if (m.roundClockSubTicks == 0) {
            m.roundClockSubTicks = 60;
            clock[1] -= 1;
            if (clock[1] < '0') {
                clock[1] = '9';
                clock[0] -= 1;
                if (clock[0] < '0') clock[0] = '9';  // past "00" comes "99": time is over
            }
        }
    }
    if (m.roundClockSlide != 0 && m.playerCount != 1) m.roundClockSlide = static_cast<uint16_t>(m.roundClockSlide - 320);
}
