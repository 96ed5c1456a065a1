// Reading the comma-separated numbers of a record.
#include "files/record_values.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "files/file_fault.h"

// Turns a record's comma-separated text into 16-bit numbers. The longer readRecordValues cuts the
// body at commas, passes each non-empty field to readRecordNumber, and refuses the record when
// fewer than `least` were found. The shorter one demands enough to fill `out`. Fields left once
// `out` is full are not looked at.
int32_t readRecordNumber(std::string_view text) {
    std::size_t p = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) p = 1;
    // One past the largest magnitude, so that the negative limit is reached exactly.
    constexpr int64_t cap = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    // Holding the magnitude at the cap each round keeps the next multiplication inside 64 bits,
    // however many digits follow.
    for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p)
        magnitude = std::min(cap, magnitude * 10 + (text[p] - '0'));
    const int64_t value = negative ? -magnitude : magnitude;
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

std::optional<std::string> readRecordValues(std::string_view kind, std::string_view body,
                                            std::span<int16_t> out, int least, int& found) {
    found = 0;
    std::size_t start = 0;
    while (start <= body.size() && static_cast<std::size_t>(found) < out.size()) {
        const std::size_t comma = std::min(body.find(',', start), body.size());
        const std::string_view value = body.substr(start, comma - start);
        start = comma + 1;
        // Empty fields are dropped, not read as 0: "1,,2" gives 1 and 2.
        if (value.empty()) continue;
        // Only the low 16 bits are kept: 70000 becomes 4464.
        out[static_cast<std::size_t>(found++)] = static_cast<int16_t>(readRecordNumber(value));
    }
    if (found < least) return fewValues(kind, found, least);
    return std::nullopt;
}

std::optional<std::string> readRecordValues(std::string_view kind, std::string_view body,
                                            std::span<int16_t> out) {
    int found = 0;
    return readRecordValues(kind, body, out, static_cast<int>(out.size()), found);
}
