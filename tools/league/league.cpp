// zorvik_league: a league of bots. Plays N headless matches with bots in
// every seat on the real core and prints statistics per round: rounds won
// and drawn, the mean round length, deaths by cause, kills of a teammate and
// the frames per second. Seat counts, levels and team modes are chosen for
// each match (levels for each round) from the lists given, deterministically
// from the seed, so two runs with the same arguments play the same games.
//
// Usage: zorvik_league [--matches N] [--seed S] [--players 2,4,8]
//                      [--levels 0,1,...,7 | --themes 1,...,8] [--teams 0,1,2]
//                      [--no-monsters]
//                      [--max-frames F] [--rounds] [--trace MASK]
//                      [--data DIRECTORY]
//
// Levels are positions 0..7 in the game's level sequence, as the command
// line of the game counts them; --themes names the arena themes 1..8 instead.
// --trace sets the bots' trace mask (bits 0-7 players, 8 the grid dump, 9
// the decisions); the traces go to standard output among the statistics.
#include "tools/league/death_watch.h"
#include "tools/league/headless_session.h"

#include "core/ZorvikHelper.h"
#include "core/record.h"
#include "common/logger.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Options {
    int matches = 4;
    uint32_t seed = 1;
    std::vector<int> players{8};
    std::vector<int> levels{0, 1, 2, 3, 4, 5, 6, 7};
    std::vector<int> themes;  // when given, replaces `levels` once the tables are known
    std::vector<int> teams{0};
    bool noMonsters = false;
    long long maxFrames = 20000000;
    bool printRounds = false;
    const char* data = ZORVIK_GENERATED_DIR;
};

struct Lcg {
    uint32_t state;
    int pick(const std::vector<int>& values) {
        state = state * 1664525u + 1013904223u;
        return values[(state >> 8) % values.size()];
    }
};

struct Totals {
    int matches = 0;
    int rounds = 0;
    int won = 0;
    int drawn = 0;
    long long roundFrames = 0;
    int deaths[league::kDeathCauses] = {};
    int teamKills = 0;
    long long frames = 0;
};

const char* const kCauseNames[league::kDeathCauses] = {"own bomb", "another player's bomb", "nobody's bomb",
                                                       "monster",  "falling block",         "unknown"};

bool parseList(const char* text, std::vector<int>& out, int low, int high) {
    out.clear();
    for (const char* p = text; *p != '\0';) {
        char* end = nullptr;
        const long value = std::strtol(p, &end, 10);
        if (end == p || value < low || value > high) return false;
        out.push_back(static_cast<int>(value));
        p = *end == ',' ? end + 1 : end;
        if (*end != ',' && *end != '\0') return false;
    }
    return !out.empty();
}

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        const auto needs = [&](bool ok) {
            if (!ok) std::fprintf(stderr, "bad value for %s\n", a);
            return ok;
        };
        if (std::strcmp(a, "--matches") == 0 && v) {
            o.matches = std::atoi(v);
            if (!needs(o.matches > 0)) return false;
            ++i;
        } else if (std::strcmp(a, "--seed") == 0 && v) {
            o.seed = static_cast<uint32_t>(std::strtoul(v, nullptr, 10));
            ++i;
        } else if (std::strcmp(a, "--players") == 0 && v) {
            if (!needs(parseList(v, o.players, 2, 8))) return false;
            ++i;
        } else if (std::strcmp(a, "--levels") == 0 && v) {
            if (!needs(parseList(v, o.levels, 0, 7))) return false;
            ++i;
        } else if (std::strcmp(a, "--themes") == 0 && v) {
            if (!needs(parseList(v, o.themes, 1, 8))) return false;
            ++i;
        } else if (std::strcmp(a, "--teams") == 0 && v) {
            if (!needs(parseList(v, o.teams, 0, 2))) return false;
            ++i;
        } else if (std::strcmp(a, "--max-frames") == 0 && v) {
            o.maxFrames = std::atoll(v);
            if (!needs(o.maxFrames > 0)) return false;
            ++i;
        } else if (std::strcmp(a, "--trace") == 0 && v) {
            traceMask = std::atoi(v);
            ++i;
        } else if (std::strcmp(a, "--data") == 0 && v) {
            o.data = v;
            ++i;
        } else if (std::strcmp(a, "--no-monsters") == 0) {
            o.noMonsters = true;
        } else if (std::strcmp(a, "--rounds") == 0) {
            o.printRounds = true;
        } else {
            std::fprintf(stderr,
                         "usage: zorvik_league [--matches N] [--seed S] [--players 2,4,8]\n"
                         "                     [--levels 0,...,7 | --themes 1,...,8]\n"
                         "                     [--teams 0,1,2] [--no-monsters] [--max-frames F] [--rounds]\n"
                         "                     [--trace MASK] [--data DIRECTORY]\n");
            return false;
        }
    }
    return true;
}

