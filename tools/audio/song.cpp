// Reader of the song texts; see song.h for the notation.
#include "song.h"

#include <cmath>
#include <map>

namespace audio {
namespace {

// A track: one channel's run of cells, placed into patterns by name.
using TrackCells = std::vector<Cell>;
// Reads a song text line by line into a Song: instruments with their layers, named tracks of
// cells, and patterns that place those tracks on channels. The first word of a line picks its
// handler; a line without a keyword continues the open track or pattern. Names are resolved as
// they are met, so instruments, aliases and tracks have to be defined before use, and patterns
// before the order. The first error stops the reading, so the song is complete only if the error
// object stays clear. withLoopJump is a separate step that writes the restart position into the
// last pattern.
struct Track {
    TrackCells cells;
    int line = 0;        // where it is defined
    bool placed = false; // some pattern places it
};

// Octave 0 starts at 12, so "C-0" is 12 and "A-4" is 12 * 5 + 9 = 69. Flats and lower-case letters
// are refused, and note keeps its value on failure.
bool parseNote(std::string_view s, int& note) {
    static const char kNames[] = "C-C#D-D#E-F-F#G-G#A-A#B-";
    if (s.size() != 3 || s[2] < '0' || s[2] > '9') return false;
    for (int i = 0; i < 12; ++i)
        if (s[0] == kNames[2 * i] && s[1] == kNames[2 * i + 1]) {
            note = 12 * (s[2] - '0' + 1) + i;
            return true;
        }
    return false;
}

// Upper-case letters run on to Z = 35 because an effect command may lie beyond F; lower case stops
// at f. A caller that needs a true hexadecimal digit must also check that the value is below 16.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// One reader serves one text: the song, the known names and the open block build up as lines
// arrive. Handlers report through fail() and often carry on to their end, relying on read() to
// stop after that line.
class SongReader {
  public:
    explicit SongReader(ParseError& error) : error_(error) {}

    Song read(std::string_view text) {
        std::vector<SourceLine> lines = splitLines(text);
        for (const SourceLine& line : lines) {
            line_ = line.number;
            const std::string& head = line.words[0];
            // Keywords are tested before cells, so a continuation line inside a track can't begin
            // with an alias that is spelt like one of them.
            if (head == "song") songLine(line.words);
            else if (head == "instrument") instrumentLine(line.words);
            else if (head == "layer") layerLine(line.words);
            else if (head == "alias") aliasLine(line.words);
            else if (head == "track") trackLine(line.words);
            else if (head == "pattern") patternLine(line.words);
            else if (head == "order") orderLine(line.words);
            else if (mode_ == Mode::Track)
                cellWords(line.words, 0, tracks_[currentTrack_].cells);
            else if (mode_ == Mode::Pattern) channelLine(line.words);
            else fail("unexpected line '" + head + "'");
            if (error_.failed()) return song_;
        }
        if (song_.order.empty()) fail("the song has no order");
        if (song_.fileName.empty()) fail("the song has no file name");
        // Runs only on a song read without error, because it follows indices that the handlers
        // have validated and moves line_ to the definitions it reports.
        if (!error_.failed()) checkEverythingIsPlayed();
        return song_;
    }

  private:
    // The block that later lines belong to. Song and alias lines leave it as it is; an order line
    // closes it.
    enum class Mode { None, Instrument, Track, Pattern };

    void fail(const std::string& message) { error_.set(line_, message); }

