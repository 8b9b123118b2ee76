// The victory podium, composed from the data file the build generates: the
// match's winner stands on the top step in its own figure, the two seats
// with the most rounds won on the second and third, each drawn with the
// victory palette's colours nearest to its arena colours; a step without a
// ranked seat stays as the picture has it.
#include "core/atlas.h"
#include "core/frame_composition.h"
#include "core/program.h"
#include "core/record.h"
#include "core/screen_layout.h"
#include "core/zorvik_data.h"
#include "tests/drawing/loaded_record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

namespace at = zorvik::atlas;

class Podium : public LoadedRecordTest {};

int nearestVictoryColour(int arenaColour) {
    const uint8_t* from = m.tables.arenaPalette + 3 * arenaColour;
    int best = 0, bestDistance = 1 << 30;
    for (int v = 1; v < 256; ++v) {
        const uint8_t* to = m.tables.victoryPalette + 3 * v;
        const int dr = from[0] - to[0], dg = from[1] - to[1], db = from[2] - to[2];
        const int distance = 3 * dr * dr + 6 * dg * dg + db * db;
        if (distance < bestDistance) {
            best = v;
            bestDistance = distance;
        }
    }
    return best;
}

// Pixels of the step's figure box that do not show the seat standing there
// (seat -1: an empty step, the victory picture itself).
int wrongPixels(int place, int seat) {
    const zorvik::PodiumStep step = zorvik::kPodiumSteps[size_t(place)];
    const uint8_t* sheet = picture(at::kLineUpSheet);
    const uint8_t* backdrop = picture(11);
    const int left = step.centre - step.scale * at::kFigureWidth / 2;
    const int top = step.top - step.scale * at::kFigureHeight;
    int wrong = 0;
    for (int y = top; y < step.top; ++y)
        for (int x = left; x < left + step.scale * at::kFigureWidth; ++x) {
            const int i = (x - left) / step.scale, j = (y - top) / step.scale;
            const int v = seat < 0 ? 0 : sheet[at::lineUpSource(seat, 0) + 320 * j + i];
            const int expected = v == 0 ? backdrop[320 * y + x] : nearestVictoryColour(v);
            if (y >= 186) continue; // the winner's name plate
            wrong += m.loadBuffer[320 * y + x] != expected ? 1 : 0;
        }
    return wrong;
}

TEST_F(Podium, TheWinnerAndTheRunnersUpStandOnTheirSteps) {
    struct Case {
        const char* what;
        int players;
        int wins[8];
        int places[3]; // the seats expected on the three steps, -1 empty
    };
    const Case cases[] = {
        {"seat 5 wins, seats 2 and 7 follow", 8, {0, 1, 3, 0, 0, 5, 1, 2}, {5, 2, 7}},
        {"ties go by seat", 4, {2, 5, 2, 2, 0, 0, 0, 0}, {1, 0, 2}},
        {"nobody else won a round", 2, {0, 5, 0, 0, 0, 0, 0, 0}, {1, -1, -1}},
        {"one runner-up", 3, {1, 0, 5, 0, 0, 0, 0, 0}, {2, 0, -1}},
        {"no winner yet", 4, {4, 3, 0, 0, 0, 0, 0, 0}, {-1, -1, -1}},
        {"the seats beyond the players do not count", 2, {0, 5, 0, 4, 0, 0, 0, 0}, {1, -1, -1}},
    };
    for (const Case& c : cases) {
        std::memcpy(&m, &start, sizeof m);
        m.screenMode = 1;
        m.gamePhase = 86;
        m.playerCount = c.players;
        for (int p = 0; p < kSlots; ++p) {
            m.victoryCount[p] = c.wins[p];
            m.playerControl[p] = 7 * p;
        }
        m.victoryFrame = 0;
        m.animationDelay = 10; // the picture does not step on
        drawVictoryScreen();
        for (int place = 0; place < 3; ++place)
            EXPECT_EQ(wrongPixels(place, c.places[place]), 0) << c.what << ", step " << place + 1;
    }
}

} // namespace
