// The bots' turn after each frame step: bot seats in a running round play,
// dead ones and human seats are left alone; outside rounds a bot seat
// presses ignite three frames in four and starts afresh.
#include "ai/BotTree.h"
#include "common/zorvik.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"
#include "tests/ai_grids/arena_text.h"

#include <gtest/gtest.h>

namespace {

TEST(TickAi, OutsideRoundsBotSeatsPressIgniteThreeFramesInFour) {
    createBots();
    resetRecord();
    m.screenMode = 83;
    m.playerCount = 2;
    m.playerControl[0] = 0;   // a human
    m.playerControl[1] = 71;  // a bot on bot slot 1
    m.pictureTime = 50;
    tree[1]->shiverCount = 5;
    for (int f = 8; f < 12; ++f) {
        m.frameCounter = f;
        m.input.botInputChangedFlag = 0;
        pic_timeExit = 0;
        zorvik_tick_ai();
        EXPECT_EQ(m.input.botInputSlots[1][5], f % 4) << f;
        EXPECT_EQ(m.input.botInputSlots[0][5], 0) << f;
        EXPECT_EQ(m.input.botInputChangedFlag, f % 4 != 0 ? 1 : 0) << f;
        EXPECT_EQ(pic_timeExit, f % 4 != 0 ? 1 : 0) << f;
    }
    EXPECT_EQ(tree[1]->shiverCount, 0);
    pic_timeExit = 0;
}

TEST(TickAi, InARoundOnlyLivingBotsPlay) {
    createBots();
    // Bot 0 alive next to a bonus, bot 1 dead, a human in seat 2.
    aitest::loadArena(3, {"######",
                          "#0..x#",
                          "#.2..#"});
    m.playerControl[2] = 14;
    m.playerStatus[1] = 16;
    for (BotTree* bot : tree) bot->initBot();
    zorvik_tick_ai();
    EXPECT_EQ(m.input.botInputSlots[0][1], 1);  // walks right to the bonus
    for (int k = 0; k < 7; ++k) EXPECT_EQ(m.input.botInputSlots[1][k], 0) << k;
    for (int k = 0; k < 7; ++k) EXPECT_EQ(m.input.botInputSlots[2][k], 0) << k;
}

} // namespace
