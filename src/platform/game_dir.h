// The game reads and writes its files relative to the working directory, as the handheld's
// launcher starts it from the game's own directory. An installed copy started from a desktop menu
// or a shell has no such directory: it gets a per-user one that holds the scores and the saved
// game and reaches the installed pictures and sounds through two symbolic links.
#pragma once

#include <string>

// Where the installed data lies for the program at exePath: its prefix's
// share/games/saucer-range, reached from the program's own directory.
std::string installedDataDir(const std::string& exePath);

// The per-user game directory: $XDG_DATA_HOME/saucer-range, or ~/.local/share/saucer-range when
// XDG_DATA_HOME is unset or not an absolute path. Either argument may be null. Returns false with
// the reason in `error` when neither gives an absolute path.
bool userGameDir(const char* xdgDataHome, const char* home, std::string& dir, std::string& error);

// Makes dir (and its missing parents) and points its bmp and wav at dataDir's. A link left by an
// earlier install is pointed at the current data; a real directory of the player's own (a range
// they made) is kept as it is.
bool prepareGameDir(const std::string& dir, const std::string& dataDir, std::string& error);

// Stays put when the working directory holds bmp/ and wav/; otherwise prepares the per-user game
// directory for the installed data beside exePath and changes into it. On failure writes one
// line to standard error and returns false.
bool enterGameDir(const std::string& exePath, const char* xdgDataHome, const char* home);

// enterGameDir for this process: the program's own path from /proc/self/exe and the
// environment's XDG_DATA_HOME and HOME.
bool enterGameDirForThisProcess();
