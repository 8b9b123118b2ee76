#include "sheets.h"
namespace art { void paintTileSheet(Picture&) {} }
