// Writes the manual page zorvik.6 (roff, section 6) from the same help table
// that the program's -h prints, so the two always list the same options.
//
//   zorvik_manpage <output file> <version> <date>
#include "sdl2/options_table.h"

#include <cstdio>
#include <string>

namespace {

// Text for roff: backslashes and hyphens escaped, a leading dot or quote kept
// from reading as a request.
std::string roff(const std::string& text) {
    std::string out;
    // The \& prints nothing, but it moves the dot or quote off the start of the line, where roff
    // looks for requests. It goes in before the loop, so its own backslash is not escaped. Only
    // the first character of the text is checked.
    if (!text.empty() && (text[0] == '.' || text[0] == '\'')) out = "\\&";
    for (char c : text) {
        // Each input character is replaced once and the result is not read again: "-a\b" becomes
        // "\-a\eb".
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    return out;
}

// An option's argument in italics: "<x>" as x, "[PORT]" as [PORT] with PORT
// in italics, "HOST[:PORT]" with HOST and PORT in italics.
std::string optionArgument(const std::string& argument) {
    std::string out;
    bool italic = false;
    for (char c : argument) {
        const bool word =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        // The font changes only where a run of word characters starts or ends, so "HOST[:PORT]"
        // gives "\fIHOST\fR[:\fIPORT\fR]".
        if (word != italic) {
            out += word ? "\\fI" : "\\fR";
            italic = word;
        }
        // Angle brackets are dropped only after the font check, so they still end a word: "<x>"
        // gives "\fIx\fR".
        if (c != '<' && c != '>') out += roff(std::string(1, c));
    }
    // An argument that ends in a word would otherwise leave the following ", " in italics.
    if (italic) out += "\\fR";
    return out;
}

// "-f <x>, --fx <x>" as bold names and italic arguments.
std::string optionNames(const std::string& names) {
    std::string out;
    size_t at = 0;
    while (at < names.size()) {
        size_t end = names.find(", ", at);
        // The last or only name has no separator after it and runs to the end of the string.
        if (end == std::string::npos) end = names.size();
        const std::string part = names.substr(at, end - at);
        const size_t space = part.find(' ');
        out += "\\fB";
        // Without an argument, space is npos and substr takes the whole part.
        out += roff(part.substr(0, space));
        out += "\\fR";
        if (space != std::string::npos) {
            out += ' ';
            out += optionArgument(part.substr(space + 1));
        }
        // Leaves before a separator is added after the last name.
        if (end == names.size()) break;
        out += ", ";
        at = end + 2;
    }
    return out;
}

// One .TP paragraph per option; a continuation line joins its entry's text.
void writeOptions(std::string& page, bool inUsage) {
    char text[160];
    for (int i = 0; i < kOptionHelpCount; ++i) {
        const OptionHelp& entry = kOptionHelp[i];
        // main calls this once with each value, so an entry lands in exactly one of the two
        // sections, in table order.
        if (entry.inUsage != inUsage) continue;
        // Empty names mark a continuation. Without a new .TP, roff fills its text into the
        // paragraph above, so it needs the same inUsage as the entry it continues.
        if (entry.names[0] != '\0') page += ".TP\n" + optionNames(entry.names) + "\n";
        page += roff(formatOptionText(entry, text, sizeof text)) + "\n";
    }
}

// This text and the two below go into the page without roff(), so requests and font escapes work
// and literal hyphens or backslashes need escaping by hand. Each must end in a newline, because
// the .SH that follows counts only at the start of a line.
const char* const kDescription =
    "Zorvik is an arcade arena game for up to eight players on one machine.\n"
    "Every player is a figure on an arena of 19 by 13 cells; players lay bombs whose flames\n"
    "run along the rows and columns, burn bricks, uncover bonuses and kill whoever they reach.\n"
    "Monsters fill the empty seats, bots play for anyone who is not there, an apocalypse of\n"
    "falling blocks ends long rounds, and the first player or team to five round wins takes\n"
    "the match.\n"
    ".PP\n"
    "In the menu, each player presses a bomb, ignite or jump key to join, chooses a name with\n"
    "the direction keys, and Return starts the match.\n"
    "Space adds a bot, P pauses, F11 switches fullscreen on and off and ESC quits.\n"
    "The program prints the two keyboard sets when it starts.\n"
    "Game controllers join the same way: A ignites, B lays a bomb, X jumps, start starts and\n"
    "pauses, select adds a bot.\n";

const char* const kEnvironment =
    ".TP\n"
    "\\fBHOME\\fR, \\fBTMP\\fR, \\fBTEMP\\fR\n"
    "The directory where the game unpacks its assets at start and deletes them again; the\n"
    "last one of these that is set wins, and without any the game uses \\fI/tmp\\fR.\n"
    ".TP\n"
    "\\fBZORVIK_USAGE_URL\\fR\n"
    "The address of the usage ping, one empty HTTP POST per run; an empty value turns it off.\n"
    ".TP\n"
    "\\fBSDL_GAMECONTROLLERCONFIG_FILE\\fR\n"
    "A file of controller mappings in SDL's format, for pads that SDL does not know.\n";

const char* const kExitStatus = "0 after a normal end, \\fB\\-h\\fR, \\fB\\-v\\fR or a passed demo check;\n"
                                "1 after a bad option, a failed start or a failed demo check;\n"
                                "3, 4 or 5 when the window, the renderer or the texture cannot be made.\n";

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <output file> <version> <date>\n", argv[0]);
        return 2;
    }
    std::string page;
    // The title line takes the date before the version, the reverse of the command line. Both go
    // in unescaped between quotes.
    page += ".TH ZORVIK 6 \"" + std::string(argv[3]) + "\" \"Zorvik " + argv[2] + "\" \"Games\"\n";
    page += ".SH NAME\nzorvik \\- arcade arena game for up to eight players\n";
    page += ".SH SYNOPSIS\n.B zorvik\n[\\fIoptions\\fR]\n";
    page += ".SH DESCRIPTION\n";
    page += kDescription;
    page += ".SH OPTIONS\n";
    writeOptions(page, true);
    page += ".SH TESTING AND DEBUGGING OPTIONS\n";
    writeOptions(page, false);
    page += ".SH ENVIRONMENT\n";
    page += kEnvironment;
    page += ".SH FILES\nThe game keeps no files between runs: its assets are inside the program.\n";
    page += ".SH EXIT STATUS\n";
    page += kExitStatus;

    // Opened only once the page is complete; an existing file is overwritten.
    FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(page.data(), 1, page.size(), out) == page.size();
    // fclose comes first so that it runs even after a short write. It also flushes the buffer, so
    // a full disk may show up only here.
    return std::fclose(out) == 0 && written ? 0 : 1;
}
