// Files named after the process that made them: `name.mark.PID`, perhaps with more after a dot.
// One left by a process that is gone can then be told from one still in use.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

// The process id `name` carries after `prefix`, followed by the end of the name or a dot; 0 when
// it carries none.
pid_t processOfName(std::string_view name, std::string_view prefix);

// Whether no process of that id runs (one of another user's still counts as running).
bool processIsGone(pid_t pid);

// The names in directory `dir` made of `prefix`, a process id, then the end of the name or a dot,
// whose process is gone.
std::vector<std::string> namesOfGoneProcesses(const std::string& dir, const std::string& prefix);
