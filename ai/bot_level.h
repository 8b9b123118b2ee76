// How well the bots play, per seat: the classic bots, or the clever ones
// that add what a good player knows to the same tree.
//
// The level is the host's setting (the command line, the league's sides),
// not part of the game record: the recorded demos replay the bots' presses,
// so a level changes nothing they need. A network game's start and a replay
// file carry it, since there every machine runs the bots itself.
#pragma once

enum class BotLevel { Classic, Clever };

void setBotLevel(int slot, BotLevel level);
void setAllBotLevels(BotLevel level);
BotLevel botLevel(int slot);
inline bool isClever(int slot) {
    return botLevel(slot) == BotLevel::Clever;
}

// "classic" or "clever"; false for any other text.
bool parseBotLevel(const char* text, BotLevel& level);
const char* botLevelName(BotLevel level);
