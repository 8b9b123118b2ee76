// Test cards: a generated picture in its final size and palette format that
// shows its item number. They stand in for any picture whose art is not
// drawn yet.
#pragma once

#include "tools/art/picture.h"

void makeTestCard(int item, art::Picture& out);
