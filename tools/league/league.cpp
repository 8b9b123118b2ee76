// zorvik_league: a league of bots. Plays N headless matches with bots in
// every seat on the real core and prints statistics per configuration (seat
// count and team mode) and in all: rounds won by each side and drawn, rounds
// that never ended, the mean round length, and per 10,000 alive
// player-frames the deaths by cause, the self-kills and the kills of a
// teammate, the share of alive time standing still, and the frames per
// second. Seat counts, levels and team modes are chosen for each match
// (levels for each round) from the lists given, and each match starts at a
// frame counter and bonus positions drawn from the seed: everything random
// in a match follows from the seed, so two seeds give two different leagues
// and two runs with the same arguments play the same games.
//
// Usage: zorvik_league [--matches N] [--seed S] [--players 2,4,8]
//                      [--levels 0,1,...,7 | --themes 1,...,8] [--teams 0,1,2]
//                      [--no-monsters] [--bots classic|clever]
//                      [--bots-a classic|clever] [--bots-b classic|clever]
//                      [--max-frames F] [--round-limit F] [--match-limit F]
//                      [--rounds] [--deaths] [--trace MASK] [--data DIRECTORY]
//
// Levels are positions 0..7 in the game's level sequence, as the command
// line of the game counts them; --themes names the arena themes 1..8 instead.
// --no-monsters matters only where seats stay empty (fewer than 8 players):
// monsters play in the empty seats. --bots sets the level of every bot;
// --bots-a and --bots-b set the two sides of a head-to-head, side A in the
// even seats and side B in the odd ones (without teams, rounds won count
// for the side of the winner). A round still running after --round-limit
// frames (default 40,000) is counted as one that never ends, and the match
// is left; so is a match after --match-limit frames (default 1,000,000).
// --rounds prints every round's outcome, --deaths every death (the frame
// in its round, the frame counter, the cause and the cell) to trace a
// sample of them. --trace sets the bots' trace mask (bits 0-7 players, 8 the grid dump, 9
// the decisions); the traces go to standard output among the statistics.
#include "tools/league/death_watch.h"
#include "tools/league/headless_session.h"

#include "ai/GridFunctions.h"
#include "ai/bot_level.h"
#include "common/logger.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"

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
    std::vector<int> themes; // when given, replaces `levels` once the tables are known
    std::vector<int> teams{0};
    bool noMonsters = false;
    BotLevel sideA = BotLevel::Classic;
    BotLevel sideB = BotLevel::Classic;
    long long maxFrames = 2000000000LL;
    long long roundLimit = 40000;
    long long matchLimit = 1000000;
    bool printRounds = false;
    bool printDeaths = false;
    const char* data = ZORVIK_GENERATED_DIR;
};

struct Lcg {
    uint32_t state;
    uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    int pick(const std::vector<int>& values) { return values[next() % values.size()]; }
};

// The figures of one configuration (or of all).
struct Totals {
    int matches = 0;
    int unfinishedMatches = 0;
    int rounds = 0;
    int won = 0;
    int drawn = 0;
    int stuck = 0; // rounds that never ended
    int sideWins[2] = {};
    long long roundFrames = 0;
    long long aliveFrames = 0; // alive player-frames of the running rounds
    long long stillFrames = 0; // of those, the ones that did not move
    int deaths[league::kDeathCauses] = {};
    int teamKills = 0;
    // Per side of a head-to-head: alive player-frames, deaths, self-kills.
    long long sideAlive[2] = {};
    int sideDeaths[2] = {};
    int sideSelfKills[2] = {};

    void add(const Totals& o) {
        matches += o.matches;
        unfinishedMatches += o.unfinishedMatches;
        rounds += o.rounds;
        won += o.won;
        drawn += o.drawn;
        stuck += o.stuck;
        sideWins[0] += o.sideWins[0];
        sideWins[1] += o.sideWins[1];
        roundFrames += o.roundFrames;
        aliveFrames += o.aliveFrames;
        stillFrames += o.stillFrames;
        for (int c = 0; c < league::kDeathCauses; ++c)
            deaths[c] += o.deaths[c];
        teamKills += o.teamKills;
        for (int side = 0; side < 2; ++side) {
            sideAlive[side] += o.sideAlive[side];
            sideDeaths[side] += o.sideDeaths[side];
            sideSelfKills[side] += o.sideSelfKills[side];
        }
    }
};

