// The game state record `m`: the whole state of the game core in one flat,
// trivially copyable record.
//
// Everything the game knows lives here: its variables and texts, the input
// slots the host fills, the cell layers, the slots of players and monsters,
// the bombs, the clocks, the palettes, the frame buffers and the picture
// memory loaded from the data file. The host, the query functions and the
// bots read and write fields of `m` between two frame steps; the frame step
// `program()` advances it by exactly one displayed frame. Because the record
// is plain data, a snapshot is a byte copy and a state hash is a hash of its
// bytes. References between records are indices, never pointers.
//
// Multi-byte values are in the machine's own byte order. The layouts that
// the rules address by byte offset (the input block, the bomb records, the
// bomb statistics, the disease pairs, the rules blocks) are pinned by the
// static assertions at the end of this file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

inline constexpr int kSlots = 8;
inline constexpr int kGridBytes = 13 * 32;   // one cell layer: 13 rows of 32 bytes
inline constexpr int kPictureBytes = 64000;  // 320 x 200 palette indices
inline constexpr int kPaletteBytes = 768;    // 256 x red, green, blue
inline constexpr int kItemCount = 57;        // items of the data file
inline constexpr int kPicturePlaces = 55;    // non-empty items: 39 pictures, 16 demos
inline constexpr int kBombRecords = 247;     // 19 x 13 cells, one bomb per cell at most
inline constexpr int kLoadBufferBytes = 65535;
inline constexpr int kLiveBonusCodes = 256;  // more than the cells of the arena

// Byte offsets within the input block (see InputBlock).
inline constexpr int kInputSlotBytes = 7;
inline constexpr int kBotAreaOffset = 64;
inline constexpr int kStartPressedOffset = 56;
inline constexpr int kInputChangedOffset = 58;
inline constexpr int kNoInputSlot = 512;  // `playerControl` of an empty seat

// A bomb's `owner` is the index of its owner's `playerBombStats` record;
// rain bombs of the apocalypse belong to nobody.
inline constexpr uint32_t kNoOwner = 0xFF;

// One record of `bombList`. A record is free while its countdown is 0.
struct Bomb {
    uint32_t owner;      // slot index of the owner, or kNoOwner
    uint32_t countdown;  // frames until the explosion; 0 = free record
    uint32_t cell;       // cell offset 32*y + x
    uint16_t flame;      // reach in cells
    uint16_t remoteState;  // 0 timed, 1 waits for the ignite key, 2 released
    int16_t slideX;
    int16_t slideY;
    int16_t shiftX;  // -8..7: offset of a sliding bomb from its cell centre
    int16_t shiftY;
};

// One record of `playerBombStats`: five words per slot.
struct BombStats {
    uint32_t bombsAvailable;
    uint32_t flameSize;
    uint32_t fuseLength;
    uint32_t speedClass;
    uint32_t remoteFlag;
};

// One `diseaseState` pair.
struct DiseaseState {
    int16_t kind;
    int16_t framesLeft;
};

// The 512-byte input block. The human area starts at byte 0, the bot area
// 64 bytes later with the same layout; `playerControl` holds byte offsets
// into this block.
struct InputBlock {
    uint8_t humanInputSlots[kSlots][kInputSlotBytes];  // 0..55
    uint8_t startPressed;                              // 56
    uint8_t startPressedHigh;                          // 57: cleared together with 56
    uint8_t inputChangedFlag;                          // 58
    uint8_t humanAreaSpare[5];                         // 59..63
    uint8_t botInputSlots[kSlots][kInputSlotBytes];    // 64..119
    uint8_t botStartPressed;                           // 120
    uint8_t botStartPressedHigh;                       // 121
    uint8_t botInputChangedFlag;                       // 122
    uint8_t spare[512 - 123];
};

// The per-theme rules block a round starts from (564 bytes).
struct RulesBlock {
    uint16_t startX[kSlots];
    uint16_t startY[kSlots];
    uint8_t drawingValues[112];       // copied into `slotDrawValues`, used by sprite drawing only
    uint32_t animationChoice[kSlots];  // copied into `slotAnimationChoice`, sprite drawing only
    uint32_t extraLives[kSlots];
    BombStats humanDefaultStats;
    BombStats slotDefaultStats[kSlots];
    uint32_t invincibilityTimer[kSlots];
    uint32_t frozenTimer[kSlots];
    uint32_t playerInvincibilityTimer;
    uint32_t playerFrozenTimer;
    uint32_t hasPushFlag[kSlots];
    uint32_t animationTiming[kSlots];  // 3 or 4, sprite drawing only
    uint32_t playerHasPushFlag;
    uint32_t playerHasRollersFlag;
    uint8_t levelBonusTable[32];
};

