// The values of a record: the text after the colon, split at commas, each a base-10 number read
// as the format reads it. A value is read up to its first character that is not a digit (`12x`
// is 12, `x12` is 0), held at the 32-bit limits and then kept as its low 16 bits; an empty value
// between two commas is skipped and values past those a record takes are ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The number a value is written as: an optional sign and the digits after it, up to the first
// other character (no digit at all reads as 0), held at the limits of a 32-bit integer.
int32_t readRecordNumber(std::string_view text);

// Splits `body` at commas, skipping empty values, and reads the values in order into `out` as
// a 16-bit field holds them (their low 16 bits); values past out.size() are ignored. Returns
// why the `kind` record ("header", "segment", ...) cannot be used: fewer values than `least`.
// `found` is how many values were stored, at most out.size().
std::optional<std::string> readRecordValues(std::string_view kind, std::string_view body,
                                            std::span<int16_t> out, int least, int& found);

// The same for a record that needs all out.size() values.
std::optional<std::string> readRecordValues(std::string_view kind, std::string_view body,
                                            std::span<int16_t> out);
