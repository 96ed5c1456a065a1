// Reading the comma-separated values of a record.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "files/record_values.h"

namespace {

TEST(ReadValues, SplitsAtCommasAndSkipsEmptyValues) {
    const struct {
        const char* body;
        std::vector<int32_t> expected;
    } cases[] = {
        {"1,2,3", {1, 2, 3}},
        {"2,,9,4", {2, 9, 4}},
        {",,5,,", {5}},
        {"12x,x12", {12, 0}},
        {"-7,+7,-,+", {-7, 7, 0, 0}},
        {"--3,+-3,3-4", {0, 0, 3}},
        {"", {}},
    };
    for (const auto& c : cases) {
        std::array<int32_t, 8> out{};
        const int n = readValues(c.body, out);
        EXPECT_EQ(std::vector<int32_t>(out.begin(), out.begin() + n), c.expected) << c.body;
    }
}

TEST(ReadValues, CountsValuesBeyondWhatTheCallerTakes) {
    std::array<int32_t, 2> out{};
    EXPECT_EQ(readValues("1,2,3,4", out), 4);
    EXPECT_EQ(out, (std::array<int32_t, 2>{1, 2}));
}

TEST(ReadValue, SaturatesAtThe32BitLimits) {
    const struct {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"2147483647", INT32_MAX},           {"2147483648", INT32_MAX},
        {"99999999999999999999", INT32_MAX}, {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MIN},          {"-99999999999999999999", INT32_MIN},
        {"000000000000000000042", 42},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readValue(c.text), c.expected) << c.text;
}

}  // namespace
