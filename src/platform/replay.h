// Recorded runs: the random seed and the pad events each poll returned, with the window's losses
// of input focus, which pause play. The game's rules depend
// on nothing else, so replaying the events at the same polls reproduces a game frame by frame.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct ReplayEvent {
    uint64_t poll = 0;  // the number of the poll that returned it, counting from 0
    bool pressed = false;
    uint8_t button = 0;
    bool focusLost = false;  // the window lost the input focus (play pauses); no button
};

struct Replay {
    unsigned seed = 0;
    std::vector<ReplayEvent> events;
};

// Reads a recording; on failure returns false with the reason in `error`.
bool readReplay(const std::string& path, Replay& replay, std::string& error);

// Writes recordings as the game runs.
class ReplayWriter {
  public:
    ReplayWriter() = default;
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    bool open(const std::string& path, unsigned seed, std::string& error);
    void write(uint64_t poll, const SDL_Event& event);
    void close();

  private:
    std::FILE* file_ = nullptr;
};

// Records every pad event the event poll returns into the writer (nullptr stops recording).
void recordInto(ReplayWriter* writer);

// Feeds the event poll from a recording instead of the pad (nullptr ends the replay). Once the
// recording runs out the pad takes over again.
void replayFrom(const Replay* replay);
