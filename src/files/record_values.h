// The values of a record: the text after the colon, split at commas, read as base-10 integers.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// One value: an optional sign, then digits up to the first other character. No digit reads 0;
// values beyond 32 bits are held at the 32-bit limits. Callers keep the low 16 bits.
int32_t readValue(std::string_view text);

// Splits `body` at commas, skipping empty values, and reads the values into `out` in order.
// Returns how many values the record holds, which may be more than `out` takes.
int readValues(std::string_view body, std::span<int32_t> out);
