// The arena and slot part of a round start, for the round's theme.
#pragma once

void setUpRoundArena();
