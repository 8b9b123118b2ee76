#include "sheets.h"
namespace art { void paintPlayerSheet(int, Picture&) {} void paintRidingSheet(Picture&) {} void paintExtraSheet(int, Picture&) {} }
