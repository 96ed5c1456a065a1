// Opening the files the game is pointed at (a recording, a kept run's digests, a picture, a
// sound) without ever waiting on them: a FIFO's plain open waits for its other end, deaf to
// SIGTERM, and a device or a directory is no file to read a game from. Each is opened with
// O_NONBLOCK, kept only when it is a regular file, and then read and written as usual.
#pragma once

#include <SDL/SDL.h>

#include <cstdio>
#include <string>

#include "files/regular_file.h"

// The descriptor of the regular file at `path`, opened for writing from the start, the file
// emptied, or made (0666 less the umask) when there is none; or -1 with errno set (EINVAL when
// something other than a regular file is there). Reading goes through openRegularForReading.
int openRegularToWrite(const char* path);

// A stdio stream on the regular file, for reading ("r") or writing ("w"); nullptr with errno set.
std::FILE* openRegularStream(const char* path, const char* mode);

// An SDL stream reading the regular file, closed with the stream; nullptr with the reason in
// SDL_GetError().
SDL_RWops* openRegularRW(const char* path);
