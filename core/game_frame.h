// The rules of one running arena frame, in their fixed order.
#pragma once

// Runs the arena rules of one frame. False when the game is paused: the
// frame then stops after the pause animation and the caller draws the
// frozen arena.
bool arenaRulesFrame();