    // What the text defines but the song never plays is a slip in the text (a misspelt name,
    // a word read as something else): refused, with the line of the definition.
    void checkEverythingIsPlayed() {
        // The map is walked in name order, so of several unplaced tracks the first by name is
        // reported, not the first in the text.
        for (const auto& [name, track] : tracks_)
            if (!track.placed) {
                line_ = track.line;
                fail("track '" + name + "' is placed in no pattern");
                return;
            }
        std::vector<bool> ordered(song_.patterns.size(), false);
        for (int p : song_.order)
            ordered[static_cast<size_t>(p)] = true;
        std::vector<bool> played(song_.instruments.size(), false);
        for (size_t p = 0; p < song_.patterns.size(); ++p) {
            if (!ordered[p]) {
                line_ = patternLines_[p];
                fail("pattern '" + song_.patterns[p].name + "' is not in the order");
                return;
            }
            // Only a cell with a note counts as playing its instrument; an instrument number on a
            // cell without a note does not.
            for (const Cell& cell : song_.patterns[p].cells)
                if (cell.note >= 0 && cell.instrument >= 1)
                    played[static_cast<size_t>(cell.instrument - 1)] = true;
        }
        for (size_t i = 0; i < played.size(); ++i)
            if (!played[i]) {
                line_ = instrumentLines_[i];
                fail("instrument " + std::to_string(i + 1) + " '" + song_.instruments[i].name +
                     "' plays no note");
                return;
            }
    }

    // True when a channel line would read `name` as one of its own words instead of a track.
    static bool readsAsChannelWord(const std::string& name) {
        int value = 0;
        if (name[0] == '~' && parseInt(std::string_view(name).substr(1), value)) return true;
        if (name[0] == 'v' && parseInt(std::string_view(name).substr(1), value)) return true;
        // These characters are notation: "bass-2" would be looked up as the track "bass" moved
        // down two semitones.
        return name.find_first_of("+-!@*()") != std::string::npos;
    }

    // Words without "=" are joined with single spaces into the title, wherever they stand among
    // the parameters.
    void songLine(const std::vector<std::string>& words) {
        for (size_t i = 1; i < words.size(); ++i) {
            std::string_view key, value;
            if (!splitParam(words[i], key, value)) {
                song_.title += (song_.title.empty() ? "" : " ") + words[i];
                continue;
            }
            int v = 0;
            if (key == "file") {
                song_.fileName = std::string(value);
                // The file name's ending picks the format. It has to be upper case with at least
                // one character before it, so "a.xm" does not count as XM.
                song_.xm = song_.fileName.size() > 3 && song_.fileName.substr(song_.fileName.size() - 3) == ".XM";
                continue;
            }
            if (!parseInt(value, v)) fail("bad number in '" + words[i] + "'");
            if (key == "channels") song_.channels = v;
            else if (key == "speed") song_.speed = v;
            else if (key == "tempo") song_.tempo = v;
            else if (key == "restart") song_.restart = v;
            else fail("unknown song parameter '" + std::string(key) + "'");
        }
        if (song_.channels < 1 || song_.channels > 32) fail("bad channel count");
    }