void printTotals(const Totals& t, double seconds) {
    const double rounds = t.rounds > 0 ? t.rounds : 1;
    std::printf("matches %d, rounds %d: won %d, drawn %d\n", t.matches, t.rounds, t.won, t.drawn);
    std::printf("mean round length %.1f frames\n", t.roundFrames / rounds);
    std::printf("deaths by cause (total, per round):\n");
    for (int c = 0; c < league::kDeathCauses; ++c)
        std::printf("  %-22s %6d  %6.2f\n", kCauseNames[c], t.deaths[c], t.deaths[c] / rounds);
    std::printf("kills of a teammate     %6d  %6.2f\n", t.teamKills, t.teamKills / rounds);
    std::printf("frames %lld in %.2f s: %.0f frames per second\n", t.frames, seconds,
                seconds > 0 ? t.frames / seconds : 0.0);
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) return 1;
    if (!league::startSession(o.data)) {
        std::fprintf(stderr, "the data file in %s did not load\n", o.data);
        return 1;
    }
    if (!o.themes.empty()) {
        // The level whose place in the sequence holds each theme.
        o.levels.clear();
        for (int theme : o.themes)
            for (int level = 0; level < 8; ++level)
                if (m.tables.levelSequence[level] == theme) o.levels.push_back(level);
        if (o.levels.empty()) {
            std::fprintf(stderr, "no level plays the themes asked for\n");
            return 1;
        }
    }
    Lcg random{o.seed * 2654435761u + 12345u};
    Totals t;
    league::DeathWatch watch;
    league::Death deaths[8];

    int seats = 0;
    bool started = false;    // start pressed for the current match
    bool inMatch = false;    // the match screens have been reached
    bool wasActive = false;
    long long roundStart = 0;
    int nextLevel = random.pick(o.levels);

    const auto begin = std::chrono::steady_clock::now();
    while (t.matches < o.matches && t.frames < o.maxFrames) {
        if (inTheMenu()) {
            if (inMatch) {  // back from a match
                inMatch = false;
                t.matches += 1;
                if (t.matches >= o.matches) break;
            }
            if (!started) {
                if (seats == 0) {
                    seats = random.pick(o.players);
                    int mode = random.pick(o.teams);
                    if (mode == 1 && seats <= 2) mode = 0;  // colour teams need three seats
                    setTeamMode(mode);
                    setNoMonsterMode(o.noMonsters ? 1 : 0);
                }
                if (numberOfPlayers() < seats) {
                    addOneAIPlayer();
                } else {
                    chooseLevel(nextLevel);
                    pressStart();
                    started = true;
                }
            }
        } else {
            inMatch = true;
            started = false;
            seats = 0;
        }
        const bool active = isGameActive();
        if (!active && !inTheMenu()) chooseLevel(nextLevel);

        watch.beforeStep();
        league::hostFrame();
        t.frames += 1;
        const int found = watch.afterStep(deaths);
        const bool nowActive = isGameActive();
        if (nowActive && !wasActive) {
            roundStart = t.frames;
            watch.reset();
        }
        if (wasActive) {
            for (int k = 0; k < found; ++k) {
                t.deaths[static_cast<int>(deaths[k].cause)] += 1;
                if (deaths[k].teamKill) t.teamKills += 1;
            }
        }
        if (wasActive && !nowActive) {
            t.rounds += 1;
            const long long length = t.frames - roundStart;
            t.roundFrames += length;
            const char* outcome = "left";
            if (won()) {
                t.won += 1;
                outcome = "won";
            } else if (isDrawGame()) {
                t.drawn += 1;
                outcome = "drawn";
            }
            if (o.printRounds)
                std::printf("round %d: theme %d, %d seats, team mode %d: %s after %lld frames\n", t.rounds,
                            m.themeNumber, m.playerCount, m.teamModeValue, outcome, length);
            nextLevel = random.pick(o.levels);
        }
        wasActive = nowActive;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    printTotals(t, seconds);
    return 0;
}
