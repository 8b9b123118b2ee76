// The program's icon as text grids: a figure in its helmet, eyes on the lit
// bomb it holds in front of it. A small grid of 16 pixels, drawn to read at
// the menu's smallest size, and a detailed one of 32; the bomb is a second
// layer stamped over the figure.
//
// Legend: k outline; 1..4 the helmet and suit, dark to light; p P antenna
// ball and its shine; S s t skin, light to dark; w eye white; W glove;
// b shoes and belt; g buckle and fuse cap; B D bomb shell and its shade;
// h H the shell's shine; f fuse; o y Y X the spark, outside to centre.
#pragma once

namespace art::icon {

// clang-format off

inline constexpr const char* kFigure16[16] = {
    ".....kk.........",
    "....kppk........",
    ".....kk.........",
    "...kkkkkk.......",
    ".kk444433kk.....",
    "k4444443332k....",
    "k4kkkkkkkk2k....",
    "k4kSSSSSSk2k....",
    "k4kSkSSkSk2k....",
    "k3kSkSSkSk2k....",
    "k3kSSSSSsk2k....",
    ".kkkkkkkkkk.....",
    "..kW4433Wk......",
    "...k4332k.......",
    "...kbkkbk.......",
    "...kkkkkk.......",
};

inline constexpr const char* kBomb16[16] = {
    "................",
    "................",
    "..............y.",
    ".............yXy",
    "..............y.",
    ".............f..",
    "............f...",
    "...........kk...",
    "..........kkkk..",
    ".........kBBBBk.",
    "........kBhBBBDk",
    "........kBBBBBDk",
    "........kBBBBBDk",
    "........kBBBBDDk",
    ".........kBBDDk.",
    "..........kkkk..",
};

inline constexpr const char* kFigure32[32] = {
    "..........kkkk..................",
    ".........kPppk..................",
    ".........kpppk..................",
    "..........kkkk..................",
    "...........kk...................",
    "......kkkkkkkkkkkk..............",
    "....kk444444443333kk............",
    "...k4444444443333322k...........",
    "..k444444444333333222k..........",
    ".k44444444433333333222k.........",
    ".k44kkkkkkkkkkkkkkkk22k.........",
    ".k44kSSSSSSSSSSSSSsk22k.........",
    ".k44kSSwkSSSSSwkSSsk22k.........",
    ".k44kSSwkSSSSSwkSSsk22k.........",
    ".k43kSSwkSSSSSwkSSsk22k.........",
    ".k43kSSSSSSSSSSSSssk22k.........",
    ".k33kSSSSSSttSSSSssk21k.........",
    ".k33ksSSSSSSSSSSsssk21k.........",
    "..kkkkkkkkkkkkkkkkkkkk..........",
    ".....k444444333322k.............",
    "...kkk444444333322kk............",
    "..k44k444444333322k2k...........",
    "..k43k444443333322k2k...........",
    "..k43kbbbbbggbbbbbk2k...........",
    ".kWWWk443333332222kWWWk.........",
    ".kWWWk443333332222kWWWk.........",
    "..kkkk44433kk33222kkkk..........",
    ".....k44433kk33222k.............",
    ".....k4443k..k3222k.............",
    "....kbbbbbk..kbbbbbk............",
    "....kbbbbbk..kbbbbbk............",
    ".....kkkkk....kkkkk.............",
};

inline constexpr const char* kBomb32[32] = {
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "..........................o.y.o.",
    "...........................yYy..",
    ".........................oyYXYyo",
    "...........................yYy..",
    "..........................o.y.o.",
    "...........................f....",
    "..........................f.....",
    ".........................f......",
    "........................f.......",
    "......................kkkk......",
    "......................kggk......",
    "......................kkkk......",
    "....................kkBBBBkk....",
    "...................kBBBBBBBBk...",
    "..................kBhhBBBBBBDk..",
    ".................kBhHhBBBBBBBDk.",
    ".................kBhhBBBBBBBBDk.",
    "................kBBBBBBBBBBBBBDk",
    "................kBBBBBBBBBBBBBDk",
    "................kBBBBBBBBBBBBDDk",
    "................kBBBBBBBBBBBBDDk",
    ".................kBBBBBBBBBBDDk.",
    ".................kBBBBBBBBBDDDk.",
    "..................kBBBBBBBDDDk..",
    "...................kDBBBBDDDk...",
    "....................kkDDDDkk....",
    "......................kkkk......",
};

// clang-format on

} // namespace art::icon