    void instrumentLine(const std::vector<std::string>& words) {
        Instrument ins;
        if (words.size() < 3 || !parseInt(words[1], ins.number)) {
            fail("expected: instrument <number> <name> key=value ...");
            return;
        }
        // Cells find their instrument at index number - 1, so the numbers can't skip or repeat.
        if (ins.number != static_cast<int>(song_.instruments.size()) + 1) fail("instruments must be numbered 1, 2, ...");
        ins.name = words[2];
        for (size_t i = 3; i < words.size(); ++i) {
            std::string_view key, value;
            if (!splitParam(words[i], key, value)) {
                fail("expected key=value, got '" + words[i] + "'");
                return;
            }
            if (key == "env") {
                size_t pos = 0;
                // "0:64,10:32" gives the points (0, 64) and (10, 32). After the last point the
                // position lies past the end, which ends the loop.
                while (pos < value.size()) {
                    size_t comma = value.find(',', pos);
                    if (comma == std::string_view::npos) comma = value.size();
                    std::string_view point = value.substr(pos, comma - pos);
                    size_t colon = point.find(':');
                    int tick = 0, vol = 0;
                    if (colon == std::string_view::npos || !parseInt(point.substr(0, colon), tick) ||
                        !parseInt(point.substr(colon + 1), vol))
                        fail("bad envelope point");
                    ins.envelope.emplace_back(tick, vol);
                    pos = comma + 1;
                }
                continue;
            }
            double v = 0;
            if (!parseNumber(value, v)) fail("bad number in '" + words[i] + "'");
            // Whole-number parameters drop any fraction: volume=40.9 is read as 40.
            const int n = static_cast<int>(v);
            if (key == "cycle") ins.cycle = n;
            else if (key == "periods") ins.periods = n;
            else if (key == "shift") ins.shift = n;
            else if (key == "seconds") ins.seconds = v;
            else if (key == "volume") ins.volume = n;
            else if (key == "loop") ins.loop = n != 0;
            else if (key == "peak") ins.peak = v;
            else if (key == "bits") ins.bits = n;
            else if (key == "pan") ins.panning = n;
            else if (key == "sustain_point") ins.sustainPoint = n;
            else if (key == "fadeout") ins.fadeout = n;
            else fail("unknown instrument parameter '" + std::string(key) + "'");
        }
        instrumentLines_.push_back(line_);
        // An even cycle makes cycle * periods even, so renderInstrument's last rounding to an even
        // frame count adds nothing to a looped sample already fitted to whole loops.
        if (ins.cycle < 0 || ins.cycle % 2 || ins.periods < 1 || ins.volume < 0 || ins.volume > 64 || (ins.bits != 8 && ins.bits != 16))
            fail("bad instrument parameters");
        song_.instruments.push_back(std::move(ins));
        mode_ = Mode::Instrument;
    }

    void layerLine(const std::vector<std::string>& words) {
        if (mode_ != Mode::Instrument) {
            fail("layer outside an instrument");
            return;
        }
        std::vector<std::string> rest;
        double harmonic = 0;
        for (const std::string& w : words) {
            // harm= is taken out here because it is stored with the instrument; the remaining
            // words go to parseLayer.
            if (w.rfind("harm=", 0) == 0) {
                if (!parseNumber(std::string_view(w).substr(5), harmonic)) fail("bad harmonic");
            } else {
                rest.push_back(w);
            }
        }
        Instrument& ins = song_.instruments.back();
        // The loop spans this many periods, so harm=1.5 with periods=2 makes 3 whole waves and
        // joins at the seam, while with periods=1 it would stop halfway through a wave.
        const double steps = harmonic * ins.periods;
        if (ins.cycle > 0 && ins.loop && std::fabs(steps - std::round(steps)) > 1e-9)
            fail("harm= of a looped tone must be a multiple of 1/periods");
        ins.layers.push_back(parseLayer(rest, 1, line_, error_));
        // Kept in step with layers, one entry for each. Without harm=, a layer of an instrument
        // with a cycle gets the fundamental; a 0 tells renderInstrument to leave the layer's own
        // frequency.
        ins.harmonics.push_back(ins.cycle > 0 && harmonic == 0 ? 1 : harmonic);
    }

    void aliasLine(const std::vector<std::string>& words) {
        if (words.size() != 3) {
            fail("expected: alias <word> <cell>");
            return;
        }
        Cell cell;
        // A private instrument memory: an alias neither takes nor changes the current track's
        // instrument, so an alias for a note has to carry its own, as in "C-2@3".
        int sticky = 0;
        if (parseCell(words[2], cell, sticky)) aliases_[words[1]] = cell;
    }

    void trackLine(const std::vector<std::string>& words) {
        if (words.size() < 2) {
            fail("expected: track <name> [@instrument] cells...");
            return;
        }
        if (tracks_.count(words[1])) fail("track '" + words[1] + "' defined twice");
        if (readsAsChannelWord(words[1]))
            fail("track name '" + words[1] + "' reads as a volume, echo or transposition word");
        currentTrack_ = words[1];
        tracks_[currentTrack_].line = line_;
        // Each track starts without an instrument, so its first note has to get one from "@N" or
        // an alias.
        sticky_ = 0;
        mode_ = Mode::Track;
        cellWords(words, 2, tracks_[currentTrack_].cells);
    }

