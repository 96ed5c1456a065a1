// The game's own files (`topten`, `savegame`) as the files they name: a symbolic link stands for
// its target, and only regular files are ever opened, never without O_NONBLOCK, so a FIFO or a
// device in their place can make the game neither wait nor write into it.
//
// A link is followed only where no one else could have put it: in a directory that another user
// may write to (group- or world-writable, or another user's), only a link that belongs to the
// player or to the directory's owner is followed, the rule the kernel keeps for sticky,
// world-writable directories. Otherwise a co-player of a shared game directory could point the
// player's own game at the player's private files.
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <string>

// The errno of a link that is not followed by that rule.
constexpr int UntrustedLinkError = ENOLINK;

// The path of the file `path` names once every symbolic link of its last part is followed; a
// relative link is taken from the directory of the link. A link whose target is missing gives
// the missing target's path. Returns false with errno ELOOP when the links go round in a circle,
// or UntrustedLinkError when one of them is not to be followed.
bool followLinks(const std::string& path, std::string& target);

// Opens the game's own file `path` with `flags` (no O_CREAT) as openRegularFile does, through the
// links followLinks follows; the file they end at is opened with O_NOFOLLOW, so that a link put in
// its place after the look is looked at afresh, never followed unchecked. `target` is the path of
// the file opened, or of the missing file (errno ENOENT). Returns -1 with errno set on failure.
int openOwnFile(const std::string& path, int flags, std::string& target);
int openOwnFile(const std::string& path, int flags);

// Opens `path` with `flags` (and `mode`, where they create it) with O_NONBLOCK, since a FIFO's
// open would otherwise wait for its other end, then keeps the descriptor only for a regular
// file, in the blocking mode that reads and writes of a regular file have anyway. Returns -1 with
// errno set (EINVAL when what is there is not a regular file).
int openRegularFile(const char* path, int flags, mode_t mode = 0);

// Opens an existing file for reading without waiting, and only when it is a regular file.
// Returns the descriptor, or -1 with errno set (ENOENT when there is none; EINVAL when what is
// there is not a regular file).
int openRegularForReading(const std::string& path);

// Why a path cannot be used, for a diagnostic line: strerror, with EINVAL and UntrustedLinkError
// told as what they mean.
std::string whyNot(int error);

// The directory part of `path` with its slash ("" for a bare name), to put before a name beside
// it.
std::string directoryPart(const std::string& path);

// The directory that holds `path`, as a path to open: "." for a bare name.
std::string directoryOf(const std::string& path);

// The mode the game asks for when it makes a file: read and write for the player and the group.
// The umask takes its share, as for any program's new files.
constexpr mode_t NewFileMode = 0660;

// Creates `path` empty with NewFileMode less the umask, only when nothing is there: no link is
// followed, so no file is made through a link whose target is missing. Returns the descriptor
// (opened for writing) or -1 with errno set.
int createNewFile(const std::string& path);
