#include "sheets.h"
namespace art { void paintMonsterSheet(int, Picture&) {} }
