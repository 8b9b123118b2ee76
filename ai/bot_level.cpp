// The bots' level per seat.
#include "ai/bot_level.h"

#include <cstring>

namespace {

// One level per seat, shared by the functions below; zero initialisation starts each seat as
// Classic, the enumerator with value 0.
BotLevel levels[8] = {};

} // namespace

void setBotLevel(int slot, BotLevel level) {
    if (slot >= 0 && slot < 8) levels[slot] = level;
}

void setAllBotLevels(BotLevel level) {
    for (BotLevel& seat : levels)
        seat = level;
}

BotLevel botLevel(int slot) {
    // An out-of-range slot such as -1 or 8 reads as Classic, so isClever() is false for it.
    return slot >= 0 && slot < 8 ? levels[slot] : BotLevel::Classic;
}

// Matching is case-sensitive, and `level` keeps its old value on failure.
bool parseBotLevel(const char* text, BotLevel& level) {
    if (text == nullptr) return false;
    if (std::strcmp(text, "classic") == 0) {
        level = BotLevel::Classic;
        return true;
    }
    if (std::strcmp(text, "clever") == 0) {
        level = BotLevel::Clever;
        return true;
    }
    return false;
}

const char* botLevelName(BotLevel level) {
    return level == BotLevel::Clever ? "clever" : "classic";
}