    // Reads the cells of `words` from `first` on, with "*N" repeats and "( ... )*N" groups.
    void cellWords(const std::vector<std::string>& words, size_t first, TrackCells& track) {
        for (size_t i = first; i < words.size() && !error_.failed(); ++i) {
            const std::string& w = words[i];
            if (w == "(") {
                // Remembers where the group begins; nested groups stack up. The stack is a member,
                // so a group may close on a later line than it opened.
                groups_.push_back(track.size());
                continue;
            }
            if (w.rfind(")*", 0) == 0) {
                int times = 0;
                if (groups_.empty() || !parseInt(std::string_view(w).substr(2), times) || times < 1) {
                    fail("bad group repeat '" + w + "'");
                    return;
                }
                size_t start = groups_.back();
                groups_.pop_back();
                // Copied first, since appending to the track can move the cells being read. The
                // first pass is already in the track, so "*3" adds two more.
                const TrackCells group(track.begin() + static_cast<long>(start), track.end());
                for (int t = 1; t < times; ++t)
                    for (const Cell& c : group) track.push_back(c);
                continue;
            }
            int v = 0;
            // A bare "@3" adds no row.
            if (w[0] == '@' && parseInt(std::string_view(w).substr(1), v) && v >= 1) {
                sticky_ = v; // the instrument of the following notes
                continue;
            }
            std::string_view token = w;
            int times = 1;
            // ".*7" makes seven empty rows.
            if (size_t star = token.find('*'); star != std::string_view::npos) {
                if (!parseInt(token.substr(star + 1), times) || times < 1) {
                    fail("bad repeat in '" + w + "'");
                    return;
                }
                token = token.substr(0, star);
            }
            Cell cell;
            if (!parseCell(token, cell, sticky_)) return;
            for (int t = 0; t < times; ++t) track.push_back(cell);
        }
    }

    // Reads one start (an alias, ".", "==" or a note), then a run of "@", "v" and "!" suffixes in
    // any order. "C-3@2v40!C20" gives note 48, instrument 2, volume 40, effect 12 and parameter
    // 32. When it returns false, the error is already reported.
    bool parseCell(std::string_view token, Cell& cell, int& sticky) {
        std::string_view rest = token;
        // Longest alias that starts the token.
        size_t best = 0;
        // Aliases are tried before the built-in forms: with K and K2 defined, "K2v40" takes K2,
        // and an alias named C would also capture "C-3".
        for (const auto& [name, aliasCell] : aliases_)
            if (name.size() > best && rest.substr(0, name.size()) == name) {
                best = name.size();
                cell = aliasCell;
            }
        if (best > 0) {
            rest = rest.substr(best);
        } else if (rest.substr(0, 1) == ".") {
            rest = rest.substr(1);
        } else if (rest.substr(0, 2) == "==") {
            cell.off = true;
            rest = rest.substr(2);
        } else if (rest.size() >= 3 && parseNote(rest.substr(0, 3), cell.note)) {
            rest = rest.substr(3);
        } else {
            fail("bad cell '" + std::string(token) + "'");
            return false;
        }
        while (!rest.empty()) {
            char kind = rest[0];
            size_t end = 1;
            while (end < rest.size() && rest[end] != '@' && rest[end] != 'v' && rest[end] != '!') ++end;
            std::string_view arg = rest.substr(1, end - 1);
            int v = 0;
            if (kind == '@' && parseInt(arg, v) && v >= 1) {
                cell.instrument = v;
                sticky = v;
            } else if (kind == 'v' && parseInt(arg, v) && v >= 0 && v <= 64) {
                // 0 is a real volume; a cell without one holds a negative value, which channelLine
                // and withLoopJump test for.
                cell.volume = v;
            } else if (kind == '!' && arg.size() == 3 && hexDigit(arg[0]) >= 0 && hexDigit(arg[1]) >= 0 &&
                       hexDigit(arg[1]) < 16 && hexDigit(arg[2]) >= 0 && hexDigit(arg[2]) < 16) {
                // The command may go up to 35, but both parameter digits are below 16, so the
                // parameter stays within 0..255.
                cell.effect = hexDigit(arg[0]);
                cell.param = hexDigit(arg[1]) * 16 + hexDigit(arg[2]);
            } else {
                fail("bad cell '" + std::string(token) + "'");
                return false;
            }
            rest = rest.substr(end);
        }
        // A number from a suffix or an alias wins over the remembered one. Cells without a note
        // are left as they are, since they need no instrument.
        if (cell.note >= 0 && cell.instrument == 0) cell.instrument = sticky;
        if (cell.note >= 0 && cell.instrument == 0) {
            fail("note without an instrument in '" + std::string(token) + "'");
            return false;
        }
        // Checks against the instruments read so far, so a cell can't refer to one defined further
        // down.
        if (cell.instrument > static_cast<int>(song_.instruments.size())) {
            fail("unknown instrument in '" + std::string(token) + "'");
            return false;
        }
        return true;
    }

