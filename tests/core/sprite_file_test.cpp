// Building the sprite catalogue from the text of its record file.
#include <gtest/gtest.h>

#include <string>

#include "files/sprite_file.h"

namespace {

// The check is an EXPECT because a gtest ASSERT returns without a value and can't be used in a
// function that returns one. After a failed parse the test goes on with an empty catalogue.
SpriteCatalogue parsed(const std::string& text) {
    SpriteCatalogue catalogue;
    const auto fault = parseSprites(text, catalogue);
    EXPECT_FALSE(fault) << fault->message;
    return catalogue;
}

// Tells a frame slot that no record has filled, which stays all zero.
bool isZero(const Rect16& r) {
    return r.x == 0 && r.y == 0 && r.w == 0 && r.h == 0;
}

TEST(ParseSprites, ReadsEachSpriteRecordIntoTheNextEntry) {
    const SpriteCatalogue c = parsed("#:3\ns:-4,-8,16,24,5,2,7\ns:1,2,3,4,55,0,77,88\n");
    EXPECT_EQ(c.spriteCount, 3);
    // A count of 3 gives four entries, numbered 0 to 3: the table has one more than the header
    // says.
    ASSERT_EQ(c.entries.size(), 4u);

    const Sprite& first = c.entries[0];
    EXPECT_EQ(first.box.x, -4);
    EXPECT_EQ(first.box.y, -8);
    EXPECT_EQ(first.box.w, 16);
    EXPECT_EQ(first.box.h, 24);
    EXPECT_EQ(first.spare5, 5);
    EXPECT_EQ(first.frameCount, 2);
    EXPECT_EQ(first.spare7, 7);
    EXPECT_EQ(first.spare8, 0);  // seven values: no spare8
    // The frames follow the same rule as the entries: a frameCount of 2 gives three slots, and 0
    // gives one.
    EXPECT_EQ(first.frames.size(), 3u);

    EXPECT_EQ(c.entries[1].spare8, 88);  // the eighth value
    EXPECT_EQ(c.entries[1].frames.size(), 1u);

    for (std::size_t n : {2u, 3u}) {  // no records for these: left zero, without frames
        EXPECT_EQ(c.entries[n].frameCount, 0);
        EXPECT_EQ(c.entries[n].box.w, 0);
        EXPECT_TRUE(c.entries[n].frames.empty());
    }
}

// Frame numbering starts again at 0 with each sprite record. The first sprite has four slots for
// its frameCount of 3 but only three frame records, so its last slot stays zero.
TEST(ParseSprites, FrameRecordsFillTheLatestSpriteFromFrameZero) {
    const SpriteCatalogue c = parsed(
        "#:1\n"
        "s:0,0,0,0,0,3,0\nq:1,2,3,4\nq:5,6,7,8\nq:-9,-10,65535,4464\n"
        "s:0,0,0,0,0,0,0\nq:11,12,13,14\n");
    const Sprite& three = c.entries[0];
    ASSERT_EQ(three.frames.size(), 4u);
    EXPECT_EQ(three.frames[1].x, 5);
    EXPECT_EQ(three.frames[1].h, 8);
    EXPECT_EQ(three.frames[2].x, -9);
    EXPECT_EQ(three.frames[2].y, -10);
    // Width and height are unsigned and keep 65535, while x and y are signed and can be negative.
    EXPECT_EQ(three.frames[2].w, 65535);
    EXPECT_EQ(three.frames[2].h, 4464);
    EXPECT_TRUE(isZero(three.frames[3]));

    const Sprite& none = c.entries[1];  // frameCount 0 still owns one slot
    ASSERT_EQ(none.frames.size(), 1u);
    EXPECT_EQ(none.frames[0].x, 11);
    EXPECT_EQ(none.frames[0].h, 14);
}

// The c and r records stand between sprites, and between a sprite and its frames, without moving
// either number on. The three sprite records fill entries 0 to 2, and the frames after the r:9
// record still go to entry 1.
TEST(ParseSprites, OnlySpriteRecordsAdvanceTheNumbering) {
    const SpriteCatalogue c = parsed(
        "#:4\n"
        "s:10,0,0,0,0,1,0\nq:1,1,1,1\nc:x\nr:1,2,3\n"
        "s:20,0,0,0,0,1,0\nr:9\nq:2,2,2,2\nq:3,3,3,3\n"
        "c:\ns:30,0,0,0,0,0,0\n");
    EXPECT_EQ(c.entries[0].box.x, 10);
    EXPECT_EQ(c.entries[1].box.x, 20);
    EXPECT_EQ(c.entries[2].box.x, 30);
    EXPECT_EQ(c.entries[1].frames[0].x, 2);
    EXPECT_EQ(c.entries[1].frames[1].x, 3);
    EXPECT_EQ(c.entries[0].frames[0].x, 1);
    EXPECT_TRUE(isZero(c.entries[0].frames[1]));
    EXPECT_TRUE(c.entries[3].frames.empty());
}

TEST(ParseSprites, ValuesAreReadAsTheFormatReadsThem) {
    // A value of 70000 keeps its low 16 bits, 12x reads 12, a ninth sprite value and a fifth
    // frame value are ignored, and the count is read up to its first other character.
    const SpriteCatalogue c = parsed("#:1x\ns:0,0,0,0,70000,1,0,8,9\nq:12x,-1,70000,65535,5\n");
    EXPECT_EQ(c.spriteCount, 1);
    ASSERT_EQ(c.entries.size(), 2u);
    const Sprite& s = c.entries[0];
    // 70000 - 65536 = 4464.
    EXPECT_EQ(s.spare5, 4464);
    // The eighth value is kept here; the 9 after it is dropped.
    EXPECT_EQ(s.spare8, 8);
    ASSERT_EQ(s.frames.size(), 2u);
    EXPECT_EQ(s.frames[0].x, 12);
    EXPECT_EQ(s.frames[0].y, -1);
    EXPECT_EQ(s.frames[0].w, 4464);
    EXPECT_EQ(s.frames[0].h, 65535);
    EXPECT_TRUE(isZero(s.frames[1]));
}

TEST(ParseSprites, ARejectedFileLeavesTheCatalogueAsItWas) {
    // Even a count of 0 leaves room for one sprite, entry 0.
    SpriteCatalogue c = parsed("#:0\ns:1,0,0,0,0,0,0\n");
    // The sprite record is good and the fault comes only at the frame record with two values. By
    // then the count of 5 and the box x of 2 have been read, yet neither may reach the caller's
    // catalogue.
    EXPECT_TRUE(parseSprites("#:5\ns:2,0,0,0,0,0,0\nq:1,2\n", c));
    EXPECT_EQ(c.spriteCount, 0);
    ASSERT_EQ(c.entries.size(), 1u);
    EXPECT_EQ(c.entries[0].box.x, 1);
}

}  // namespace
