// The leaves of the bots' behaviour trees: walking to a target cell that is
// asked for again at every tick (so the target follows the grids), and the
// two conditions of the bombing sequence.
#include "ai/bot_nodes.h"

#include "ai/Bot.h"
#include "ai/bot_level.h"
#include "common/logger.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"

// Each tick a leaf puts one question to its Bot and turns the answer into a status for its parent.
// A move leaf calls Cell() afresh, then stops, arrives or walks on; a condition leaf settles in
// the same tick. The leaves store no target between ticks, so one that changes during a walk is
// simply followed.
bt::Status MoveToNode::Update() {
    const int cell = Cell();
    const int player = bot.player;
    if (cell == -1) {
        // Without a target the node fails either way, but a bot between two cells is not stopped
        // until it is centred.
        if (isInMiddleOfCell(player)) bot.stopWalking();
        return bt::Failure;
    }
    // Being in the target cell is not enough: off centre, walkToCell is asked again and the node
    // stays Running while it returns true.
    if (isInMiddleOfCell(player) && cell == bot.getCurrentCell()) {
        bot.stopWalking();
        if (tracesDecisions(player))
            log_info("BOTTREEDECISIONS: %d/%d:stopWalking arrived in %d (%d/%d)\n", m.frameCounter, player,
                     cell, cell % kArenaColumns, cell / kArenaColumns);
        return bt::Success;
    }
    if (bot.walkToCell(cell)) return bt::Running;
    if (tracesDecisions(player))
        log_info("BOTTREEDECISIONS: %d/%d:Failed to go to %d (%d/%d)\n", m.frameCounter, player, cell,
                 cell % kArenaColumns, cell / kArenaColumns);
    return bt::Failure;
}

void MoveToNode::traceTarget(const char* what, int cell) const {
    if (!tracesDecisions(bot.player)) return;
    const int current = bot.getCurrentCell();
    log_info("BOTTREEDECISIONS: %d/%d:%s:%d (%d/%d) current=%d (%d/%d)\n", m.frameCounter, bot.player, what,
             cell, cell % kArenaColumns, cell / kArenaColumns, current, current % kArenaColumns,
             current / kArenaColumns);
}

int MoveToBonus::Cell() {
    const int cell = bot.bestBonusCell();
    traceTarget("gotoBonus", cell);
    return cell;
}

int MoveToBombBestBombCell::Cell() {
    int cell = bot.bestCellToDropABomb();
    // A clever bot standing where a flame will come gets out of it first,
    // unless it is on its way to seal an enemy in (it gets there in time)
    // or invincible until that flame has burnt out.
    if (cell != -1 && isClever(bot.player) && !bot.amISafe() && !bot.outlastsFlames(bot.getCurrentCell()) &&
        !bot.sealGrid[cell % kArenaColumns][cell / kArenaColumns])
        cell = -1;
    traceTarget("gotoBestBombCell", cell);
    return cell;
}

int MoveToSafeCell::Cell() {
    int cell = bot.bestSafeCell();
    if (isClever(bot.player)) cell = bot.steadyRefuge(bot.cleverRefuge(cell));
    traceTarget("gotoBestSafeCell", cell);
    return cell;
}

bool ConditionBombsLeft::Condition() {
    const int left = bot.howManyBombsLeft();
    if (tracesDecisions(bot.player))
        log_info("BOTTREEDECISIONS: %d/%d:bombLeft:%d\n", m.frameCounter, bot.player, left);
    // Any nonzero count passes, a negative one included.
    return left != 0;
}

bool ConditionDropBomb::Condition() {
    // This condition acts: it starts the button press and then succeeds, so a Sequence moves past
    // it in the same tick.
    bot.startPushingBombDropButton();
    if (tracesDecisions(bot.player))
        log_info("BOTTREEDECISIONS: %d/%d:dropBomb\n", m.frameCounter, bot.player);
    return true;
}