const char* const kCauseNames[league::kDeathCauses] = {
    "own bomb (self-kill)", "another player's bomb", "nobody's bomb", "monster", "falling block", "unknown"};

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
        } else if (std::strcmp(a, "--bots") == 0 && v) {
            if (!needs(parseBotLevel(v, o.sideA))) return false;
            o.sideB = o.sideA;
            ++i;
        } else if (std::strcmp(a, "--bots-a") == 0 && v) {
            if (!needs(parseBotLevel(v, o.sideA))) return false;
            ++i;
        } else if (std::strcmp(a, "--bots-b") == 0 && v) {
            if (!needs(parseBotLevel(v, o.sideB))) return false;
            ++i;
        } else if (std::strcmp(a, "--max-frames") == 0 && v) {
            o.maxFrames = std::atoll(v);
            if (!needs(o.maxFrames > 0)) return false;
            ++i;
        } else if (std::strcmp(a, "--round-limit") == 0 && v) {
            o.roundLimit = std::atoll(v);
            if (!needs(o.roundLimit > 0)) return false;
            ++i;
        } else if (std::strcmp(a, "--match-limit") == 0 && v) {
            o.matchLimit = std::atoll(v);
            if (!needs(o.matchLimit > 0)) return false;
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
        } else if (std::strcmp(a, "--deaths") == 0) {
            o.printDeaths = true;
        } else {
            std::fprintf(stderr,
                         "usage: zorvik_league [--matches N] [--seed S] [--players 2,4,8]\n"
                         "                     [--levels 0,...,7 | --themes 1,...,8]\n"
                         "                     [--teams 0,1,2] [--no-monsters] [--bots classic|clever]\n"
                         "                     [--bots-a classic|clever] [--bots-b classic|clever]\n"
                         "                     [--max-frames F] [--round-limit F] [--match-limit F]\n"
                         "                     [--rounds] [--deaths] [--trace MASK] [--data DIRECTORY]\n"
                         "--no-monsters matters only with empty seats (fewer than 8 players);\n"
                         "--bots-a plays the even seats, --bots-b the odd ones.\n");
            return false;
        }
    }
    return true;
}

double per10k(long long count, long long frames) {
    return frames > 0 ? 10000.0 * count / frames : 0.0;
}

void printTotals(const char* title, const Totals& t, bool headToHead) {
    const double rounds = t.rounds > 0 ? t.rounds : 1;
    int deaths = 0;
    for (int c = 0; c < league::kDeathCauses; ++c)
        deaths += t.deaths[c];
    const double allDeaths = deaths > 0 ? deaths : 1;
    std::printf("%s\n", title);
    std::printf("  matches %d (%d left unfinished), rounds %d: won %d, drawn %d (%.1f%%), never ended %d\n",
                t.matches, t.unfinishedMatches, t.rounds, t.won, t.drawn, 100.0 * t.drawn / rounds, t.stuck);
    if (headToHead) {
        const double wins = t.sideWins[0] + t.sideWins[1] > 0 ? t.sideWins[0] + t.sideWins[1] : 1;
        std::printf("  rounds won by side A %d (%.1f%% of won), by side B %d (%.1f%%)\n", t.sideWins[0],
                    100.0 * t.sideWins[0] / wins, t.sideWins[1], 100.0 * t.sideWins[1] / wins);
        for (int side = 0; side < 2; ++side)
            std::printf(
                "  side %c: deaths %d (%.3f per 10,000 alive frames), self-kills %d (%.3f, %.1f%% of its "
                "deaths)\n",
                'A' + side, t.sideDeaths[side], per10k(t.sideDeaths[side], t.sideAlive[side]),
                t.sideSelfKills[side], per10k(t.sideSelfKills[side], t.sideAlive[side]),
                t.sideDeaths[side] > 0 ? 100.0 * t.sideSelfKills[side] / t.sideDeaths[side] : 0.0);
    }
    std::printf("  mean round length %.1f frames; alive player-frames %lld, standing still %.1f%%\n",
                t.roundFrames / rounds, t.aliveFrames,
                t.aliveFrames > 0 ? 100.0 * static_cast<double>(t.stillFrames) / t.aliveFrames : 0.0);
    std::printf("  deaths by cause          total  per round  per 10,000 alive frames  share\n");
    for (int c = 0; c < league::kDeathCauses; ++c)
        std::printf("    %-22s %6d  %9.2f  %23.3f  %5.1f%%\n", kCauseNames[c], t.deaths[c],
                    t.deaths[c] / rounds, per10k(t.deaths[c], t.aliveFrames),
                    100.0 * t.deaths[c] / allDeaths);
    std::printf("    %-22s %6d  %9.2f  %23.3f  %5.1f%%\n", "all deaths", deaths, deaths / rounds,
                per10k(deaths, t.aliveFrames), 100.0);
    std::printf("    %-22s %6d  %9.2f  %23.3f  %5.1f%%\n", "kills of a teammate", t.teamKills,
                t.teamKills / rounds, per10k(t.teamKills, t.aliveFrames), 100.0 * t.teamKills / allDeaths);
}

