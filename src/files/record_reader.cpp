// Finding records in a record file and walking them with their line numbers.
#include "files/record_reader.h"

#include <algorithm>

namespace {

// The text as the game sees it: up to its first zero byte.
std::string_view untilZero(std::string_view text) {
    return text.substr(0, std::min(text.find('\0'), text.size()));
}

bool endsRecord(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\\';
}

std::size_t lineFeedFrom(std::string_view text, std::size_t p) {
    return std::min(text.find('\n', p), text.size());
}

}  // namespace

RecordHit nextRecord(std::string_view text, std::size_t from, std::string_view kinds,
                     RecordBuffer& record) {
    text = untilZero(text);
    std::size_t p = from;
    while (p < text.size()) {
        const bool colonNext = p + 1 < text.size() && text[p + 1] == ':';
        if (!colonNext) {
            ++p;
            continue;
        }
        if (kinds.find(text[p]) == std::string_view::npos) {
            // A colon after anything else: the rest of the line is free text. Searching from
            // the next character lets a line feed skip the line that begins with the colon.
            p = lineFeedFrom(text, p + 1);
            continue;
        }
        std::size_t end = p;
        while (end < text.size() && !endsRecord(text[end]))
            ++end;
        const std::size_t length = end - p;
        const std::size_t kept = std::min(length, RecordCapacity);
        std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(p), kept, record.begin());
        record[kept] = '\0';
        return {true, p, length, lineFeedFrom(text, end)};
    }
    record[0] = '\0';
    return {false, text.size(), 0, text.size()};
}

std::optional<FileFault> scanRecords(std::string_view text, std::string_view kinds,
                                     std::string_view file, const RecordHandler& handle) {
    RecordBuffer buffer{};
    int line = 1;
    std::size_t counted = 0;  // line feeds before this position are in `line`
    std::size_t from = 0;
    for (;;) {
        const RecordHit hit = nextRecord(text, from, kinds, buffer);
        if (!hit.found) return std::nullopt;
        line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(counted),
                                            text.begin() + static_cast<std::ptrdiff_t>(hit.start),
                                            '\n'));
        counted = hit.start;
        if (hit.length > RecordCapacity)
            return invalidFile(
                file, line, "record longer than " + std::to_string(RecordCapacity) + " characters");
        const std::string_view record(buffer.data(), hit.length);
        if (RecordVerdict refusal = handle({record[0], record.substr(2), line}))
            return invalidFile(file, line, *refusal);
        from = hit.resume;
    }
}
