// Reading the comma-separated values of a record: whole numbers that a 16-bit field holds, as
// many as the record has.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "files/record_values.h"

namespace {

TEST(RecordValues, SplitsAtCommasSkippingEmptyValues) {
    const struct {
        const char* body;
        std::vector<int16_t> expected;
    } cases[] = {
        {"1,2,3", {1, 2, 3}},
        {"2,,9,4", {2, 9, 4}},
        {",,5,,", {5}},
        {"-7,+7,0", {-7, 7, 0}},
        {"-32768,32767", {-32768, 32767}},
        {"000000000000000000042", {42}},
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

TEST(RecordValues, AValueIsRefusedQuotedAsWritten) {
    // #:232,65586,... played as 50 segments, 50x as 50, and 4294967360 as a width of -1.
    const struct {
        const char* body;
        const char* why;
    } cases[] = {
        {"1,65586,3", "value 65586 is out of the range -32768 to 32767"},
        {"32768", "value 32768 is out of the range -32768 to 32767"},
        {"-32769", "value -32769 is out of the range -32768 to 32767"},
        {"4294967360", "value 4294967360 is out of the range -32768 to 32767"},
        {"99999999999999999999", "value 99999999999999999999 is out of the range -32768 to 32767"},
        {"50x", "value \"50x\" is not a whole number"},
        {"x12", "value \"x12\" is not a whole number"},
        {"1,-,3", "value \"-\" is not a whole number"},
        {"+", "value \"+\" is not a whole number"},
        {"--3", "value \"--3\" is not a whole number"},
        {"3-4", "value \"3-4\" is not a whole number"},
        {"1.5", "value \"1.5\" is not a whole number"},
    };
    for (const auto& c : cases) {
        std::array<int16_t, 4> out{};
        int found = 0;
        const auto refusal = readRecordValues("test", c.body, out, 0, found);
        ASSERT_TRUE(refusal) << c.body;
        EXPECT_EQ(*refusal, c.why);
    }
}

TEST(RecordValues, ARecordHoldsNoFewerAndNoMoreValuesThanItsKindTakes) {
    std::array<int16_t, 3> three{};
    EXPECT_EQ(readRecordValues("segment", "1,2", three), "segment record has 2 values, needs 3");
    EXPECT_EQ(readRecordValues("segment", "1,2,3,4", three),
              "segment record has 4 values, takes 3");
    EXPECT_FALSE(readRecordValues("segment", "1,2,3", three));
    EXPECT_EQ(three, (std::array<int16_t, 3>{1, 2, 3}));

    // A record of seven or eight values.
    std::array<int16_t, 8> eight{};
    int found = 0;
    EXPECT_FALSE(readRecordValues("sprite", "1,2,3,4,5,6,7", eight, 7, found));
    EXPECT_EQ(found, 7);
    EXPECT_EQ(readRecordValues("sprite", "1,2,3,4,5,6,7,8,9", eight, 7, found),
              "sprite record has 9 values, takes at most 8");
}

TEST(RecordValues, UnsignedFieldsHoldZeroTo65535) {
    std::array<int16_t, 2> out{};
    EXPECT_FALSE(readRecordValues("frame", "-32768,65535", out, 0b10));
    EXPECT_EQ(static_cast<uint16_t>(out[1]), 65535);
    EXPECT_EQ(readRecordValues("frame", "0,-1", out, 0b10),
              "value -1 is out of the range 0 to 65535");
    EXPECT_EQ(readRecordValues("frame", "0,65536", out, 0b10),
              "value 65536 is out of the range 0 to 65535");
}

TEST(WholeNumber, IsASignAndDigitsOnly) {
    EXPECT_EQ(readWholeNumber("4294967295"), 4294967295);
    EXPECT_EQ(readWholeNumber("-4294967295"), -4294967295);
    EXPECT_EQ(readWholeNumber("+0"), 0);
    EXPECT_EQ(readWholeNumber("99999999999999999999999"), int64_t{1} << 40);
    EXPECT_EQ(readWholeNumber(""), std::nullopt);
    EXPECT_EQ(readWholeNumber("18,5"), std::nullopt);
    EXPECT_EQ(readWholeNumber(" 1"), std::nullopt);
}

}  // namespace
