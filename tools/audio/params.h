// Reading of the key=value lines that describe our sound effects, instruments and songs.
// The text sources (effects.txt, songs/*.txt) are made of lines of words; a word that holds
// an "=" is a named parameter. This header splits lines into words and reads numbers from
// them, recording the first error so that a faulty source is reported and never half-used.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace audio {

// One line of a source with its words; comments (from a word that starts with "#") removed.
struct SourceLine {
    int number = 0;
    std::vector<std::string> words;
};

std::vector<SourceLine> splitLines(std::string_view text);

// Parses a decimal or "0x" hexadecimal integer / a decimal number; false on any stray character.
bool parseInt(std::string_view word, int& value);
bool parseNumber(std::string_view word, double& value);

// Splits "key=value"; false when the word has no "=".
bool splitParam(std::string_view word, std::string_view& key, std::string_view& value);

// The first error met while reading a source, as "line N: message" (just the message for
// line 0, an error found after reading, such as a note a module format cannot hold).
struct ParseError {
    std::string message;
    bool failed() const { return !message.empty(); }
    void set(int line, const std::string& text) {
        if (message.empty()) message = line > 0 ? "line " + std::to_string(line) + ": " + text : text;
    }
};

} // namespace audio