// A theme's apocalypse schedule: a value per cell and the tick mask.
struct ApocalypseBlock {
    uint8_t cells[kGridBytes];
    uint32_t tickMask;
};

// One entry of `rainLaunchTable`.
struct RainLaunch {
    uint32_t cell;
    int16_t shift;
    int16_t slide;
    uint32_t countdown;
};

// One entry of a drawing list: positions in a 320-wide picture.
struct DrawEntry {
    uint16_t source;
    uint16_t destination;
};

// One slot's sprite for the arena frame, rebuilt every frame from the slot's
// position, jump height and animation state.
struct SlotSprite {
    uint16_t sheet;        // data-file item of the sprite sheet
    uint16_t source;       // position in the sheet, or 666 = not drawn
    int32_t destination;   // position in the frame (may lie above row 0)
    uint16_t height;
    uint16_t width;
    uint8_t blink;         // drawn in the invincibility look
    uint8_t sick;          // drawn in the sick look
    uint8_t spare[2];
};

inline constexpr int kDrawListEntries = 600;
inline constexpr uint16_t kSpriteEndMark = 666;

// The constant tables: one contiguous stretch of the record that the game
// logic never writes (the read-only self-check compares it byte by byte).
struct RecordTables {
    uint8_t levelSequence[9];      // themes in play order, then the end mark 'B'
    uint8_t demoTable[16];         // data-file items of the demos, in play order
    uint8_t teamTables[3][kSlots];  // by `matchTeamMode` 0, 1, 2
    uint8_t columnPan[32];
    uint8_t diseaseTable[16];
    uint8_t bonusRandomTable[99];
    uint8_t monsterBonusTable[16];
    uint8_t blinkTable[1024];
    uint8_t hopHeights[35];   // jump state 1, timer 15..49
    uint8_t leapHeights[35];  // jump state 2, timer 15..49
    uint8_t lossHeights[33];  // jump state 3, timer 0..32
    uint8_t spare0[1];
    uint32_t startShuffle[16][kSlots];
    uint32_t roundTimeTable[8];
    uint32_t levelRulesIndex[8];
    RulesBlock rulesBlocks[8];
    uint8_t brickTemplates[8][kGridBytes];
    uint8_t itemTemplates[8][kGridBytes];
    ApocalypseBlock apocalypseBlocks[8];
    uint32_t monsterScript[16];
    uint32_t monsterScriptStart[kSlots];
    uint32_t rainDelayTable[18];
    RainLaunch rainLaunchTable[31];
    uint8_t backgroundTable[8][4];  // per theme: data-file items of its background frames
    uint16_t pauseAnimation[42];    // entry pauseFlag / 4; entry 41 is the end mark 666
    uint8_t glyphColours[16][16];   // per text colour c: font pixel value v (240..255) -> glyphColours[c][v - 240]
    uint8_t titlePalette[kPaletteBytes];
    uint8_t arenaPalette[kPaletteBytes];
    uint8_t scorePalette[kPaletteBytes];
    uint8_t victoryPalette[kPaletteBytes];
    uint8_t drawPalette[kPaletteBytes];
    char loadErrorText[80];
    char panelStartText[129];
    uint8_t spare1[3];
};

struct Record {
    // Runtime state.
    uint8_t isLittleEndian;
    uint8_t executionFinished;
    uint8_t resumeSelector;  // 0 before the cold start; 1 main loop; 2 game frame loop
    uint8_t centredEggRule;  // 1: eggs are taken only exactly centred, as in a replay (demo recording)
    int32_t frameCounter;

    // Host-written start values and the data file.
    char dataFileName[11];
    uint8_t skipPictureLoad;
    uint32_t dataFileBase;
    uint8_t byteSwapData;
    char versionDigits[3];
    int32_t keyCodeTable[64];
    char dataDirectory[512];  // empty = none; the host writes a copy of its extract path
    uint32_t itemTable[59];   // sizes, converted in place to start positions; then 0xFFFFFFFF

    // Sound requests for the host.
    int32_t soundRingWriteIndex;
    uint8_t soundRing[28];

