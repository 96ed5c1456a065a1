// The game's own files (`topten`, `savegame`) as the files they name: a symbolic link stands for
// its target, and only regular files are ever opened, never without O_NONBLOCK, so a FIFO or a
// device in their place can make the game neither wait nor write into it.
#pragma once

#include <sys/types.h>

#include <string>

// The path of the file `path` names once every symbolic link of its last part is followed; a
// relative link is taken from the directory of the link. A link whose target is missing gives
// the missing target's path. Returns false (errno ELOOP) when the links go round in a circle.
bool followLinks(const std::string& path, std::string& target);

// Opens `path` with `flags` (and `mode`, where they create it) with O_NONBLOCK, since a FIFO's
// open would otherwise wait for its other end, then keeps the descriptor only for a regular
// file, in the blocking mode that reads and writes of a regular file have anyway. Returns -1 with
// errno set (EINVAL when what is there is not a regular file).
int openRegularFile(const char* path, int flags, mode_t mode = 0);

// Opens an existing file for reading without waiting, and only when it is a regular file.
// Returns the descriptor, or -1 with errno set (ENOENT when there is none; EINVAL when what is
// there is not a regular file).
int openRegularForReading(const std::string& path);

// The same for writing, with no creation.
int openRegularForWriting(const std::string& path);

// The same for reading and writing.
int openRegularForUpdate(const std::string& path);

// Why a path cannot be used, for a diagnostic line: strerror, with EINVAL told as what it means.
std::string whyNot(int error);

// The mode the game asks for when it makes a file: read and write for the player and the group.
// The umask takes its share, as for any program's new files.
constexpr mode_t NewFileMode = 0660;

// Creates `path` empty with NewFileMode less the umask, only when nothing is there: no link is
// followed, so no file is made through a link whose target is missing. Returns the descriptor
// (opened for writing) or -1 with errno set.
int createNewFile(const std::string& path);
