// The demo tests' session on the generated data file.
#include "tests/demos/demo_fixture.h"

#include "core/record.h"

#include <cstring>

namespace demo_test {

bool startOnDataFile() {
    return demos::startFreshSession(ZORVIK_GENERATED_DIR);
}

uint32_t demoWord(int item, int at) {
    uint32_t value;
    std::memcpy(&value, picture(item) + at, 4);
    return value;
}

void setDemoWord(int item, int at, uint32_t value) {
    std::memcpy(picture(item) + at, &value, 4);
}

} // namespace demo_test
