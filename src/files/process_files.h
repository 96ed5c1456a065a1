// Files named after the process that made them: `name.mark.PID`, perhaps with more after a dot.
// One left by a process that is gone can then be told from one still in use.
#pragma once

#include <string>
#include <vector>

// The names in directory `dir` made of `prefix`, a process id, then the end of the name or a dot,
// whose process is gone; with `ownToo`, those of this process as well (a file of an earlier
// process with the same id, or this process's own).
std::vector<std::string> namesOfGoneProcesses(const std::string& dir, const std::string& prefix,
                                              bool ownToo);
