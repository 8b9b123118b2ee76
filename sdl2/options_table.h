// The one table of the command line's help: the usage text that -h prints and
// the manual page are both made from it, so they cannot drift apart.
#pragma once

struct OptionHelp {
    // The option's names as the usage shows them ("-f <x>, --fx <x>"); empty
    // for a line that continues the text of the entry before it.
    const char* names;
    // What stands between the names and the text in the usage line.
    const char* gap;
    // The description; a "%d" in it shows `value`.
    const char* text;
    int value;
    // Printed by -h; the other entries (testing and debugging options) are
    // described by the manual page only.
    bool inUsage;
};

// "zorvik [options]": the usage's first line and the manual page's synopsis.
extern const char* const kUsageSynopsis;
extern const OptionHelp kOptionHelp[];
extern const int kOptionHelpCount;

// The entry's text with its value filled in; returns `out`.
const char* formatOptionText(const OptionHelp& entry, char* out, int size);