    void patternLine(const std::vector<std::string>& words) {
        Pattern p;
        if (words.size() < 2) fail("expected: pattern <name> [rows=N]");
        p.name = words.size() > 1 ? words[1] : "";
        for (size_t i = 2; i < words.size(); ++i) {
            std::string_view key, value;
            if (!splitParam(words[i], key, value) || key != "rows" || !parseInt(value, p.rows) || p.rows < 1 ||
                p.rows > 256)
                fail("bad pattern parameter '" + words[i] + "'");
        }
        for (const Pattern& other : song_.patterns)
            if (other.name == p.name) fail("pattern '" + p.name + "' defined twice");
        // The grid takes the channel count known at this moment, so the song line has to come
        // before the first pattern. Cells that no track covers stay empty.
        p.cells.assign(static_cast<size_t>(p.rows) * song_.channels, Cell{});
        patternLines_.push_back(line_);
        song_.patterns.push_back(std::move(p));
        mode_ = Mode::Pattern;
    }

    // Places tracks end to end down one channel, starting at row 0. In "2: v40 bass ~4 lead+12",
    // channel 2 plays bass, waits four rows and plays lead an octave higher, with volume 40 for
    // notes that have none.
    void channelLine(const std::vector<std::string>& words) {
        Pattern& p = song_.patterns.back();
        const std::string& head = words[0];
        int channel = 0;
        if (head.size() < 2 || head.back() != ':' || !parseInt(head.substr(0, head.size() - 1), channel) ||
            channel < 1 || channel > song_.channels) {
            fail("expected '<channel>:' but got '" + head + "'");
            return;
        }
        int row = 0;
        int volume = -1;
        // Set by a "~" delay: tracks pushed beyond the last row are then cut instead of refused.
        // In 64 rows, "~3" followed by a 64-cell track drops its last three cells.
        bool mayCut = false;
        for (size_t i = 1; i < words.size(); ++i) {
            std::string name = words[i];
            int value = 0;
            if (name[0] == '~' && parseInt(std::string_view(name).substr(1), value) && value >= 0) {
                row += value;
                mayCut = true;
                continue;
            }
            if (name[0] == 'v' && parseInt(std::string_view(name).substr(1), value) && value >= 0 && value <= 64) {
                volume = value;
                continue;
            }
            int transpose = 0;
            if (size_t sign = name.find_first_of("+-"); sign != std::string::npos) {
                // Steps over a "+" but keeps a "-" for parseInt: "lead+12" gives 12 and "lead-5"
                // gives -5.
                if (!parseInt(std::string_view(name).substr(sign + (name[sign] == '+')), transpose)) {
                    fail("bad transposition in '" + name + "'");
                    return;
                }
                name = name.substr(0, sign);
            }
            auto it = tracks_.find(name);
            if (it == tracks_.end()) {
                fail("unknown track '" + name + "'");
                return;
            }
            it->second.placed = true;
            // Each cell is copied, so the changes made here leave the track as it was for its
            // other placements.
            for (Cell cell : it->second.cells) {
                if (row >= p.rows && mayCut) break;
                if (row >= p.rows) {
                    fail("channel " + std::to_string(channel) + " of pattern '" + p.name + "' is too long");
                    return;
                }
                if (cell.note >= 0) cell.note += transpose;
                if (cell.note >= 0 && cell.volume < 0) cell.volume = volume;
                // The grid is stored row by row: with 4 channels, row 2 (counted from 0) of
                // channel 3 is cell 10.
                p.cells[static_cast<size_t>(row) * song_.channels + channel - 1] = cell;
                ++row;
            }
        }
    }

