// The menu: the title picture, players joining their seats, name entry,
// the start of a match and the attract sequence of demos.
#pragma once

// The start key pressed in the menu: refused (sample 14, false), or the
// match starts (sample 15, `screenMode` 1, true), with a bot seat added for
// a lone player.
bool applyStartRules();

// The sixteen input slots in their order, each joining the next free seat
// when it presses lay bomb, ignite or jump.
void joinSeats();

// The three-letter names of the seats being entered.
void editNames();

// The title picture's countdown with its fade and key cut.
void stepTitlePicture();
