// Recorded runs: the random seed and the pad events each poll returned, with the changes of the
// controls the help texts name (which the screens show) and, in recordings made before the game
// held itself while the player was away, the window's losses of input focus, which paused play.
// The game depends on nothing else, so replaying the events at the same polls reproduces a game
// frame by frame and screen by screen.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/replay_file.h"

// Writes recordings as the game runs.
class ReplayWriter {
  public:
    ReplayWriter() = default;
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    bool open(const std::string& path, unsigned seed, std::string& error);
    // Writes the event's line. The first line that cannot be written (a full disk) is reported
    // in one diagnostic line; the recording then stops and the game goes on.
    void write(uint64_t poll, const SDL_Event& event);
    void close();

  private:
    std::FILE* file_ = nullptr;
    std::string path_;
};

// Records every pad event the event poll returns into the writer (nullptr stops recording).
void recordInto(ReplayWriter* writer);
