// Replacing a small file whole: the new bytes go to a temporary file beside it, reach the disk,
// and only then take the old file's name. A crash, a full disk or a power cut at any moment
// leaves either the old file or the new one, never a mix or an empty file.
//
// The file keeps its identity: a symbolic link is written through to its target (the temporary
// beside the target), and the new file gets the old one's mode, owner and group. Where that is
// not possible (no temporary can be made in the directory, the owner or group cannot be given to
// it, or the file has more than one name, which a rename would part) the file is rewritten in
// place instead, so that the bytes are still kept.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

// Writes `bytes` as the whole content of `path`. A new file is made with mode 0660 less the
// umask. Returns nothing on success; otherwise why it failed, as one line naming the file and
// the reason. On failure the old file, if any, is left byte for byte as it was and no temporary
// remains. A file that exists but may not be written (its permissions, a directory, anything that
// is not a regular file) is not replaced.
std::optional<std::string> replaceFileAtomically(const std::string& path,
                                                 std::span<const uint8_t> bytes);

// The same, but `bytes` go over the start of the file only: whatever the old file holds past
// them is kept after them, as a write into the file without truncation leaves it.
std::optional<std::string> overwriteFileStart(const std::string& path,
                                              std::span<const uint8_t> bytes);

// Removes the temporaries of `path` (beside the file it names) that a process killed while it
// wrote left behind; those of a process still running are left to it.
void removeLeftoverTemporaries(const std::string& path);

// The write(2) that replaceFileAtomically uses. Tests put a failing or stuttering one in
// place to play a full disk, short writes or interrupted calls; an empty hook means write(2).
using WriteHook = std::function<ssize_t(int fd, const void* data, size_t count)>;
void setAtomicWriteHook(WriteHook hook);
