// Comparing the frame counter at the end of each demo with its recording.
#include "sdl2/demo_check.h"

#include "common/logger.h"

int demoCheckStep(DemoCheck& check, bool inMenu, int frameCounter, const int expected[16]) {
    if (inMenu && check.isActive) {
        if (frameCounter != expected[check.zz]) {
            log_error("Failed check on demo %d\n", check.zz + 1);
            return 1;
        }
        log_info("Checked demo %d/16 %d:OK\n", check.zz + 1, frameCounter);
        check.zz += 1;
        if (check.zz == 16) {
            log_info("SUCCESS check demos\n");
            return 0;
        }
    }
    check.isActive = !inMenu;
    return -1;
}