    // Several order lines append to one list, and a pattern may appear more than once. The stored
    // indices stay valid because patterns are only ever appended.
    void orderLine(const std::vector<std::string>& words) {
        mode_ = Mode::None;
        for (size_t i = 1; i < words.size(); ++i) {
            bool found = false;
            for (size_t p = 0; p < song_.patterns.size(); ++p)
                if (song_.patterns[p].name == words[i]) {
                    song_.order.push_back(static_cast<int>(p));
                    found = true;
                }
            if (!found) fail("unknown pattern '" + words[i] + "' in the order");
        }
    }

    ParseError& error_;
    int line_ = 0;
    Song song_;
    Mode mode_ = Mode::None;
    std::map<std::string, Track> tracks_;
    std::vector<int> instrumentLines_; // per instrument, per pattern: the line that defines it
    std::vector<int> patternLines_;
    std::map<std::string, Cell> aliases_;
    std::string currentTrack_;
    // The instrument for notes that name none; "@N" in the current track changes it.
    int sticky_ = 0;
    std::vector<size_t> groups_;
};

} // namespace

Song parseSong(std::string_view text, ParseError& error) {
    SongReader reader(error);
    Song song = reader.read(text);
    if (!error.failed() && (song.restart < 0 || song.restart >= static_cast<int>(song.order.size())))
        error.set(0, "the restart position is outside the order");
    return song;
}

// Works on a copy, returned unchanged when the song restarts at its beginning. Otherwise one cell
// in the last row of the last pattern receives the jump.
Song withLoopJump(const Song& song, ParseError& error) {
    Song out = song;
    if (song.restart <= 0 || song.order.empty()) return out;
    const int last = song.order.back();
    int uses = 0;
    for (int p : song.order) uses += p == last;
    int target = last;
    // A jump in a shared pattern would also fire at its earlier uses, so the final use gets its
    // own copy. With three patterns, the order 0 1 2 1 becomes 0 1 2 3.
    if (uses > 1) {
        out.patterns.push_back(song.patterns[last]);
        out.patterns.back().name += " (end)";
        target = static_cast<int>(out.patterns.size()) - 1;
        out.order.back() = target;
    }
    // Taken only after the append above, which can move the patterns in memory.
    Pattern& p = out.patterns[target];
    const size_t row = static_cast<size_t>(p.rows - 1) * song.channels;
    for (int ch = 0; ch < song.channels; ++ch) {
        Cell& cell = p.cells[row + ch];
        // A free effect slot: ProTracker keeps volumes and note-offs there too.
        if (cell.effect < 0 && cell.volume < 0 && !cell.off) {
            // Effect B is the position jump of module formats; its parameter is the order position
            // to continue from.
            cell.effect = 0xB;
            cell.param = song.restart;
            return out;
        }
    }
    error.set(0, "pattern '" + p.name + "' has no free effect slot in its last row for the loop jump");
    return out;
}

} // namespace audio
