// How the process ends and hands over to the handheld's launcher.
#pragma once

// Ends the process with the given exit status. Tests install a hook that unwinds instead.
[[noreturn]] void endProcess(int status);

// Changes to the launcher's directory and replaces the process with the launcher; when the
// launcher cannot be started (as on a desktop) the process ends with the given status.
[[noreturn]] void startLauncher(int statusIfMissing = 0);

struct ProcessHooks {
    void (*end)(int status) = nullptr;  // must not return
    void (*launch)() = nullptr;         // must not return
};

// Replaces the real ends of the process (tests); returns the hooks that were in place.
ProcessHooks setProcessHooks(ProcessHooks hooks);
