// The query and command functions through which the host and the bots see
// and steer the game record. Each reads or writes a few fixed fields and
// hides their encodings. They run between two frame steps; the frame step
// never calls them.
#pragma once

// Commands.
void addOneAIPlayer();
void addXAIPlayers(int count);
void pressStart();
void pressESC();
void pauseGameButton();
void chooseLevel(int level);
void setNoMonsterMode(int on);
void setFrameNumber(int frame);
void setTeamMode(int mode);
void setAutofire(int on);
void activeApocalypse();
void setDisease(int p, int kind, int frames);
void activeCheatMode();

// Player queries.
bool isAlive(int p);
bool isDead(int p);
int nbLives(int p);
bool isAIActiveForPlayer(int p);
int getInputForPlayer(int p);
bool hasPush(int p);
bool hasRollers(int p);
bool hasTriBomb(int p);
bool hasRemote(int p);
int invincibility(int p);
int nbBombsLeft(int p);
int flameSize(int p);
int xPlayer(int p);
int yPlayer(int p);
int cellPlayer(int p);
bool hasAnyDisease(int p);
bool hasSpeedDisease(int p);
bool hasSlowDisease(int p);
bool hasDiarrheaDisease(int p);
bool hasInvertedDisease(int p);
bool hasConstipationDisease(int p);
bool hasSmallBombDisease(int p);
int pixelsPerFrame(int p);
int framesToCrossACell(int p);
bool isInMiddleOfCell(int p);
int victories(int p);
bool bonusPlayerWouldLike(int p, int kind);
int dangerousCellForMonster(int slot);
bool tracesDecisions(int p);
int teamMask(int p);

// Game queries.
int numberOfPlayers();
bool replay();
int level();
bool inTheMenu();
bool isGameActive();
bool isAboutToWin();
bool isDrawGame();
bool won();
bool isApocalypseSoon();
bool isInTheApocalypse();
int teamMode();
bool autofire();
bool isGamePaused();
bool isGameUnPaused();
bool playerGotDisease();
bool someHumanPlayersAlive();
bool someHumanPlayersNotDead();
bool isSuicideOK(int p);
bool isXmasPeriod();

// Forgets the memories of the three queries that keep one (for tests).
void resetQueryMemories();
// Makes isXmasPeriod read this date (month 1..12) instead of the local one;
// month 0 returns to the local date. The answer already read stays until
// resetQueryMemories().
void setQueryDate(int month, int day);
