// Finding the files of processes that are gone by the process id in their names.
#include "files/process_files.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

pid_t processOfName(const std::string& name, const std::string& prefix) {
    if (!name.starts_with(prefix)) return 0;
    const char* digits = name.c_str() + prefix.size();
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(digits, &end, 10);
    if (end == digits || (*end != '.' && *end != '\0') || errno != 0 || pid <= 0) return 0;
    const auto id = static_cast<pid_t>(pid);
    return id == pid ? id : 0;
}

bool processIsGone(pid_t pid) {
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
