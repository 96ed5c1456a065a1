// Records kept beside a shared file, one file of them for each copy of the game.
#include "files/kept_records.h"

#include <unistd.h>

#include "files/atomic_file.h"
#include "files/process_files.h"
#include "files/read_prefix.h"
#include "files/regular_file.h"

namespace {

constexpr const char* kKeptMark = ".kept.";

// Far more than a player could finish games while another program holds a lock: what is past it
// is not the game's.
constexpr std::size_t kMostKeptBytes = 4096;

std::string ownFile(const std::string& path) {
    return path + kKeptMark + std::to_string(getpid());
}

std::string directoryPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// What a file of kept records holds, up to the most it may; nothing when it cannot be read.
std::vector<uint8_t> keptBytes(const std::string& file) {
    std::vector<uint8_t> bytes(kMostKeptBytes);
    const int fd = openRegularForReading(file);
    if (fd < 0) return {};
    bytes.resize(readPrefix(fd, bytes).got);
    close(fd);
    return bytes;
}

}  // namespace

std::optional<std::string> keepRecord(const std::string& path, std::span<const uint8_t> record) {
    const std::string own = ownFile(path);
    std::vector<uint8_t> bytes = keptBytes(own);
    bytes.insert(bytes.end(), record.begin(), record.end());
    return replaceFileAtomically(own, bytes);
}

KeptRecords findKeptRecords(const std::string& path, std::size_t recordBytes) {
    KeptRecords kept;
    const std::string dir = directoryPart(path);
    const std::string base = path.substr(dir.size());
    for (const std::string& name :
         namesOfGoneProcesses(dir.empty() ? "." : dir, base + kKeptMark, true)) {
        kept.files.push_back(dir + name);
        const std::vector<uint8_t> bytes = keptBytes(kept.files.back());
        for (std::size_t at = 0; recordBytes > 0 && at + recordBytes <= bytes.size();
             at += recordBytes)
            kept.records.emplace_back(bytes.begin() + static_cast<long>(at),
                                      bytes.begin() + static_cast<long>(at + recordBytes));
    }
    return kept;
}

void forgetKeptRecords(const KeptRecords& kept) {
    for (const std::string& file : kept.files)
        unlink(file.c_str());
}
