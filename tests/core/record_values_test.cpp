// Reading the comma-separated values of a record as the format reads them: up to the first
// character that is not a digit, held at the 32-bit limits, kept as their low 16 bits.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "files/record_values.h"

namespace {

TEST(RecordNumber, ReadsASignAndTheDigitsAfterItHeldAt32Bits) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"12x", 12},
        {"x12", 0},
        {"", 0},
        {"-", 0},
        {"+7", 7},
        {"--3", 0},
        {"3-4", 3},
        {"1.5", 1},
        {" 1", 0},
        {"000000000000000000042", 42},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-99999999999999999999", INT32_MIN},
        {"99999999999999999999x", INT32_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readRecordNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(RecordValues, SplitsAtCommasSkippingEmptyValuesAndKeepsTheLow16Bits) {
    const struct {
        const char* body;
        std::vector<int16_t> expected;
    } cases[] = {
        {"1,2,3", {1, 2, 3}},
        {"2,,9,4", {2, 9, 4}},
        {",,5,,", {5}},
        {"-7,+7,0", {-7, 7, 0}},
        {"191x,x12,50x", {191, 0, 50}},
        {"70000,65535,65586", {4464, -1, 50}},
        {"-32768,32767,32768", {-32768, 32767, -32768}},
        // Held at 2147483647 and -2147483648 first: 0xffff and 0x0000.
        {"4294967360,-99999999999", {-1, 0}},
        {"1,2,3,4,5,6", {1, 2, 3, 4}},  // values past the four taken are ignored
        {"", {}},
    };
    for (const auto& c : cases) {
        std::array<int16_t, 4> out{};
        int found = -1;
        const auto refusal = readRecordValues("test", c.body, out, 0, found);
        EXPECT_FALSE(refusal) << c.body << ": " << *refusal;
        EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + found), c.expected) << c.body;
    }
}

TEST(RecordValues, ARecordWithFewerValuesThanItsKindNeedsIsRefused) {
    std::array<int16_t, 3> three{};
    EXPECT_EQ(readRecordValues("segment", "1,2", three), "segment record has 2 values, needs 3");
    EXPECT_EQ(readRecordValues("segment", "1,,2,", three), "segment record has 2 values, needs 3");
    EXPECT_FALSE(readRecordValues("segment", "1,2,3,4", three));
    EXPECT_EQ(three, (std::array<int16_t, 3>{1, 2, 3}));

    // A record of seven or eight values.
    std::array<int16_t, 8> eight{};
    int found = 0;
    EXPECT_EQ(readRecordValues("sprite", "1,2,3,4,5,6", eight, 7, found),
              "sprite record has 6 values, needs 7");
    EXPECT_FALSE(readRecordValues("sprite", "1,2,3,4,5,6,7", eight, 7, found));
    EXPECT_EQ(found, 7);
    EXPECT_FALSE(readRecordValues("sprite", "1,2,3,4,5,6,7,8,9", eight, 7, found));
    EXPECT_EQ(found, 8);
}

}  // namespace
