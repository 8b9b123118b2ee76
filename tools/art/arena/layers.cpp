#include "sheets.h"
namespace art { void paintLayerSheet(Picture&) {} void paintPuzzleSheet(Picture&) {} }
