// The end of a game that has run out of memory.
#include "shell/allocation_failure.h"

#include "files/file_fault.h"
#include "platform/diag.h"
#include "platform/exit_path.h"
#include "platform/process.h"

void failAllocation() {
    diag("saucer-range: out of memory\n");
    endProcess(MemoryFaultStatus);
}

void failHerdAllocation() {
    diag("saucer-range: out of memory\n");
    exitToLauncher(MemoryFaultStatus);
}
