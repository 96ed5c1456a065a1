// The game's one way out: release everything, shut SDL down, hand over to the launcher.
#pragma once

// Ends the game through the launcher. When the launcher cannot be started the process ends with
// statusIfNoLauncher (0 for a normal quit).
[[noreturn]] void exitToLauncher(int statusIfNoLauncher = 0);

// SIGTERM and SIGINT: the two lines on standard error, then the exit path.
[[noreturn]] void leaveOnSignal(int sig);

// Makes signals and window closes take the exit path.
void installExitActions();
