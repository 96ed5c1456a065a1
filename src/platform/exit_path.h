// The game's one way out: release everything, shut SDL down, hand over to the launcher.
#pragma once

// What the game releases on its way out, before SDL shuts down. The shell sets it with the game
// it runs; nullptr releases nothing.
void setExitRelease(void (*release)());

// Ends the game through the launcher. When the launcher cannot be started the process ends with
// statusIfNoLauncher (0 for a normal quit).
[[noreturn]] void exitToLauncher(int statusIfNoLauncher = 0);

// SIGTERM and SIGINT: the two lines on standard error, then the exit path.
[[noreturn]] void leaveOnSignal(int sig);

// Makes signals and window closes take the exit path.
void installExitActions();
