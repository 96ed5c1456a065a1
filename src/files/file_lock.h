// One copy of the game at a time changes a shared file: the changer locks the file, reads it
// afresh, writes the new content (which replaces the file by rename) and then lets go.
#pragma once

#include <string>

// What is done between two attempts at a lock that another copy holds. The game acts on a
// signal there; without a hook the wait is a plain 10 ms sleep.
using LockWaitHook = void (*)();
void setLockWaitHook(LockWaitHook hook);

// Opens the file `path` names (through its links) for reading and takes its exclusive lock,
// making sure the locked file is still the one the path names (a rename by the copy that held
// the lock puts a new file there). A missing file is first made empty, mode 0660 less the umask. Returns the
// descriptor, positioned at the start; closing it lets go of the lock. Returns -1 with errno:
// ENOENT when there is no file and none can be made, EWOULDBLOCK when another copy held the lock
// for seconds, or why the file that is there cannot be read. Where the file system has no locks
// the descriptor comes back unlocked.
int openLocked(const std::string& path);
