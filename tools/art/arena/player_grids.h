// The player figures as text grids: heads (13 rows) of the boy and the girl
// in three views, bodies (11 rows) in three views with their leg poses.
// A figure is a head stamped over a body in a 16 x 24 frame; the left view
// is the right view mirrored.
//
// Legend: k outline; 1..4 the player's colour, dark to light (recoloured per
// seat); S s t skin, light to dark; w eye white; W glove; b shoes and belt;
// g buckle; p antenna ball; I H h hair, light to dark.
#pragma once

namespace art::grids {

// clang-format off

// ----------------------------------------------------------------- heads

inline constexpr const char* kBoyFront[13] = {
    ".......kk.......",
    "......kppk......",
    ".......kk.......",
    ".....kkkkkk.....",
    "...kk444433kk...",
    "..k4444433332k..",
    ".k444kkkkkk332k.",
    ".k44kSSSSSSk32k.",
    ".k4kSSSSSSSsk2k.",
    ".k4kSwkSSwksk2k.",
    ".k3kSwkSSwksk2k.",
    "..k3ksSttSsk2k..",
    "...kkkkkkkkkk...",
};

inline constexpr const char* kBoyBack[13] = {
    ".......kk.......",
    "......kppk......",
    ".......kk.......",
    ".....kkkkkk.....",
    "...kk444433kk...",
    "..k4444433332k..",
    ".k444443333332k.",
    ".k444433333322k.",
    ".k444333333322k.",
    ".k443333333222k.",
    ".k433333332222k.",
    "..k3333332222k..",
    "...kkkkkkkkkk...",
};

inline constexpr const char* kBoySide[13] = {
    "......kk........",
    ".....kppk.......",
    "......kk........",
    "....kkkkkk......",
    "..kk4444333kk...",
    ".k44444333332k..",
    ".k4444433kkkkk..",
    ".k444443kSSSSk..",
    ".k44443kSSSSSSk.",
    ".k44443kSSSwkSk.",
    ".k33333kSSSwkSk.",
    "..k3332ksSSSSk..",
    "...kkkkkkkkkk...",
};

inline constexpr const char* kGirlFront[13] = {
    "....kk....kk....",
    "...k44k..k43k...",
    "...k443kk432k...",
    "....kkIHHHkk....",
    "...kIIHHHHHhk...",
    "..kIIHHHHHHHhk..",
    ".kIHHhhhhhhHhhk.",
    ".kIHkSSSSSSkHhk.",
    "kIHkSSSSSSSskhhk",
    "kIHkSwkSSwkskhhk",
    "kHhkSwkSSwkskhhk",
    ".khhksSttSskhhk.",
    "..kkkkkkkkkkkk..",
};

inline constexpr const char* kGirlBack[13] = {
    "....kk....kk....",
    "...k44k..k43k...",
    "...k443kk432k...",
    "....kkIHHHkk....",
    "...kIIHHHHHhk...",
    "..kIIHHHHHHHhk..",
    ".kIIHHHHHHHHhhk.",
    ".kIHHHHHHHHHhhk.",
    "kIHHHHHHHHHHhhhk",
    "kIHHHHHHHHHhhhhk",
    "kHhhHHHHHHhhhhhk",
    ".khhhHHHHhhhhhk.",
    "..kkkkkkkkkkkk..",
};

inline constexpr const char* kGirlSide[13] = {
    ".....kk.kk......",
    "....k44k43k.....",
    "....k443432k....",
    ".....kkIHHkk....",
    "...kIIHHHHHhk...",
    "..kIHHHHHHHHhk..",
    ".kIHHHHHHkkkkk..",
    ".kIHHHHHkSSSSk..",
    "kIHHhHHkSSSSSSk.",
    "kIHhhHHkSSSwkSk.",
    "kHhhhhhkSSSwkSk.",
    ".khhhhkksSSSSk..",
    "..kkkkkkkkkkk...",
};

// ---------------------------------------------------------------- bodies

inline constexpr const char* kBodyFront[11] = {
    "....kkkkkkkk....",
    "...k44443333k...",
    "..k4k4443332k3k.",
    "..k4k4443322k2k.",
    "..kWk4433322kWk.",
    "..kWkbbbgbbbkWk.",
    "...kk4333222kk..",
    "....k433k322k...",
    "....k43k.k32k...",
    "...kbbbk.kbbbk..",
    "...kkkkk.kkkkk..",
};

inline constexpr const char* kBodyBack[11] = {
    "....kkkkkkkk....",
    "...k44443333k...",
    "..k4k4443332k3k.",
    "..k4k4443322k2k.",
    "..kWk4433322kWk.",
    "..kWkbbbbbbbkWk.",
    "...kk4333222kk..",
    "....k433k322k...",
    "....k43k.k32k...",
    "...kbbbk.kbbbk..",
    "...kkkkk.kkkkk..",
};

inline constexpr const char* kBodySide[11] = {
    ".....kkkkkkk....",
    "....k4443332k...",
    "....k4422332k...",
    "....k4422332k...",
    "....k4422322k...",
    "....kbbWWbbbk...",
    ".....k43322k....",
    ".....k4k322k....",
    ".....k4kk32k....",
    "....kbbbkbbbk...",
    "....kkkkkkkkk...",
};

// Leg poses replace the last five body rows.
inline constexpr const char* kLegsFrontStep[5] = {
    "...kk4333222kk..",
    "....k433k322k...",
    "...kbbbkk32k....",
    "...kkkkkkbbbk...",
    ".........kkkk...",
};

inline constexpr const char* kLegsSideStride[5] = {
    ".....k43322k....",
    "....k43kk322k...",
    "...k43k..k32k...",
    "..kbbbk...kbbbk.",
    "..kkkkk...kkkkk.",
};

inline constexpr const char* kLegsSidePass[5] = {
    ".....k43322k....",
    ".....k4k322k....",
    "....kbbkk32k....",
    "....kkk.kbbbk...",
    "........kkkkk...",
};

// Sitting astride the kangaroo: the legs hang down its flanks.
inline constexpr const char* kLegsRiding[5] = {
    "..kk43333222kk..",
    "..kbk......kbk..",
    "..kkk......kkk..",
    "................",
    "................",
};

inline constexpr const char* kLegsRidingSide[5] = {
    "....kk43322k....",
    "....kbk..kbk....",
    "....kkk..kkk....",
    "................",
    "................",
};

// An arm thrown up in a jump, for the figure's left side (mirrored for the
// right), drawn beside the head.
inline constexpr const char* kArmRaised[7] = {
    ".kk.",
    "kWWk",
    "kWWk",
    ".k4k",
    ".k4k",
    ".k3k",
    "..kk",
};

// The kangaroo's head in front of its rider, part of the riding frames
// (the riding layer below shows the rest of the animal): seen from the
// front, and from the side facing right. Legend as for the kangaroo below,
// N its nose.
inline constexpr const char* kRooHeadFront[10] = {
    ".kk......kk.",
    "kRrk....kRrk",
    "kRrk....kRrk",
    ".kRrkkkkkRk.",
    "..kRRRrrrk..",
    ".kRRkRRkrrk.",
    ".kRRRRrrrrk.",
    "..kRcccccrk.",
    "...kccNcck..",
    "....kkkkk...",
};

inline constexpr const char* kRooHeadSide[9] = {
    "...kk.....",
    "..kRrk....",
    "..kRrk....",
    "...kRrkk..",
    "..kRRRRrk.",
    ".kRRkRRRrk",
    ".kRRRRRcNk",
    "..kRRrccck",
    "...kkkkkk.",
};

// The kangaroo's body in the riding layer, 16 x 8, under its rider:
// haunches and big feet from the front, feet and the tail from behind, the
// tail, haunch and feet from the side; on the ground and in the air. Legend:
// k outline, R r d fur light to dark, c cream belly and pouch.
inline constexpr const char* kRooFront[2][8] = {
    {
        "..kkk......kkk..",
        ".kRRrk....kRrrk.",
        ".kRrrdkkkkRrrdk.",
        "..kRrdccccRrdk..",
        "..kRrcccccccrk..",
        "..kkrccccccrkk..",
        ".kRRdk....kRRdk.",
        ".kkkkk....kkkkk.",
    },
    {
        "..kkk......kkk..",
        ".kRRrk....kRrrk.",
        ".kRrrdkkkkRrrdk.",
        "..kRrdccccRrdk..",
        "..kRrcccccccrk..",
        "..kkrccccccrkk..",
        "..kRdk....kRdk..",
        "..kkk......kkk..",
    },
};
inline constexpr const char* kRooBack[2][8] = {
    {
        "..kkk......kkk..",
        ".kRRrk....kRrrk.",
        ".kRrrrkkkkrrrdk.",
        "..kRrrrRRrrrdk..",
        "...kRrrrrrrdk...",
        "...kkkRrrdkkk...",
        ".kRRdkkRrkkRRdk.",
        ".kkkkk.kk.kkkkk.",
    },
    {
        "..kkk......kkk..",
        ".kRRrk....kRrrk.",
        ".kRrrrkkkkrrrdk.",
        "..kRrrrRRrrrdk..",
        "...kRrrrrrrdk...",
        "...kkkRrrdkkk...",
        "..kRdk.kk..kRdk.",
        "..kkk......kkk..",
    },
};
inline constexpr const char* kRooSide[2][8] = {
    {
        "................",
        "...........kkk..",
        "kk.....kkkkRrdk.",
        "kRkkkkkRRRrrrdk.",
        ".kRRrrRRRccccrk.",
        "..kkkRRrrcccck..",
        "....kRRRRdkkRk..",
        "....kkkkkkk.kk..",
    },
    {
        "................",
        "...........kkk..",
        ".......kkkkRrdk.",
        "kkkkkkkRRRrrrdk.",
        "kRRRrrRRRccccrk.",
        ".kkkkRRrrcccck..",
        "...kRRRRdk.kRk..",
        "...kkkkkk..kk...",
    },
};

// clang-format on

} // namespace art::grids
