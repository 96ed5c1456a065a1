// Building the range from the text of its record file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/range_file.h"

namespace {

// floorY 200, 100 segments, groundY 150, pastureY 90, slopeStep 10, segmentWidth 32,
// reserved 7, backdrop 5.
const std::string kHeader = "#:200,100,150,90,10,32,7,5\n";

// A fault here is a non-fatal failure, since an ASSERT can't be used in a function that returns a
// value, so the range comes back either way. The message is streamed only on failure, when fault
// holds something to read.
Range parsed(const std::string& text) {
    Range range;
    const auto fault = parseRange(text, range);
    EXPECT_FALSE(fault) << fault->message;
    return range;
}

// The y values of the first count entries. The index isn't checked, so count must not exceed
// segments.size().
std::vector<int16_t> rows(const Range& range, int count) {
    std::vector<int16_t> ys;
    for (int i = 0; i < count; ++i)
        ys.push_back(range.segments[static_cast<std::size_t>(i)].y);
    return ys;
}

TEST(ParseRange, ReadsTheHeaderAndOneSegmentPerRecord) {
    const Range range = parsed(kHeader + "r:1,11,21\nr:0,12,22\nr:2,13,23\n");
    const RangeHeader& h = range.header;
    EXPECT_EQ(h.floorY, 200);
    EXPECT_EQ(h.segmentCount, 100);
    EXPECT_EQ(h.groundY, 150);
    EXPECT_EQ(h.pastureY, 90);
    EXPECT_EQ(h.slopeStep, 10);
    EXPECT_EQ(h.segmentWidth, 32);
    EXPECT_EQ(h.reserved, 7);
    EXPECT_EQ(h.backdrop, 5);
    // The last pixel of the ring: 100 segments x 32 pixels - 1.
    EXPECT_EQ(h.lastX, 3199);

    // One entry more than the header's 100 segments. The size follows the header, not the three
    // records given.
    ASSERT_EQ(range.segments.size(), 101u);
    const RangeSegment& s = range.segments[1];
    EXPECT_EQ(s.slope, 0);
    EXPECT_EQ(s.surface, 12);
    EXPECT_EQ(s.fill, 22);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(range.segments[static_cast<std::size_t>(i)].x, i * 32);
    // Entries without a record stay zero, x included, so x is not i * 32 here. The OR of the
    // fields is 0 only when each of them is 0.
    for (std::size_t i = 3; i < range.segments.size(); ++i) {
        const RangeSegment& rest = range.segments[i];
        EXPECT_EQ(rest.slope | rest.x | rest.y | rest.surface | rest.fill, 0) << "entry " << i;
    }
}

// The level starts at 150 - 2 x 10 = 130. Slope 1 stores it as it is, slope 0 takes a step off
// before storing (120, then 110), and slope 2 stores first and adds the step after, so the first 2
// still reads 110 and the next 120.
TEST(ParseRange, HeightProfileFollowsTheSlopesFromTwoStepsAboveGround) {
    std::string text = kHeader;
    for (int slope : {1, 0, 0, 1, 2, 2, 1})
        text += "r:" + std::to_string(slope) + ",0,0\n";
    EXPECT_EQ(rows(parsed(text), 7), (std::vector<int16_t>{130, 120, 110, 110, 110, 120, 130}));
}

// Slopes 3 and -1 get y 0 but keep their slope value. The final slope 1 shows that the level is
// still the 120 left by the first record.
TEST(ParseRange, AnUnknownSlopeHasNoHeightAndKeepsTheLevel) {
    const Range range = parsed(kHeader + "r:0,0,0\nr:3,0,0\nr:-1,0,0\nr:1,0,0\n");
    EXPECT_EQ(rows(range, 4), (std::vector<int16_t>{120, 0, 0, 120}));
    EXPECT_EQ(range.segments[1].slope, 3);
    EXPECT_EQ(range.segments[2].slope, -1);
}

TEST(ParseRange, LevelsWrapAt16Bits) {
    // The level starts at -32000 - 2 x 1000 = -34000, which wraps to 31536, and rises from there.
    const Range range = parsed("#:0,3,-32000,0,1000,300,0,0\nr:1,0,0\nr:1,0,0\nr:0,0,0\n");
    EXPECT_EQ(range.header.lastX, 899);
    // Slope 0 takes its 1000 off the wrapped level: 31536 - 1000 = 30536.
    EXPECT_EQ(rows(range, 3), (std::vector<int16_t>{31536, 31536, 30536}));
}

TEST(ParseRange, TheLongestRangeEndsAt32766) {
    // 32767 one-pixel segments: the longest ring whose x stays a 16-bit position.
    const Range range = parsed("#:0,32767,150,90,10,1,0,0\n");
    EXPECT_EQ(range.header.lastX, 32766);
    // The same limit reached from the other side: one segment 32767 pixels wide.
    EXPECT_EQ(parsed("#:0,1,150,90,10,32767,0,0\n").header.lastX, 32766);
}

TEST(ParseRange, OtherRecordsAndFreeTextChangeNothing) {
    const std::string plain = kHeader + "r:1,5,6\nr:2,7,8\nr:0,9,9\n";
    // Each line tests one way of being ignored or cut short, and the three r records must come out
    // as in plain. The empty value in r:1,,5,6 is skipped, so 5 and 6 are still surface and fill.
    const std::string busy =
        "Range of the prairie: a comment\n" + kHeader +
        "s:1,2,3\nq:4,5,6,7\r\n"
        "c:anything\n"
        ":r:9,9,9 a line that begins with a colon\n"
        "r:1,,5,6 trailing words r:9,9,9\n"
        "no colon on this line\n"
        "up and down the floor:2,7,8\n"  // the r before the colon starts a record
        "r:0,9,9\\ after a backslash\n";
    const Range a = parsed(plain);
    const Range b = parsed(busy);
    // Fatal, because the loop below indexes both ranges by the size of the first.
    ASSERT_EQ(a.segments.size(), b.segments.size());
    for (std::size_t i = 0; i < a.segments.size(); ++i) {
        EXPECT_EQ(a.segments[i].slope, b.segments[i].slope) << i;
        EXPECT_EQ(a.segments[i].x, b.segments[i].x) << i;
        EXPECT_EQ(a.segments[i].y, b.segments[i].y) << i;
        EXPECT_EQ(a.segments[i].surface, b.segments[i].surface) << i;
        EXPECT_EQ(a.segments[i].fill, b.segments[i].fill) << i;
    }
    // The loop shows only that the two ranges agree; these fixed values show that they agree on
    // the right numbers.
    EXPECT_EQ(b.segments[0].surface, 5);
    EXPECT_EQ(b.segments[0].fill, 6);
}

TEST(ParseRange, ValuesAreReadAsTheFormatReadsThem) {
    // 191x reads 191, x12 reads 0, a value past 16 bits keeps its low 16 (65586 is 50 segments,
    // 70000 the backdrop 4464), and values past a record's count are ignored.
    const Range range = parsed("#:200x,65586,150,90,10,32,0,70000,9\nr:1,191x,x12,4\nr:2,,,7,8,\n");
    EXPECT_EQ(range.header.floorY, 200);
    EXPECT_EQ(range.header.segmentCount, 50);
    EXPECT_EQ(range.header.backdrop, 4464);
    ASSERT_EQ(range.segments.size(), 51u);
    EXPECT_EQ(range.segments[0].surface, 191);
    EXPECT_EQ(range.segments[0].fill, 0);
    // The empty values in r:2,,,7,8, are skipped rather than read as 0, so 7 lands in surface and
    // 8 in fill.
    EXPECT_EQ(range.segments[1].slope, 2);
    EXPECT_EQ(range.segments[1].surface, 7);
    EXPECT_EQ(range.segments[1].fill, 8);
}

TEST(ParseRange, ARejectedFileLeavesTheRangeAsItWas) {
    Range range = parsed(kHeader + "r:1,5,6\n");
    // The header is complete and asks for 1 segment; the fault comes later, from a record with two
    // values where three are needed. A parser that filled the range as it read would already have
    // replaced the 100 segments.
    EXPECT_TRUE(parseRange("#:1,1,1,1,1,1,1,1\nr:1,2\n", range));
    EXPECT_EQ(range.header.segmentCount, 100);
    ASSERT_EQ(range.segments.size(), 101u);
    EXPECT_EQ(range.segments[0].surface, 5);
}

}  // namespace
