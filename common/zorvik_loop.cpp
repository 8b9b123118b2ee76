// The frame step and the work that must happen right after it: the end of
// the one-frame inputs, the humans-against-bots teams, the bots' presses
// for the next frame, the usage ping and the Christmas swap.
#include "common/zorvik.h"

#include "common/logger.h"
#include "core/ZorvikHelper.h"
#include "core/program.h"
#include "core/record.h"

#include <cstring>

// Each frame advances the core once and then does the host's follow-up work. zorvik_step_frame
// clears the one-frame inputs only after program has run, and ticks the bots last so that the
// clearing does not wipe their new presses. zorvik_loop adds the ping and the picture swap, which
// stay out of the deterministic step.
uint8_t pic_timeExit = 0;

namespace {
uint8_t skynetActive = 0;
uint8_t hotpatchInit = 0;
} // namespace

void zorvik_reset_special_keys() {
    for (auto& slot : m.input.botInputSlots) slot[5] = 0;
    m.input.startPressed = 0;
    m.input.startPressedHigh = 0;
    m.input.inputChangedFlag = 0;
    if (pic_timeExit && m.pictureTime != 0) m.input.inputChangedFlag = 1;
}

void zorvik_deal_with_skynet_team_mode() {
    if (replay() || teamMode() != 4) return;
    // Teams are dealt only on the first active frame of a match; seats human, bot, human get 0, 1,
    // 0.
    if (skynetActive == 0 && isGameActive()) {
        for (int& team : m.playerTeam) team = 0;
        bool anyHuman = false, anyBot = false;
        for (int i = 0; i < numberOfPlayers() && i < kSlots; ++i) {
            const bool bot = isAIActiveForPlayer(i);
            m.playerTeam[i] = bot ? 1 : 0;
            anyBot |= bot;
            anyHuman |= !bot;
        }
        if (!anyHuman || !anyBot) {
            log_error("skynet_team_mode without robots or humans: switching to normal team mode.\n");
            for (int i = 0; i < kSlots; ++i) m.playerTeam[i] = i;
        }
    }
    // Falls back to 0 outside a match, which arms the deal for the next one.
    skynetActive = isGameActive() ? 1 : 0;
}

void zorvik_hotpatch() {
    if (hotpatchInit) return;
    // Set before the date test, so the swap is tried once per run whatever the outcome.
    hotpatchInit = 1;
    if (isXmasPeriod() && Menu_christmas_len >= 768 + kPictureBytes) {
        std::memcpy(m.loadedPalette, Menu_christmas, 768);
        std::memcpy(menuPicture(), Menu_christmas + 768, kPictureBytes);
    }
}

void zorvik_step_frame() {
    program();
    zorvik_reset_special_keys();
    zorvik_deal_with_skynet_team_mode();
    zorvik_tick_ai();
}

uint8_t skynetTeamState() { return skynetActive; }
// Restoring 1 during a match keeps the teams from being dealt again.
void setSkynetTeamState(uint8_t active) { skynetActive = active; }

void zorvik_loop() {
    zorvik_step_frame();
    zorvik_api();
    zorvik_hotpatch();
}
