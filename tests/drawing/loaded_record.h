// A test suite over the record as the cold start leaves it with the
// generated data file loaded: loaded once per suite, copied back before
// every test.
#pragma once

#include "core/program.h"
#include "core/record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

class LoadedRecordTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        resetRecord();
        runtimeInit();
        m.nextDemoIndex = 4;
        m.byteSwapData = m.isLittleEndian ^ 1;
        m.skipPictureLoad = 0;
        std::snprintf(m.dataDirectory, sizeof m.dataDirectory, "%s", ZORVIK_GENERATED_DIR);
        program(); // the cold start loads the data file
        loaded = m.executionFinished == 0 && m.skipPictureLoad == 2;
        std::memcpy(&start, &m, sizeof m);
    }
    void SetUp() override {
        ASSERT_TRUE(loaded) << "the data file in " << ZORVIK_GENERATED_DIR << " did not load";
        std::memcpy(&m, &start, sizeof m);
    }
    static inline bool loaded = false;
    static inline Record start;
};
