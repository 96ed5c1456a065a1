// The files the game keeps beside `topten` (kept scores, copies of short tables, temporaries)
// are its own only when they are regular files of one name. Anything else in their place (a
// symbolic link, a second name of some other file, a FIFO) may have been put there by another
// user of a shared directory to have the player's game read or write through it: it is never
// opened, written or removed, and the player is told in one line.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <optional>
#include <string>

// What the thing `info` tells of is, when it is no side file of the game's; nothing when it is
// one.
const char* notASideFile(const struct stat& info);

// The names passed over in one look at a directory, told in one line however many there are.
class PassedOver {
  public:
    // Notes `name`, `what` it is (from notASideFile).
    void add(const std::string& name, const char* what);
    // "NAME is WHAT, not a file of the game's own: it is left alone", with how many more there
    // were; nothing when none was passed over.
    std::optional<std::string> line() const;

  private:
    std::string first_;
    const char* what_ = nullptr;
    std::size_t count_ = 0;
};
