// Writing a file's bytes whole and to the disk: through short writes and interrupted calls.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

// The write(2) that the game's own files are written with. Tests put a failing or stuttering one
// in place to play a full disk, short writes or interrupted calls; an empty hook means write(2).
using WriteHook = std::function<ssize_t(int fd, const void* data, size_t count)>;
void setAtomicWriteHook(WriteHook hook);

// Writes every byte at the descriptor's offset. Returns 0 or the errno that stopped it; a write
// that takes nothing and reports no error counts as a full disk.
int writeAll(int fd, std::span<const uint8_t> bytes);

// fsync, again when it is interrupted. Returns 0 or the errno that stopped it.
int syncRetrying(int fd);

// Writes `bytes` over the start of the open file, cuts the file where they end unless `keepTail`,
// and flushes it. Returns 0 or the errno that stopped it.
int writeOverStart(int fd, std::span<const uint8_t> bytes, bool keepTail);

// Whether a write failed for want of room: a full disk or a used-up quota.
bool outOfSpace(int error);
