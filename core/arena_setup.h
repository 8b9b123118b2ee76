// The arena and slot part of a round start, for the round's theme: the
// theme's cell layers and rules block, the start positions, the slots'
// stats and states, the apocalypse schedule. Called by the match flow's
// round start after it has chosen `themeNumber`.
#pragma once

void setUpRoundArena();