// The side of a seat in a head-to-head: A the even seats, B the odd ones.
int sideOf(int seat) {
    return seat & 1;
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
    const bool headToHead = o.sideA != o.sideB;
    for (int seat = 0; seat < 8; ++seat)
        setBotLevel(seat, sideOf(seat) == 0 ? o.sideA : o.sideB);

    Lcg random{o.seed * 2654435761u + 12345u};
    // Per configuration: seat count 2..8 by team mode 0..2.
    Totals byConfig[9][3];
    league::DeathWatch watch;
    league::Death deaths[8];

    int seats = 0;
    int mode = 0;
    bool started = false; // start pressed for the current match
    bool inMatch = false; // the match screens have been reached
    bool leaving = false; // the match is being left (a round that never ends)
    bool wasActive = false;
    long long frames = 0;
    long long roundStart = 0;
    long long matchStart = 0;
    int matchesPlayed = 0;
    int lastX[8] = {}, lastY[8] = {};
    // Each match draws its rounds' levels from a stream of its own, seeded
    // with its set-up: a change in how the bots play changes how many rounds
    // a match lasts, and must not change which matches come after it.
    Lcg levelRandom{0};
    int nextLevel = o.levels.front();

    const auto begin = std::chrono::steady_clock::now();
    while (matchesPlayed < o.matches && frames < o.maxFrames) {
        if (inTheMenu()) {
            if (inMatch) { // back from a match
                inMatch = false;
                matchesPlayed += 1;
                if (leaving) byConfig[seats][mode].unfinishedMatches += 1;
                byConfig[seats][mode].matches += 1;
                leaving = false;
                seats = 0;
                if (matchesPlayed >= o.matches) break;
            }
            if (!started) {
                if (seats == 0) {
                    seats = random.pick(o.players);
                    mode = random.pick(o.teams);
                    if (mode == 1 && seats <= 2) mode = 0; // colour teams need three seats
                    setTeamMode(mode);
                    setNoMonsterMode(o.noMonsters ? 1 : 0);
                }
                if (numberOfPlayers() < seats) {
                    addOneAIPlayer();
                } else {
                    // Everything random in the match follows from here: the
                    // start frame counter (start positions, monsters, the
                    // bonuses' draw) and the places in the bonus tables.
                    setFrameNumber(static_cast<int>(random.next() & 0x3fffff) + 1);
                    m.bonusRandomPos = random.next() % 99;
                    m.monsterBonusPos = random.next() % 16;
                    levelRandom.state = random.next();
                    nextLevel = levelRandom.pick(o.levels);
                    resetGridMemories();
                    chooseLevel(nextLevel);
                    pressStart();
                    started = true;
                    matchStart = frames;
                }
            }
        } else {
            inMatch = true;
            started = false;
        }
        const bool active = isGameActive();
        if (!active && !inTheMenu()) chooseLevel(nextLevel);
        // A match being left: ESC again on every frame, since some screens
        // between rounds do not take it.
        if (leaving && !inTheMenu()) pressESC();
        Totals& t = byConfig[seats][mode];

        if (active) {
            // Alive time, and the part of it spent without moving.
            for (int p = 0; p < m.playerCount && p < 8; ++p) {
                if (!isAlive(p)) continue;
                t.aliveFrames += 1;
                t.sideAlive[sideOf(p)] += 1;
                if (m.playerPixelX[p] == lastX[p] && m.playerPixelY[p] == lastY[p]) t.stillFrames += 1;
            }
        }
        for (int p = 0; p < 8; ++p) {
            lastX[p] = m.playerPixelX[p];
            lastY[p] = m.playerPixelY[p];
        }

        watch.beforeStep();
        league::hostFrame();
        frames += 1;
        const int found = watch.afterStep(deaths);
        const bool nowActive = isGameActive();
        if (nowActive && !wasActive) {
            roundStart = frames;
            watch.reset();
        }
        if (wasActive) {
            for (int k = 0; k < found; ++k) {
                t.deaths[static_cast<int>(deaths[k].cause)] += 1;
                t.sideDeaths[sideOf(deaths[k].player)] += 1;
                if (deaths[k].cause == league::DeathCause::OwnBomb)
                    t.sideSelfKills[sideOf(deaths[k].player)] += 1;
                if (o.printDeaths)
                    std::printf(
                        "  death in frame %lld of round %d (frame counter %d): player %d, %s, killer %d, "
                        "cell %d/%d\n",
                        frames - roundStart, t.rounds + 1, m.frameCounter, deaths[k].player,
                        kCauseNames[static_cast<int>(deaths[k].cause)], deaths[k].killer,
                        xPlayer(deaths[k].player), yPlayer(deaths[k].player));
                if (deaths[k].teamKill) t.teamKills += 1;
            }
        }
        if (nowActive && !leaving && frames - roundStart >= o.roundLimit) {
            // A round that never ends: counted, and the match is left.
            t.stuck += 1;
            t.rounds += 1;
            t.roundFrames += frames - roundStart;
            if (o.printRounds)
                std::printf("round %d: theme %d, %d seats, team mode %d: never ended (%lld frames)\n",
                            t.rounds, m.themeNumber, m.playerCount, m.teamModeValue, frames - roundStart);
            leaving = true;
            pressESC();
        } else if (inMatch && !leaving && frames - matchStart >= o.matchLimit) {
            leaving = true;
            pressESC();
        }
        if (wasActive && !nowActive && !leaving) {
            t.rounds += 1;
            const long long length = frames - roundStart;
            t.roundFrames += length;
            const char* outcome = "left";
            int alive = 0;
            for (int p = 0; p < m.playerCount && p < 8; ++p)
                alive += isAlive(p) ? 1 : 0;
            if (won()) {
                t.won += 1;
                outcome = "won";
                for (int p = 0; p < m.playerCount && p < 8; ++p)
                    if (isAlive(p)) {
                        t.sideWins[sideOf(p)] += 1;
                        break;
                    }
            } else if (isDrawGame()) {
                t.drawn += 1;
                outcome = "drawn";
            }
            if (o.printRounds)
                std::printf("round %d: theme %d, %d seats, team mode %d: %s after %lld frames, %d alive\n",
                            t.rounds, m.themeNumber, m.playerCount, m.teamModeValue, outcome, length, alive);
            nextLevel = levelRandom.pick(o.levels);
        }
        wasActive = nowActive;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf("bots: side A (even seats) %s, side B (odd seats) %s; seed %u\n", botLevelName(o.sideA),
                botLevelName(o.sideB), o.seed);
    Totals all;
    for (int s = 2; s <= 8; ++s)
        for (int md = 0; md < 3; ++md) {
            const Totals& t = byConfig[s][md];
            if (t.rounds == 0 && t.matches == 0) continue;
            char title[64];
            std::snprintf(title, sizeof title, "%d players, team mode %d:", s, md);
            printTotals(title, t, headToHead);
            all.add(t);
        }
    printTotals("all:", all, headToHead);
    std::printf("frames %lld in %.2f s: %.0f frames per second\n", frames, seconds,
                seconds > 0 ? frames / seconds : 0.0);
    return 0;
}
