// The command line's help table; see options_table.h.
#include "sdl2/options_table.h"

#include <cstdio>
#include <cstring>

// Holds the help texts of the command line and fills their numbers in. printUsage walks the table
// up to kOptionHelpCount and prints the entries marked inUsage, each through formatOptionText. The
// table only describes: parsing follows the lists in options.cpp, and numbers such as 8000 and 2
// repeat initial values from host_state.cpp, so a change there must be repeated here.
const char* const kUsageSynopsis = "zorvik [options]";

// Entries print in this order, so the nameless second line of the level text must stay right
// behind the first. The value is 0 where the text has no %d.
const OptionHelp kOptionHelp[] = {
    {"-f <x>, --fx <x>", "\t\t", "FX volume: from 0 to 10", 0, true},
    {"-h, --help", "     \t\t", "Show summary of options", 0, true},
    {"-l <x>, --level <x>", "\t\t", "Start in level 0:Candy 1:Pinguine 2:Pink", 0, true},
    {"", "                   \t\t", "3:Jungle 4:Board 5:Soccer 6:Sky 7:Aliens", 0, true},
    {"-m, --nomonster", "\t\t", "No monster mode", 0, true},
    {"-s, --sex", "     \t\t", "Sex team mode", 0, true},
    {"-c, --color", "     \t\t", "Color team mode", 0, true},
    {"-k, --skynet", "     \t\t", "Humans vs. machines mode", 0, true},
    {"-d <x>, --deadzone <x>", "\t", "Set joysticks dead zone, default is %d", 8000, true},
    {"-z, --nomusic", "     \t\t", "No music", 0, true},
    {"-v, --version", "  \t\t", "Display version", 0, true},
    {"--host [PORT]", "  \t\t", "Open a network game (default port %d)", 2326, true},
    {"--join HOST[:PORT]", "\t\t", "Join a network game", 0, true},
    {"--net-delay N", "  \t\t", "Input delay of a network game: 0 to 4 frames, default 2", 0, true},
    {"--record FILE", "  \t\t", "Save the match being played as a replay", 0, true},
    {"--replay FILE", "  \t\t", "Play a replay back", 0, true},
    {"--bots <level>", "", "The bots' level: classic (the default) or clever", 0, false},
    {"-n, --noautofire", "", "No autofire", 0, false},
    {"-x <x>, --xbrz <x>", "", "Scale the picture by x, from 1 to 6, default is %d", 2, false},
    {"-a <n>, --aitest <n>", "", "Fill the seats with n bots and start the match at once", 0, false},
    {"-t <mask>, --tracemask <mask>", "",
     "Debug traces: bits 0 to 7 choose the players, 8 grid dumps, 9 decisions, default is %d", 257, false},
    {"-o <file>", "", "Write the messages to file instead of standard output", 0, false},
    {"-1, --cheat", "", "Debug keys F1 and F2 (L1 and L2 on a pad)", 0, false},
    {"-2, --slow", "", "Slow motion for bot debugging (accepted, no effect)", 0, false},
    {"-3 <n>, --frame <n>", "", "Start at frame n", 0, false},
    {"-4 <n>, --exit <n>", "", "With n = -1, run without a window", 0, false},
    {"-e, --checkDemoMode", "", "Play the recorded demos and check their results", 0, false},
    {"--debugtraces <x>", "", "Another name for --deadzone", 0, false},
};

// Counted here because other files see the array declared without its size.
const int kOptionHelpCount = static_cast<int>(sizeof kOptionHelp / sizeof kOptionHelp[0]);

// Only the first %d is replaced. The text is never used as a format itself, so other percent signs
// would print unchanged.
const char* formatOptionText(const OptionHelp& entry, char* out, int size) {
    const char* mark = std::strstr(entry.text, "%d");
    if (!mark) {
        std::snprintf(out, static_cast<size_t>(size), "%s", entry.text);
        return out;
    }
    // Joins the part before the mark, the number and the part after its two characters: "default
    // is %d" with 8000 becomes "default is 8000". Output too long for size is cut.
    std::snprintf(out, static_cast<size_t>(size), "%.*s%d%s", static_cast<int>(mark - entry.text), entry.text,
                  entry.value, mark + 2);
    return out;
}
