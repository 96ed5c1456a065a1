// The text of a recorded run: a header line, "seed N", then one line per event, "poll P down B",
// "poll P up B", "poll P unfocus", "poll P quit" (the handheld's quit event) or "poll P type C"
// (a key typed on the name entry, by its character code), and "poll P words keys" or
// "poll P words pad" where the game's help texts began to name the keys or the pad (the event the
// poll returned, if any, follows on a line of its own with the same P). Recordings are shared
// between players, so a file is read as untrusted input: every line is checked whole, every
// number in its range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wording.h"

struct ReplayEvent {
    uint64_t poll = 0;  // the number of the poll that returned it, counting from 0
    bool pressed = false;
    uint8_t button = 0;
    bool focusLost = false;   // the window lost the input focus (play pauses); no button
    bool quit = false;        // a quit event the handheld's screens read; no button
    char typed = 0;           // a key typed on the name entry (see pad_event.h); no button
    bool wordingSet = false;  // the help texts name `wording` from here on; no button
    Wording wording = Wording::Keys;
};

struct Replay {
    unsigned seed = 0;
    std::vector<ReplayEvent> events;
    // The line at which a recording cut short (a full disk, a killed game) stops mid-line, or 0
    // when it ends with a whole line. The events before it are played.
    int cutAtLine = 0;
};

constexpr std::string_view ReplayHeader = "saucer-range replay 1";

// No run polls this often: the game polls at most a few hundred times a second, so even a year of
// waiting screens stays below it. Anything beyond would leave the game waiting for ever.
constexpr uint64_t LastReplayPoll = 0xFFFFFFFFu;

// A recording of two events a second for a whole week of play is a few MB; no real game makes
// a file larger than this.
constexpr std::size_t LargestReplayBytes = 16u << 20;

// Reads the text of a recording; `name` is the file named in the reason for a refusal
// ("name:line: what").
bool parseReplay(std::string_view text, const std::string& name, Replay& replay,
                 std::string& error);

// Reads a recording from its file, which must be a regular file (a FIFO is refused, never
// waited on).
bool readReplay(const std::string& path, Replay& replay, std::string& error);

// An event's line as a recording holds it, without the line feed.
std::string replayLine(const ReplayEvent& event);
