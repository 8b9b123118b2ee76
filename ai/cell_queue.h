// The travel search's priority queue of cells.
//
// It yields the queued cell of the lowest cost and, among equal costs, the
// highest cell index. Costs are frames; the search only ever queues costs
// at or above the last one popped and less than 256 beyond it.
#pragma once

#include <cstdint>

// The search's priority queue: buckets by cost, each a bit set of cell
// indices, so that the lowest cost comes first and within it the highest
// cell index (the highest set bit). A step adds at most three crossings
// of at most 64 frames, so every queued cost lies within 256 of the last
// popped one and 256 buckets, used in a ring, cover them. A cell queued
// again at a lower cost leaves its old entry behind; it is dropped when
// popped because the cell has been visited by then. Every search empties
// the queue, so it is left clean for the next one.
struct CellQueue {
    static constexpr int kBuckets = 256;
    uint64_t buckets[kBuckets][4] = {};
    uint64_t occupied[4] = {};  // bit b: bucket b holds an entry
    uint32_t current = 0;       // cost of the last popped entry

    // Forgets every entry and starts again from cost 0.
    void clear() {
        for (auto& bucket : buckets) bucket[0] = bucket[1] = bucket[2] = bucket[3] = 0;
        occupied[0] = occupied[1] = occupied[2] = occupied[3] = 0;
        current = 0;
    }

    bool empty() const { return (occupied[0] | occupied[1] | occupied[2] | occupied[3]) == 0; }

    void push(uint32_t cost, int cell) {
        const uint32_t b = cost & (kBuckets - 1);
        buckets[b][cell >> 6] |= uint64_t{1} << (cell & 63);
        occupied[b >> 6] |= uint64_t{1} << (b & 63);
    }

    // The next bucket at or after `from` in ring order.
    uint32_t nextBucket(uint32_t from) const {
        for (uint32_t k = 0; k < 5; ++k) {
            const uint32_t w = ((from >> 6) + k) & 3;
            uint64_t bits = occupied[w];
            if (k == 0) bits &= ~uint64_t{0} << (from & 63);
            if (k == 4) bits &= (from & 63) != 0 ? ~(~uint64_t{0} << (from & 63)) : 0;
            if (bits != 0) return w * 64 + static_cast<uint32_t>(__builtin_ctzll(bits));
        }
        return from;
    }

    // The next cell; `current` becomes its cost. Not for an empty queue.
    int pop() {
        const uint32_t from = current & (kBuckets - 1);
        const uint32_t b = nextBucket(from);
        current += (b - from) & (kBuckets - 1);
        uint64_t* bucket = buckets[b];
        int w = 3;
        while (bucket[w] == 0) --w;
        const int bit = 63 - __builtin_clzll(bucket[w]);
        bucket[w] &= ~(uint64_t{1} << bit);
        if ((bucket[0] | bucket[1] | bucket[2] | bucket[3]) == 0) occupied[b >> 6] &= ~(uint64_t{1} << (b & 63));
        return w * 64 + bit;
    }
};
