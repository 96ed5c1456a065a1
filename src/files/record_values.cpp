// Reading the comma-separated integers of a record.
#include "files/record_values.h"

#include <algorithm>
#include <cstddef>
#include <limits>

int32_t readValue(std::string_view text) {
    std::size_t p = 0;
    bool negative = false;
    if (p < text.size() && (text[p] == '-' || text[p] == '+')) negative = text[p++] == '-';
    // Accumulate the magnitude, but never past one beyond the largest int32: that is enough to
    // decide the saturation and keeps the sum from overflowing.
    constexpr int64_t cap = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p)
        magnitude = std::min(cap, magnitude * 10 + (text[p] - '0'));
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);  // -cap is exactly the smallest int32
}

int readValues(std::string_view body, std::span<int32_t> out) {
    int count = 0;
    std::size_t start = 0;
    while (start <= body.size()) {
        const std::size_t comma = std::min(body.find(',', start), body.size());
        const std::string_view value = body.substr(start, comma - start);
        if (!value.empty()) {
            if (static_cast<std::size_t>(count) < out.size())
                out[static_cast<std::size_t>(count)] = readValue(value);
            ++count;
        }
        start = comma + 1;
    }
    return count;
}
