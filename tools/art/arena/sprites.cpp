#include "sheets.h"
namespace art { void paintSpriteSheet(Picture&) {} }
