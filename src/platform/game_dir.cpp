// The per-user game directory of an installed copy.
#include "platform/game_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/diag.h"

#ifndef SAUCER_DATA_FROM_BIN
#define SAUCER_DATA_FROM_BIN "../share/games/saucer-range"
#endif

namespace {

namespace fs = std::filesystem;

bool isDirectory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A game directory holds both bmp/ and wav/: a folder of pictures alone is not one.
bool isGameDirectory() {
    return isDirectory("bmp") && isDirectory("wav");
}

bool isAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

std::string failure(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Creates every missing directory of path: the data home's own parts private (0700), the game's
// directory itself 0755.
bool makeDirectories(const fs::path& path, std::string& error) {
    fs::path sofar;
    for (const fs::path& part : path) {
        sofar /= part;
        if (isDirectory(sofar)) continue;
        const mode_t mode = sofar == path ? 0755 : 0700;
        if (mkdir(sofar.c_str(), mode) == 0 || isDirectory(sofar)) continue;
        // EEXIST, yet no directory: a file (or a link to none) stands where one must be.
        error = errno == EEXIST ? "cannot make the directory " + sofar.string() +
                                      ": something that is not a directory is in its place"
                                : failure("cannot make the directory", sofar);
        return false;
    }
    return true;
}

// Leaves name in dir as a link to target, unless it is a real directory of the player's own.
bool linkInto(const fs::path& dir, const char* name, const fs::path& target, std::string& error) {
    const fs::path link = dir / name;
    struct stat st {};
    if (lstat(link.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        if (!S_ISLNK(st.st_mode)) {
            error = link.string() + " is in the way: it is neither a directory nor a link";
            return false;
        }
        char now[4096];
        const ssize_t n = readlink(link.c_str(), now, sizeof now);
        if (n >= 0 && target.string() == std::string(now, static_cast<size_t>(n))) return true;
    }
    // A fresh link renamed over the old one: the game never sees the name missing.
    const fs::path fresh = dir / (std::string(name) + ".new");
    unlink(fresh.c_str());
    if (symlink(target.c_str(), fresh.c_str()) != 0) {
        error = failure("cannot make the link", fresh);
        return false;
    }
    if (rename(fresh.c_str(), link.c_str()) != 0) {
        error = failure("cannot put the link in place at", link);
        unlink(fresh.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::string installedDataDir(const std::string& exePath) {
    const fs::path bin = fs::path(exePath).parent_path();
    return (bin / SAUCER_DATA_FROM_BIN).lexically_normal().string();
}

bool userGameDir(const char* xdgDataHome, const char* home, std::string& dir, std::string& error) {
    fs::path base;
    if (isAbsolute(xdgDataHome)) {
        base = xdgDataHome;
    } else if (isAbsolute(home)) {
        base = fs::path(home) / ".local/share";
    } else {
        error = "no place for the scores and saved games: set HOME or XDG_DATA_HOME";
        return false;
    }
    dir = (base / "saucer-range").lexically_normal().string();
    return true;
}

bool prepareGameDir(const std::string& dir, const std::string& dataDir, std::string& error) {
    const fs::path data(dataDir);
    return makeDirectories(dir, error) && linkInto(dir, "bmp", data / "bmp", error) &&
           linkInto(dir, "wav", data / "wav", error);
}

bool enterGameDir(const std::string& exePath, const char* xdgDataHome, const char* home) {
    if (isGameDirectory()) return true;
    const std::string data = installedDataDir(exePath);
    std::string dir;
    std::string error;
    bool ok = true;
    if (!isDirectory(data + "/bmp") || !isDirectory(data + "/wav")) {
        error =
            "no game data: run it from the game's directory (the one holding bmp/ and wav/)"
            " or install it so that " +
            data + " holds them";
        ok = false;
    }
    ok = ok && userGameDir(xdgDataHome, home, dir, error) && prepareGameDir(dir, data, error);
    if (ok && chdir(dir.c_str()) != 0) {
        error = failure("cannot change to", dir);
        ok = false;
    }
    if (!ok) diag("saucer-range: %s\n", error.c_str());
    return ok;
}

bool enterGameDirForThisProcess() {
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) {
        // Without its own path the program can still run from a game directory.
        if (isGameDirectory()) return true;
        diag("saucer-range: cannot find the program's own path: %s\n", std::strerror(errno));
        return false;
    }
    exe[n] = '\0';
    return enterGameDir(exe, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}
