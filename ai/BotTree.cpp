// The bot controller: the tree of one bot, its per-frame routine and the
// byte stream of its small state.
//
// updateGrids rebuilds the grids in the order that each needs the ones
// before it: flames and danger from the bombs, then the other dangers, the
// monsters' next cells, the two travel searches (ignoring and avoiding
// danger), every eighth frame the bonus scan (staggered by slot so that the
// eight bots do not all scan in one frame) and the best-explosion grid.
#include "ai/BotTree.h"

#include "ai/bombing.h"
#include "ai/bot_level.h"
#include "ai/memstream.h"
#include "common/logger.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"

#include <cstring>

BotTree* tree[8] = {};

namespace {

// One writing and one reading stream shared by all controllers, and the
// serialized size once known; each stream is pointed at the buffer of the
// controller that uses it.
memstream writeStream;
memstream readStream;
int serializedSize = 0;

} // namespace

BotTree::BotTree(int slot)
    : Bot(slot), moveToBonus(*this), conditionBombsLeft(*this),
      moveToBombBestBombCell(*this), conditionDropBomb(*this), moveToSafeCell(*this) {
    bombSequence.children = {&conditionBombsLeft, &moveToBombBestBombCell, &conditionDropBomb};
    root.children = {&moveToBonus, &bombSequence, &moveToSafeCell};
    behaviorTree.root = &root;
}

void BotTree::updateGrids() {
    const bool clever = isClever(player);
    // Every chain reaction, whatever the bombs' order in the list: a bomb
    // set off by one listed after it would otherwise keep its own, later
    // time, and the cells it burns would look safe until then.
    updateFlameAndDangerGridsWithAllChains(player, flameGrid, dangerGrid);
    static DangerGrid bombDanger;
    if (clever) std::memcpy(bombDanger, dangerGrid, sizeof bombDanger);
    updateDangerGridWithMonstersSickPlayersAndCulDeSacs(player, dangerGrid);
    updateDangerGridWithMonster4CellsTerritories(dangerGrid);
    updateMonsterIsComingGrid(monsterIsComingGrid);
    if (clever) updateCleverGrids(bombDanger);
    updateTravelGrid(player, false, travelGrid, flameGrid, clever ? avoidGrid : noDangerGrid);
    updateTravelGrid(player, false, travelSafeGrid, flameGrid, dangerGrid);
    // Unsigned, so that a frame counter near its top (-3) wraps instead of overflowing.
    if (((static_cast<uint32_t>(m.frameCounter) + static_cast<uint32_t>(player)) & 7u) == 0)
        bonusCell = calculateBestCellToPickUpBonus();
    updateBestExplosionGrid(player, bestExplosionsGrid, travelGrid, flameGrid, dangerGrid);
    if (clever) filterCleverBombCells();
}

void BotTree::tick() {
    // Every button pressed in a tick is held for exactly one frame step.
    stopPushingRemoteButton();
    stopPushingBombDropButton();
    stopPushingJumpButton();

    behaviorTree.Tick();

    // A monster about to step into the bot's cell gets a bomb in its way,
    // whatever the tree chose; a clever bot lays it only with a way out of
    // its flame (else it flees the monster).
    const int cell = getCurrentCell();
    const bool clever = isClever(player);
    if (cell >= 0 && cell < kArenaCells && monsterIsComingGrid[cell] &&
        (!clever || hasWayOutOfBomb(cell % kArenaColumns, cell / kArenaColumns)))
        startPushingBombDropButton();

    // The remote, on odd frames only so that each press is a fresh one.
    if (isSomewhatInTheMiddleOfCell() && (m.frameCounter & 1) != 0 && !isPushingBombDropButton) {
        const bool nothingBetterToDo = (bestCellToDropABomb() == -1 || howManyBombsLeft() == 0) && amISafe();
        if ((nothingBetterToDo || shouldActivateRemote(player)) && (!clever || remoteSparesTeam()))
            startPushingRemoteButton();
    }
    // Boxed in by its own remote bombs with nowhere to go, the bot would
    // wait for ever, and so would the round: it fires them.
    if ((m.frameCounter & 1) != 0 && !isPushingBombDropButton && boxedInByOwnRemoteBombs())
        startPushingRemoteButton();
}

bool BotTree::serialize(void* dst) {
    memstream_open(&writeStream, serializationBuffer, sizeof serializationBuffer);
    memstream_rewind(&writeStream);
    behaviorTree.serialize(&writeStream);
    const uint8_t memory[4] = {bonusCell, lastDirection, previousDirection, shiverCount};
    memstream_write(&writeStream, memory, sizeof memory);
    serializedSize = static_cast<int>(memstream_tell(&writeStream));
    memstream_rewind(&writeStream);
    std::memcpy(dst, serializationBuffer, static_cast<size_t>(serializedSize));
    return true;
}

int BotTree::serialize_size() {
    if (serializedSize == 0) {
        static uint8_t scratch[kSerializationBufferBytes];
        serialize(scratch);
        // The saved state of a host is a fixed part plus eight controllers.
        log_error("HARDCODED_SERIALIZE_SIZE=SIZE_SER+%d*8\n", serializedSize);
    }
    return serializedSize;
}

bool BotTree::unserialize(const void* src) {
    const int size = serialize_size();
    memstream_open(&readStream, serializationBuffer, sizeof serializationBuffer);
    memstream_rewind(&readStream);
    std::memcpy(serializationBuffer, src, static_cast<size_t>(size));
    memstream_rewind(&readStream);
    behaviorTree.unserialize(&readStream);
    uint8_t memory[4] = {};
    memstream_read(&readStream, memory, sizeof memory);
    bonusCell = memory[0];
    lastDirection = memory[1];
    previousDirection = memory[2];
    shiverCount = memory[3];
    // A tree whose current child could not be resumed has been put back to
    // its fresh state by the library; say so to the caller.
    return !memstream_failed(&readStream);
}
