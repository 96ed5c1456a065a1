// Replacing a small file whole: the new bytes go to a temporary file beside it, reach the disk,
// and only then take the old file's name. A crash, a full disk or a power cut at any moment
// leaves either the old file or the new one, never a mix or an empty file.
//
// The file keeps its identity: a symbolic link is written through to its target (the temporary
// beside the target) where openOwnFile follows it, and the new file gets the old one's mode,
// owner and group. Where that is not possible (no temporary can be made in the directory, the
// owner or group cannot be given to it, the file has more than one name, which a rename would
// part, or it carries an access ACL or other extended attributes, which a new file would not)
// the file is rewritten in place instead, so that the bytes are still kept. So it is, too, when
// the disk has no room for the temporary: the new bytes go over the old ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "files/file_writes.h"

// Writes `bytes` as the whole content of `path`. A new file is made with mode 0660 less the
// umask. Returns nothing on success; otherwise why it failed, as one line naming the file and
// the reason. On failure no temporary remains, and the old file, if any, is left byte for byte as
// it was, unless the new bytes were being written over it in place. A file that exists but may
// not be written (its permissions, a directory, anything that is not a regular file) is not
// replaced.
std::optional<std::string> replaceFileAtomically(const std::string& path,
                                                 std::span<const uint8_t> bytes);

// The same, but `bytes` go over the start of the file only: whatever the old file holds past
// them is kept after them, as a write into the file without truncation leaves it.
std::optional<std::string> overwriteFileStart(const std::string& path,
                                              std::span<const uint8_t> bytes);

// Makes `path` a new file holding `bytes`, flushed to the disk, only where nothing at all is:
// never through a link, never over another file. A new file is made with mode 0660 less the
// umask. Returns 0, or the errno that stopped it (EEXIST when something is there); a file begun
// and not finished is removed again.
int writeNewFile(const std::string& path, std::span<const uint8_t> bytes);

// Removes the temporaries of `path` (beside the file it names) that a process killed while it
// wrote left behind; those of a process still running are left to it, and so is anything in a
// temporary's place that is not a regular file of one name. Returns the line that tells of those.
std::optional<std::string> removeLeftoverTemporaries(const std::string& path);