    // Input.
    InputBlock input;
    uint8_t replayInput[64];  // 8 x 7 bytes filled from a demo recording
    uint8_t nameLetters[128];  // a seat's name at its input slot's byte offset

    // Match flow.
    uint8_t screenMode;  // 83 menu, 1 match
    uint8_t gamePhase;   // 3 running, 68 draw, 90 score, 37 next round, 86 victory, 77 leave
    uint8_t replayFlag;  // 0 live, 2 demo
    uint8_t pauseFlag;
    int32_t pictureTime;
    int32_t attractTimer;
    int32_t attractDelay;
    int32_t playerCount;
    int32_t monsterSlots;
    int32_t playerSlotLimit;
    uint8_t botJoinCounter;
    uint8_t teamModeValue;
    uint8_t matchTeamMode;
    uint8_t themeNumber;
    int32_t playerControl[kSlots];
    int32_t nameState[kSlots];
    int32_t nameRepeat[kSlots];
    char panelTexts[kSlots][128];
    int32_t playerTeam[kSlots];
    int32_t victoryCount[kSlots];
    int32_t roundWinner;
    int32_t chosenLevel;
    char roundClock[2];
    uint8_t escPressed;
    uint8_t autofireFlag;
    uint32_t allDeadCountdown;
    uint32_t roundEndCountdown;
    uint32_t drawTime;
    uint32_t scoreTime;
    uint32_t victoryTime;
    uint32_t bombsBlocked;
    int32_t nextDemoIndex;
    uint32_t demoStart;  // data-file item of the demo being played
    uint32_t demoPosition;
    uint32_t demoFramesLeft;
    uint32_t demoPlayerCount;
    uint8_t noMonsterMode;
    uint8_t apocalypseActive;
    uint8_t hurryFlag;
    uint8_t clockSubTicks;
    uint8_t roundClockSubTicks;
    uint8_t spare1;
    uint16_t roundClockSlide;

    // The arena.
    uint8_t brickGrid[kGridBytes];
    uint8_t itemGrid[kGridBytes];
    uint8_t occupancyGrid[kGridBytes];
    int8_t bombDrawShiftX[kGridBytes];
    int8_t bombDrawShiftY[kGridBytes];
    uint8_t apocalypseCellTable[kGridBytes];
    uint32_t apocalypseTickMask;
    uint8_t levelBonusTable[32];

    // The slots: players first, monsters after them.
    uint16_t playerPixelX[kSlots];
    uint16_t playerPixelY[kSlots];
    uint32_t moveDirection[kSlots];
    uint32_t movingFlag[kSlots];
    uint8_t actionKeys[kSlots][4];  // [0] lay bomb, [1] ignite, [2] jump
    int32_t playerStatus[kSlots];
    uint32_t lastCell[kSlots];
    uint32_t frozenTimer[kSlots];
    int32_t hasPushFlag[kSlots];
    int32_t hasRollersFlag[kSlots];
    int32_t hasTriBombFlag[kSlots];
    DiseaseState diseaseState[kSlots];
    int32_t ridingFlag[kSlots];
    uint32_t jumpState[kSlots];
    uint32_t jumpTimer[kSlots];
    uint32_t jumpHeightScreen[kSlots];
    uint32_t jumpHeight[kSlots];
    uint32_t mountRequest[kSlots];
    uint32_t leapStartTimer[kSlots];
    BombStats playerBombStats[kSlots];
    uint32_t extraLives[kSlots];
    uint32_t invincibilityTimer[kSlots];
    uint32_t invincibleBlink[kSlots];
    uint32_t layTapCounter[kSlots];
    uint32_t monsterStuckCounter[kSlots];
    uint32_t lastFreeDirection[kSlots];
    uint32_t monsterScriptPos[kSlots];
    uint8_t slotDrawValues[112];
    uint32_t slotAnimationChoice[kSlots];
    uint32_t slotAnimationTiming[kSlots];

    // Bombs.
    int32_t bombCount;
    Bomb bombList[kBombRecords];

    // Bonuses.
    uint32_t bonusRandomPos;
    uint32_t monsterBonusPos;
    uint32_t noBonusTimer;
    uint32_t clockBonusBeeps;
    // The codes brickBonus and monsterBonus left, in their order, since a
    // reader last set the count to 0 (the demo recorder does before every
    // frame step and writes them into its stream where a replay reads
    // them). Codes past the capacity are counted but not kept.
    uint32_t liveBonusCount;
    uint8_t liveBonusCodes[kLiveBonusCodes];

