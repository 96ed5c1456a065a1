// The values of a record: the text after the colon, split at commas, each a base-10 whole
// number. Record files are shared like any other data, so a value is read whole: one that is
// not a whole number, that a 16-bit field cannot hold, or one more than its record has is
// refused with the file and line named, never read in part or cut to its low bits.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The number a value is written as: an optional sign, then digits and nothing else (nothing for
// anything else). A number beyond 40 bits, far past any field, is held at +-2^40.
std::optional<int64_t> readWholeNumber(std::string_view text);

// Splits `body` at commas, skipping empty values, and reads each into `out` in order as a
// 16-bit field holds it: -32768 to 32767, or 0 to 65535 for the values whose bit is set in
// `unsignedFields` (bit 0 the first value), kept as their 16 bits. Returns why the `kind` record
// ("header", "segment", ...) cannot be used: a value that is no such number (quoted as written),
// fewer values than `least` or more than `out` takes. `found` is how many values it holds.
std::optional<std::string> readRecordValues(std::string_view kind, std::string_view body,
                                            std::span<int16_t> out, int least, int& found,
                                            unsigned unsignedFields = 0);

// The same for a record of exactly out.size() values.
std::optional<std::string> readRecordValues(std::string_view kind, std::string_view body,
                                            std::span<int16_t> out, unsigned unsignedFields = 0);
