// Record files that break the format's limits are rejected whole, with one line that names the
// file, the line and the fault.
#include <gtest/gtest.h>

#include <string>

#include "files/range_file.h"
#include "files/sound_manifest.h"
#include "files/sprite_file.h"

namespace {

// Picks the parser for a table row, so that the three formats can share one table and one loop.
enum class FileKind { Range, Sprites, Manifest };

// The parsed result is local and thrown away, so each row starts from a new target and cannot be
// affected by an earlier one; the fault alone comes back.
std::optional<FileFault> parseAs(FileKind kind, const std::string& text) {
    switch (kind) {
        case FileKind::Range: {
            Range range;
            return parseRange(text, range);
        }
        case FileKind::Sprites: {
            SpriteCatalogue catalogue;
            return parseSprites(text, catalogue);
        }
        case FileKind::Manifest: {
            SoundManifest manifest;
            return parseSoundManifest(text, manifest);
        }
    }
    // The switch covers the three kinds; this return serves the path past it, which exists for the
    // compiler because an enum can hold other values.
    return std::nullopt;
}

const std::string kRangeHeader = "#:200,2,150,90,10,32,0,5\n";
// The two characters of the tag plus 254 digits make 256, one over the limit; the newline is not
// part of the length.
const std::string kTooLong = "c:" + std::string(254, '1') + "\n";  // 256 characters

TEST(RejectedFiles, NameTheFileTheLineAndTheFault) {
    // Several rows turn on where a number is narrowed. Range and sprite counts are judged after
    // 16-bit wrapping: 98304 becomes -32768, and 40000 - 65536 = -25536. The sound count is judged
    // before any such wrapping, so 32768 is reported as it stands, and 99999999999 is capped at
    // 2147483647.
    const struct {
        FileKind kind;
        std::string text;
        // The length limit applies to the product: 1024 x 32 = 32768 is one over, and 32767 x 2 =
        // 65534 would look negative in 16 bits. A missing header has no line to name, so that
        // message gives the file alone.
        const char* message;
    } cases[] = {
        // The range.
        {FileKind::Range, kRangeHeader + kTooLong,
         "bmp/range.elf:2: record longer than 255 characters"},
        {FileKind::Range, "#:200,2,150,90,10,32,0\n",
         "bmp/range.elf:1: header record has 7 values, needs 8"},
        {FileKind::Range, kRangeHeader + "r:1,2,,\n",
         "bmp/range.elf:2: segment record has 2 values, needs 3"},
        {FileKind::Range, "\n\n\n\n\n\n\n\n\n\n\n\n\nr:1,2,3\n" + kRangeHeader,
         "bmp/range.elf:14: segment record before the header"},
        {FileKind::Range, kRangeHeader + "r:1,0,0\nr:1,0,0\nr:1,0,0\nr:1,0,0\n",
         "bmp/range.elf:5: more than 3 segment records"},
        {FileKind::Range, "#:200,0,150,90,10,32,0,5\n",
         "bmp/range.elf:1: segment count 0 is not positive"},
        {FileKind::Range, "#:200,-3,150,90,10,32,0,5\n",
         "bmp/range.elf:1: segment count -3 is not positive"},
        // Counts are checked as the 16-bit fields hold them.
        {FileKind::Range, "#:200,98304,150,90,10,32,0,5\n",
         "bmp/range.elf:1: segment count -32768 is not positive"},
        {FileKind::Range, "#:200,2,150,90,10,0,0,5\n",
         "bmp/range.elf:1: segment width 0 is not positive"},
        {FileKind::Range, "#:200,2,150,90,10,-32,0,5\n",
         "bmp/range.elf:1: segment width -32 is not positive"},
        // The ring's last x, count x width - 1, must be a 16-bit position.
        {FileKind::Range, "#:200,1024,150,90,10,32,0,5\n",
         "bmp/range.elf:1: 1024 segments of width 32 make a range longer than 32767"},
        {FileKind::Range, "#:200,32767,150,90,10,2,0,5\n",
         "bmp/range.elf:1: 32767 segments of width 2 make a range longer than 32767"},
        {FileKind::Range, kRangeHeader + "r:1,0,0\n" + kRangeHeader,
         "bmp/range.elf:3: second header record"},
        {FileKind::Range, "r is for range, c:s:q\n", "bmp/range.elf: no header record"},

        // The sprite catalogue.
        {FileKind::Sprites, "#:1\n" + kTooLong,
         "bmp/sprite.elf:2: record longer than 255 characters"},
        {FileKind::Sprites, "#:\n", "bmp/sprite.elf:1: header record has 0 values, needs 1"},
        {FileKind::Sprites, "#:-1\n", "bmp/sprite.elf:1: negative sprite count -1"},
        {FileKind::Sprites, "s:0,0,0,0,0,0,0\n#:1\n",
         "bmp/sprite.elf:1: sprite record before the header"},
        {FileKind::Sprites, "q:0,0,0,0\n#:1\n", "bmp/sprite.elf:1: frame record before the header"},
        {FileKind::Sprites, "#:1\nq:0,0,0,0\n",
         "bmp/sprite.elf:2: frame record before the first sprite record"},
        {FileKind::Sprites, "#:1\ns:0,0,0,0,0,0\n",
         "bmp/sprite.elf:2: sprite record has 6 values, needs 7"},
        {FileKind::Sprites, "#:1\ns:0,0,0,0,0,0,0\nq:1,2,3\n",
         "bmp/sprite.elf:3: frame record has 3 values, needs 4"},
        {FileKind::Sprites, "#:1\ns:0,0,0,0,0,-2,0\n", "bmp/sprite.elf:2: negative frame count -2"},
        {FileKind::Sprites, "#:40000\n", "bmp/sprite.elf:1: negative sprite count -25536"},
        {FileKind::Sprites, "#:1\ns:0,0,0,0,0,0,0\ns:0,0,0,0,0,0,0\ns:0,0,0,0,0,0,0\n",
         "bmp/sprite.elf:4: more than 2 sprite records"},
        {FileKind::Sprites, "#:2\ns:0,0,0,0,0,1,0\nq:0,0,0,0\nq:0,0,0,0\nc:\nq:0,0,0,0\n",
         "bmp/sprite.elf:6: more than 2 frame records for sprite 0"},
        {FileKind::Sprites, "#:2\n#:3\n", "bmp/sprite.elf:2: second header record"},
        {FileKind::Sprites, "", "bmp/sprite.elf: no header record"},

        // The sound manifest.
        {FileKind::Manifest, "#:1\nw:" + std::string(254, 'a') + "\n",
         "wav/racket.elf:2: record longer than 255 characters"},
        {FileKind::Manifest, "#:-18\n", "wav/racket.elf:1: negative sound count -18"},
        {FileKind::Manifest, "#:32768\n", "wav/racket.elf:1: sound count 32768 above 32767"},
        {FileKind::Manifest, "#:99999999999,\n",
         "wav/racket.elf:1: sound count 2147483647 above 32767"},
        {FileKind::Manifest, "w:grab\n#:18\n", "wav/racket.elf:1: sound record before the header"},
        {FileKind::Manifest, "#:2\nw:a\nw:b\nw:c\n", "wav/racket.elf:4: more than 2 sound records"},
        {FileKind::Manifest, "#:1\nw:" + std::string(247, 'a') + "\n",
         "wav/racket.elf:2: sound name longer than 246 characters"},
        {FileKind::Manifest, "#:1\n#:1\n", "wav/racket.elf:2: second header record"},
        {FileKind::Manifest, "w is for wave\n", "wav/racket.elf: no header record"},
    };
    for (const auto& c : cases) {
        const auto fault = parseAs(c.kind, c.text);
        // A row that parses without a fault ends the test here, since there is nothing to compare;
        // a wrong message or status lets the remaining rows run.
        ASSERT_TRUE(fault) << c.message;
        EXPECT_EQ(fault->message, c.message);
        EXPECT_EQ(fault->status, 255) << c.message;
    }
}

}  // namespace
