// Fuzz target: a `--replay` file of any bytes, as the reader takes it. Recordings are shared
// between players, so every byte is untrusted. A recording the reader accepts must hold only
// events the game can play (polls rising and in range, a poll shared only after a change of
// wording, pad buttons 0 to 18), and writing its events out again must read back to the same
// recording.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pad.h"
#include "platform/replay_file.h"

namespace {

void require(bool holds) {
    if (!holds) __builtin_trap();
}

void requirePlayable(const Replay& replay) {
    for (std::size_t i = 0; i < replay.events.size(); ++i) {
        const ReplayEvent& e = replay.events[i];
        require(e.poll <= LastReplayPoll);
        require(i == 0 || replay.events[i - 1].poll < e.poll ||
                (replay.events[i - 1].poll == e.poll && replay.events[i - 1].wordingSet));
        require(e.focusLost || e.wordingSet ? e.button == 0 : e.button < Pad::ButtonCount);
    }
}

std::string writtenAgain(const Replay& replay) {
    std::string text(ReplayHeader);
    text += "\nseed " + std::to_string(replay.seed) + "\n";
    for (const ReplayEvent& e : replay.events)
        text += replayLine(e) + "\n";
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Replay replay;
    std::string error;
    if (!parseReplay(text, "fuzz.replay", replay, error)) {
        require(error.starts_with("fuzz.replay:"));
        return 0;
    }
    requirePlayable(replay);
    Replay again;
    require(parseReplay(writtenAgain(replay), "again", again, error));
    require(again.cutAtLine == 0 && again.seed == replay.seed);
    require(again.events.size() == replay.events.size());
    for (std::size_t i = 0; i < again.events.size(); ++i)
        require(replayLine(again.events[i]) == replayLine(replay.events[i]));
    return 0;
}
