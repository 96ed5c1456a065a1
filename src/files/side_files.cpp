// Telling the game's own side files from what another user may have put in their place.
#include "files/side_files.h"

const char* notASideFile(const struct stat& info) {
    if (S_ISLNK(info.st_mode)) return "a symbolic link";
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    if (info.st_nlink != 1) return "a file with another name";
    return nullptr;
}

void PassedOver::add(const std::string& name, const char* what) {
    if (count_++ == 0) {
        first_ = name;
        what_ = what;
    }
}

std::optional<std::string> PassedOver::line() const {
    if (count_ == 0) return std::nullopt;
    const std::string head = first_ + " is " + what_ + ", not a file of the game's own: ";
    if (count_ == 1) return head + "it is left alone";
    return head + "it and " + std::to_string(count_ - 1) + " more like it are left alone";
}
