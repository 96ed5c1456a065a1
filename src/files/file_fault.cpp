// The lines that name a rejected record file.
#include "files/file_fault.h"

FileFault invalidFile(std::string_view file, int line, std::string_view what) {
    std::string message(file);
    if (line > 0) {
        message += ':';
        message += std::to_string(line);
    }
    message += ": ";
    message += what;
    return {FileFaultStatus, std::move(message)};
}

FileFault unreadableFile(std::string_view file, bool regular) {
    return invalidFile(file, 0, regular ? "cannot read the whole file" : "not a regular file");
}

std::string fewValues(std::string_view record, int found, int needed) {
    // Only exactly 1 takes the singular, so 0 reads "has 0 values".
    return std::string(record) + " record has " + std::to_string(found) +
           (found == 1 ? " value" : " values") + ", needs " + std::to_string(needed);
}
