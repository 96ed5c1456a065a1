// Reading the comma-separated whole numbers of a record.
#include "files/record_values.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "files/file_fault.h"

std::optional<int64_t> readWholeNumber(std::string_view text) {
    std::size_t p = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) p = 1;
    if (p == text.size()) return std::nullopt;
    constexpr int64_t most = int64_t{1} << 40;
    int64_t magnitude = 0;
    for (; p < text.size(); ++p) {
        if (text[p] < '0' || text[p] > '9') return std::nullopt;
        magnitude = std::min(most, magnitude * 10 + (text[p] - '0'));
    }
    return negative ? -magnitude : magnitude;
}

std::optional<std::string> readRecordValues(std::string_view kind, std::string_view body,
                                            std::span<int16_t> out, int least, int& found,
                                            unsigned unsignedFields) {
    found = 0;
    std::size_t start = 0;
    while (start <= body.size()) {
        const std::size_t comma = std::min(body.find(',', start), body.size());
        const std::string_view value = body.substr(start, comma - start);
        start = comma + 1;
        if (value.empty()) continue;
        const std::optional<int64_t> number = readWholeNumber(value);
        if (!number) return "value \"" + std::string(value) + "\" is not a whole number";
        const bool isUnsigned = found < 32 && (unsignedFields >> found & 1u) != 0;
        const int64_t least16 = isUnsigned ? 0 : std::numeric_limits<int16_t>::min();
        const int64_t most16 =
            isUnsigned ? std::numeric_limits<uint16_t>::max() : std::numeric_limits<int16_t>::max();
        if (*number < least16 || *number > most16)
            return "value " + std::string(value) + " is out of the range " +
                   std::to_string(least16) + " to " + std::to_string(most16);
        if (static_cast<std::size_t>(found) < out.size())
            out[static_cast<std::size_t>(found)] = static_cast<int16_t>(*number);
        ++found;
    }
    if (found < least) return fewValues(kind, found, least);
    if (static_cast<std::size_t>(found) > out.size())
        return std::string(kind) + " record has " + std::to_string(found) + " values, takes " +
               (least < static_cast<int>(out.size()) ? "at most " : "") +
               std::to_string(out.size());
    return std::nullopt;
}

std::optional<std::string> readRecordValues(std::string_view kind, std::string_view body,
                                            std::span<int16_t> out, unsigned unsignedFields) {
    int found = 0;
    return readRecordValues(kind, body, out, static_cast<int>(out.size()), found, unsignedFields);
}
