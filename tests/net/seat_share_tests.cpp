// How a network game shares the eight input slots among its machines: one
// each first, then the second keyboard sets in joining order, so that eight
// machines always fit.
#include "net/net_game.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case {
    std::vector<int> wanted;
    std::vector<uint8_t> slots;
};

class SlotShare : public testing::TestWithParam<Case> {};

TEST_P(SlotShare, GivesEachMachineItsSlots) {
    const Case& c = GetParam();
    uint8_t slots[8] = {};
    shareInputSlots(c.wanted.data(), static_cast<int>(c.wanted.size()), slots);
    uint8_t all = 0;
    for (size_t p = 0; p < c.wanted.size(); ++p) {
        EXPECT_EQ(slots[p], c.slots[p]) << "machine " << p;
        EXPECT_NE(slots[p], 0) << "machine " << p << " got no slot";
        EXPECT_EQ(all & slots[p], 0) << "machine " << p << " shares a slot";
        all = static_cast<uint8_t>(all | slots[p]);
    }
}

INSTANTIATE_TEST_SUITE_P(Machines, SlotShare,
                         testing::Values(Case{{2}, {0xC0}}, Case{{2, 2, 2}, {0xC0, 0x30, 0x0C}},
                                         Case{{2, 2, 2, 2, 2}, {0xC0, 0x30, 0x0C, 0x02, 0x01}},
                                         Case{{2, 2, 2, 2, 2, 2, 2, 2},
                                              {0x80, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01, 0x40}},
                                         Case{{2, 1, 2}, {0xC0, 0x20, 0x18}}, Case{{1, 2}, {0x80, 0x30}}));

} // namespace