    // The clocks and the apocalypse.
    uint16_t apocalypseTimer;
    uint16_t spare2;
    uint32_t bombRainLevel;
    uint32_t bombRainDelay;
    uint32_t bombRainPos;
    uint32_t bombRainCursor;

    // Frame composition.
    uint8_t screenSourceFlag;  // fade state: 0 none, 1 fading out, 2 fading in
    uint8_t spare3[3];
    uint32_t backgroundFrame;
    uint32_t animationDelay;
    uint32_t drawFrame;
    uint32_t victoryFrame;
    uint32_t menuScroll;  // position of the menu's scrolling welcome text
    uint16_t tileCount;
    DrawEntry tileList[kDrawListEntries];
    uint16_t spriteCount;
    DrawEntry spriteList[kDrawListEntries];
    SlotSprite slotSprites[kSlots + 1];
    uint8_t currentPalette[kPaletteBytes];
    uint8_t loadedPalette[kPaletteBytes];
    uint8_t palette[kPaletteBytes];

    // The constant tables.
    RecordTables tables;

    // Frame buffers and picture memory.
    uint8_t loadBuffer[kLoadBufferBytes];
    uint8_t spare4;
    uint8_t screenBuffer[kPictureBytes];
    uint8_t pictures[kPicturePlaces][kPictureBytes];
};

extern Record m;

// Brings `m` to its start image: every field its start value, the constant
// tables filled, everything else zero.
void resetRecord();

// The input block as bytes: `playerControl` values are offsets into it.
inline uint8_t* inputBlock() { return reinterpret_cast<uint8_t*>(&m.input); }

// The place of a data-file item in picture memory, or null for the two
// empty items 28 and 29 and for numbers outside the file.
uint8_t* picture(int item);

// The join-screen picture (item 5), which the host may replace at Christmas.
inline uint8_t* menuPicture() { return picture(5); }

// The read-only region of the record: where the constant tables lie.
inline constexpr size_t kTablesOffset = offsetof(Record, tables);
inline constexpr size_t kTablesSize = sizeof(RecordTables);

static_assert(std::is_trivially_copyable_v<Record>);
static_assert(std::is_standard_layout_v<Record>);
static_assert(sizeof(Bomb) == 24);
static_assert(sizeof(BombStats) == 20);
static_assert(sizeof(DiseaseState) == 4);
static_assert(sizeof(RulesBlock) == 564);
static_assert(offsetof(RulesBlock, drawingValues) == 32);
static_assert(offsetof(RulesBlock, animationChoice) == 144);
static_assert(offsetof(RulesBlock, extraLives) == 176);
static_assert(offsetof(RulesBlock, humanDefaultStats) == 208);
static_assert(offsetof(RulesBlock, slotDefaultStats) == 228);
static_assert(offsetof(RulesBlock, invincibilityTimer) == 388);
static_assert(offsetof(RulesBlock, frozenTimer) == 420);
static_assert(offsetof(RulesBlock, playerInvincibilityTimer) == 452);
static_assert(offsetof(RulesBlock, playerFrozenTimer) == 456);
static_assert(offsetof(RulesBlock, hasPushFlag) == 460);
static_assert(offsetof(RulesBlock, animationTiming) == 492);
static_assert(offsetof(RulesBlock, playerHasPushFlag) == 524);
static_assert(offsetof(RulesBlock, playerHasRollersFlag) == 528);
static_assert(offsetof(RulesBlock, levelBonusTable) == 532);
static_assert(sizeof(ApocalypseBlock) == 420);
static_assert(sizeof(RainLaunch) == 12);
static_assert(sizeof(InputBlock) == 512);
static_assert(offsetof(InputBlock, humanInputSlots) == 0);
static_assert(offsetof(InputBlock, startPressed) == kStartPressedOffset);
static_assert(offsetof(InputBlock, startPressedHigh) == 57);
static_assert(offsetof(InputBlock, inputChangedFlag) == kInputChangedOffset);
static_assert(offsetof(InputBlock, botInputSlots) == kBotAreaOffset);
static_assert(offsetof(InputBlock, botStartPressed) == kBotAreaOffset + kStartPressedOffset);
static_assert(offsetof(InputBlock, botInputChangedFlag) == kBotAreaOffset + kInputChangedOffset);
static_assert(sizeof(Record::nameLetters) >= kBotAreaOffset + kSlots * kInputSlotBytes);
