// One copy of the game at a time changes a shared file: the changer locks the file, reads it
// afresh, writes the new content (which replaces the file by rename) and then lets go.
#pragma once

#include <string>

// What is done between two attempts at a lock that another copy holds. The game acts on a
// signal there; without a hook the wait is a plain 10 ms sleep.
using LockWaitHook = void (*)();
void setLockWaitHook(LockWaitHook hook);

// Takes the exclusive lock of the open file `fd`, trying `attempts` times with the wait above
// between them. Returns 0, or the errno that stopped it: EWOULDBLOCK when another program held it
// throughout.
int lockExclusively(int fd, int attempts);

// Whether a lock's errno says that the file system keeps no locks (some network ones).
bool keepsNoLocks(int error);

// A file opened and locked by openLocked, or why not.
struct LockedFile {
    int fd = -1;           // open for reading, positioned at the start; closing it lets go
    int error = 0;         // when fd is -1: why; EWOULDBLOCK when another program held the lock
    bool missing = false;  // there was no file and none could be made (error says why)
};

// Opens the file `path` names (through the links openOwnFile follows) for reading and takes its
// exclusive lock, making sure the locked file is still the one the path names (a rename by the
// copy that held the lock puts a new file there). A missing file is first made empty, mode 0660
// less the umask. With `wait`, a lock held by another copy is waited for (about five seconds at
// most); without, it is tried once. Where the file system has no locks the descriptor comes back
// unlocked.
LockedFile openLocked(const std::string& path, bool wait = true);
