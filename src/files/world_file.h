// What the two world files (the range and the sprite catalogue) share: the record kinds, the
// build from a header and its records, and the whole-file read with its fatal lines.
#pragma once

#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "files/file_fault.h"
#include "files/file_reader.h"
#include "files/record_reader.h"

constexpr std::string_view WorldRecordKinds = "crsq#";

// Scans a world file with a builder (take(record), hasHeader(), result()); on success moves the
// built table into `out`, which a faulty file leaves as it was.
template <typename Builder, typename Table>
std::optional<FileFault> buildWorldFile(std::string_view text, const char* path,
                                        const char* allocationFault, Table& out) {
    Builder builder;
    try {
        if (auto fault = scanRecords(text, WorldRecordKinds, path,
                                     [&](const Record& r) { return builder.take(r); }))
            return fault;
    } catch (const std::bad_alloc&) {
        return FileFault{MemoryFaultStatus, allocationFault};
    }
    if (!builder.hasHeader()) return invalidFile(path, 0, "no header record");
    out = std::move(builder.result());
    return std::nullopt;
}

// Reads a world file whole and parses it; a file that cannot be opened gives the game's
// "fatal error reading <path>" line.
template <typename Table, typename Parse>
std::optional<FileFault> loadWorldFile(const char* path, Table& out, Parse parse) {
    FileText file = readWholeFile(path);
    if (file.outcome == ReadOutcome::CannotOpen)
        return FileFault{FileFaultStatus, std::string("fatal error reading ") + path};
    if (file.outcome != ReadOutcome::Read)
        return unreadableFile(path, file.outcome != ReadOutcome::NotRegular);
    return parse(file.text, out);
}
