// Finding the files of processes that are gone by the process id in their names.
#include "files/process_files.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

// Reads process ids out of file names and asks the system whether those processes still run.
// namesOfGoneProcesses applies both to a directory's entries; one that cannot be opened gives an
// empty list.
pid_t processOfName(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return 0;
    const char* digits = name.data() + prefix.size();
    const char* end = name.data() + name.size();
    pid_t pid = 0;
    const auto [stop, error] = std::from_chars(digits, end, pid);
    // After the prefix, "12" and "12.3" give 12, while "12x", "-5" and an id too large for pid_t
    // give 0.
    if (error != std::errc() || stop == digits || (stop != end && *stop != '.') || pid <= 0)
        return 0;
    return pid;
}

bool processIsGone(pid_t pid) {
    // Signal 0 delivers nothing and only checks; EPERM still means the process exists.
    return kill(pid, 0) != 0 && errno == ESRCH;
}

std::vector<std::string> namesOfGoneProcesses(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> found;
    DIR* listing = opendir(dir.c_str());
    if (listing == nullptr) return found;
    while (const dirent* entry = readdir(listing)) {
        const pid_t pid = processOfName(entry->d_name, prefix);
        if (pid == 0) continue;
        if (pid != getpid() && processIsGone(pid)) found.emplace_back(entry->d_name);
    }
    closedir(listing);
    return found;
}
