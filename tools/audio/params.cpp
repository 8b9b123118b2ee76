// Splitting of source text into words and reading of numbers, shared by the effect and song readers.
#include "params.h"

#include <cstdlib>

namespace audio {

// Cuts source text into numbered lines of words, and turns words into numbers or key=value pairs.
// Lines left without words are dropped, so each returned line has at least one and parseEffects
// can read the first unchecked. The other three functions return false on bad input and leave
// their outputs as they were.
std::vector<SourceLine> splitLines(std::string_view text) {
    std::vector<SourceLine> lines;
    int number = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // Blank and comment lines count too, so error messages give the line as an editor shows
        // it.
        ++number;
        // "#" starts a comment at the start of a word; inside one it is a sharp, as in "C#4".
        for (size_t h = 0; h < line.size(); ++h)
            if (line[h] == '#' && (h == 0 || line[h - 1] == ' ' || line[h - 1] == '\t')) {
                line = line.substr(0, h);
                break;
            }
        SourceLine out;
        out.number = number;
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
            size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            if (i > start) out.words.emplace_back(line.substr(start, i - start));
        }
        if (!out.words.empty()) lines.push_back(std::move(out));
        // After the last line this passes the end of the text and stops the loop.
        pos = end + 1;
    }
    return lines;
}

bool parseInt(std::string_view word, int& value) {
    if (word.empty()) return false;
    std::string s(word);
    char* end = nullptr;
    // Without the 0x prefix the base is 10, so "010" is ten, not octal eight.
    const bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    long v = std::strtol(s.c_str(), &end, hex ? 16 : 10);
    // The whole word must be a number: "12a" fails.
    if (end == s.c_str() || *end != '\0') return false;
    value = static_cast<int>(v);
    return true;
}

bool parseNumber(std::string_view word, double& value) {
    if (word.empty()) return false;
    std::string s(word);
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || *end != '\0') return false;
    value = v;
    return true;
}

bool splitParam(std::string_view word, std::string_view& key, std::string_view& value) {
    size_t eq = word.find('=');
    if (eq == std::string_view::npos) return false;
    // The first "=" splits the word, and both parts are views into it, so its text must outlive
    // them. "peak=" gives an empty value, which parseNumber refuses.
    key = word.substr(0, eq);
    value = word.substr(eq + 1);
    return true;
}

} // namespace audio
