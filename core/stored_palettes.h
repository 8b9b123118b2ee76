// The palettes stored in the record's start image: the fade-in targets of
// the title, the arena, the score, victory and draw screens. They are made by
// the asset generator from the same sources as the pictures they belong to,
// and compiled in as a generated source.
#pragma once

#include <cstdint>

extern const uint8_t kStoredTitlePalette[768];
extern const uint8_t kStoredArenaPalette[768];
extern const uint8_t kStoredScorePalette[768];
extern const uint8_t kStoredVictoryPalette[768];
extern const uint8_t kStoredDrawPalette[768];

// Sizes of the 57 items of the data file, as the generator wrote them.
extern const uint32_t kItemSizes[57];
