// Finding records in a record file: what counts as a record, where reading resumes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/record_reader.h"

namespace {

// Every record nextRecord finds, in order, as the loaders walk them.
std::vector<std::string> recordsOf(std::string_view text, std::string_view kinds = "crsq#") {
    // The buffer is reused by each call, so a record is copied into its own string before the next
    // search. The copy runs to the terminating zero, which nextRecord has to write.
    std::vector<std::string> found;
    RecordBuffer buffer{};
    std::size_t from = 0;
    for (RecordHit hit = nextRecord(text, from, kinds, buffer); hit.found;
         hit = nextRecord(text, from, kinds, buffer)) {
        found.emplace_back(buffer.data());
        // Set before the loop's own step runs, so the next search starts where this record's line
        // ended and the rest of that line is passed over.
        from = hit.resume;
    }
    return found;
}

TEST(NextRecord, FindsRecordsByTheFormatsRules) {
    using Records = std::vector<std::string>;
    const struct {
        const char* what;
        // A std::string rather than a char pointer, so that the zero byte case can carry its full
        // 9 bytes, with a second record behind the zero that must not be found.
        std::string text;
        // The letters that count as kinds in this case. With "#w", the r:1 line is skipped like
        // free text.
        std::string_view kinds;
        Records expected;
    } cases[] = {
        {"every line a record",
         "#:1,2\nr:3\nq:4\nc:\ns:5\n",
         "crsq#",
         {"#:1,2", "r:3", "q:4", "c:", "s:5"}},
        {"lines without a colon", "plain words\n\nr:1\nmore words", "crsq#", {"r:1"}},
        {"a colon after another letter skips the line", "x:r:1\nr:2\n", "crsq#", {"r:2"}},
        {"a line that begins with a colon", "#:1\n:r:5\nr:2\n", "crsq#", {"#:1", "r:2"}},
        {"text after a record, a second record ignored",
         "r:1,2,3 tail r:9\nr:4\n",
         "crsq#",
         {"r:1,2,3", "r:4"}},
        {"tab and backslash end a record",
         "r:1\tr:2\nr:3\\r:4\nr:5",
         "crsq#",
         {"r:1", "r:3", "r:5"}},
        {"carriage return and line feed",
         "#:1\r\nr:2\r\n\r\nr:3\r\n",
         "crsq#",
         {"#:1", "r:2", "r:3"}},
        {"a kind letter before a colon in free text", "the floor:5,6 of it\n", "crsq#", {"r:5,6"}},
        {"a record in the middle of a line", "note #:7\n", "crsq#", {"#:7"}},
        {"kinds of another file skip their line", "r:1\nw:boom\n#:2\n", "#w", {"w:boom", "#:2"}},
        {"an empty record", "r:\n", "crsq#", {"r:"}},
        {"no line feed at the end", "q:1,2", "crsq#", {"q:1,2"}},
        {"a zero byte ends the text", std::string("r:1\n\0r:2\n", 9), "crsq#", {"r:1"}},
        {"nothing at all", "", "crsq#", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(recordsOf(c.text, c.kinds), c.expected) << c.what;
}

TEST(NextRecord, ReportsStartLengthAndTheLineFeedToResumeAt) {
    const std::string text = "ab r:12 tail\nq:3";
    RecordBuffer buffer{};
    RecordHit hit = nextRecord(text, 0, "rq", buffer);
    ASSERT_TRUE(hit.found);
    // Offsets count from the start of the text, not from the search position. The record starts
    // after "ab ", and its length covers the kind, the colon and "12".
    EXPECT_EQ(hit.start, 3u);
    EXPECT_EQ(hit.length, 4u);
    EXPECT_EQ(hit.resume, 12u);  // the line feed
    EXPECT_STREQ(buffer.data(), "r:12");

    // Searching from the line feed itself must reach the next line, where the q stands at 13.
    hit = nextRecord(text, hit.resume, "rq", buffer);
    ASSERT_TRUE(hit.found);
    EXPECT_EQ(hit.start, 13u);
    EXPECT_EQ(hit.resume, text.size());  // the end of the text

    // A search from the end, or from 5 past it, finds nothing and must not read outside the text.
    EXPECT_FALSE(nextRecord(text, hit.resume, "rq", buffer).found);
    EXPECT_FALSE(nextRecord(text, text.size() + 5, "rq", buffer).found);
}

TEST(NextRecord, ALongRecordReportsItsLengthButFillsNoMoreThanTheBuffer) {
    // 2 + 298 = 300 characters, 45 more than the buffer takes.
    const std::string record = "r:" + std::string(298, '7');
    const std::string text = record + " after\nr:1\n";
    RecordBuffer buffer;
    // Filled with a non-zero character so that the terminator checked below must come from
    // nextRecord and not from a zeroed buffer.
    buffer.fill('#');
    const RecordHit hit = nextRecord(text, 0, "r", buffer);
    ASSERT_TRUE(hit.found);
    EXPECT_EQ(hit.length, 300u);
    EXPECT_EQ(buffer[RecordCapacity], '\0');
    EXPECT_EQ(std::strlen(buffer.data()), RecordCapacity);
    EXPECT_EQ(std::string_view(buffer.data()), std::string_view(record).substr(0, 255));
    // Resuming depends on the full text, not on the part that fitted: the line feed at 306, after
    // 300 characters of record and " after".
    EXPECT_EQ(hit.resume, text.find('\n'));
}

TEST(ScanRecords, GivesEachRecordItsLineAndStopsAtTheFirstRefusal) {
    const std::string text = "# header\n#:1\n\nfree text\r\nr:2,3 x\nr:stop\nr:never\n";
    std::vector<std::string> seen;
    // Returning nullopt accepts a record and lets the scan go on; returning text refuses it and
    // becomes the end of the fault's message.
    const auto fault = scanRecords(text, "r#", "some.elf", [&](const Record& r) -> RecordVerdict {
        // Noted before the verdict, so the refused record is in the list too, while r:never must
        // be missing. The body comes without its kind and colon.
        seen.push_back(std::string(1, r.kind) + "|" + std::string(r.body) + "|" +
                       std::to_string(r.line));
        if (r.body == "stop") return "told to stop";
        return std::nullopt;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"#|1|2", "r|2,3|5", "r|stop|6"}));
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->status, 255);
    EXPECT_EQ(fault->message, "some.elf:6: told to stop");
}

TEST(ScanRecords, RejectsARecordOverTheBufferButTakesOneThatFills) {
    int taken = 0;
    // Accepts each record, so a fault in this test can come only from scanRecords itself.
    const auto count = [&](const Record&) -> RecordVerdict {
        ++taken;
        return std::nullopt;
    };
    const std::string fits = "r:" + std::string(253, '1');  // 255 characters
    // The second copy has no line feed after it, so a full-length record is also taken at the end
    // of the text.
    EXPECT_FALSE(scanRecords(fits + "\n" + fits, "r", "f.elf", count));
    EXPECT_EQ(taken, 2);

    // The added 2 makes 256 characters, one too many. The count carries on from 2, and r:1 brings
    // it to 3; the long record is refused without reaching the callback.
    const auto fault = scanRecords("r:1\n" + fits + "2\n", "r", "f.elf", count);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->message, "f.elf:2: record longer than 255 characters");
    EXPECT_EQ(taken, 3);
}

}  // namespace
