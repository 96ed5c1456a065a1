// Reading and writing the lines of a recorded run.
#include "platform/replay_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>

#include "platform/pad.h"
#include "platform/pad_event.h"
#include "platform/regular_open.h"

namespace {

// The kinds of event line, after "poll P": the word, what follows (a pad button, a typed key, the
// controls the texts name, or nothing), and what the event is.
enum class Follows { Nothing, Button, Key, Words };

struct LineKind {
    std::string_view word;
    Follows follows;
    bool pressed;
    bool focusLost;
    bool quit;
};

constexpr LineKind kLineKinds[] = {
    {"down", Follows::Button, true, false, false},      // a pad button pressed
    {"up", Follows::Button, false, false, false},       // and released
    {"unfocus", Follows::Nothing, false, true, false},  // the window lost the input focus
    {"type", Follows::Key, false, false, false},        // a key typed on the name entry
    {"quit", Follows::Nothing, false, false, true},     // the handheld's quit event
    {"words", Follows::Words, false, false, false},     // the controls the help texts name
};

const LineKind& kindOf(const ReplayEvent& e) {
    if (e.focusLost) return kLineKinds[2];
    if (e.typed != 0) return kLineKinds[3];
    if (e.quit) return kLineKinds[4];
    if (e.wordingSet) return kLineKinds[5];
    return e.pressed ? kLineKinds[0] : kLineKinds[1];
}

constexpr std::string_view kKeysWord = "keys";
constexpr std::string_view kPadWord = "pad";

// A number written as the writer writes it: decimal digits only, no sign, at most `last`.
std::optional<uint64_t> numberIn(std::string_view text, uint64_t last) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<uint64_t>(c - '0');
        if (digit > last || value > (last - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// Splits off the next word of a line; words are separated by exactly one space.
std::string_view nextWord(std::string_view& rest) {
    const std::size_t space = rest.find(' ');
    const std::string_view word = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
    return word;
}

// Reads one event line; on failure returns why. A line's poll follows the line before's, or is
// the same after a words line (a change of the texts comes before its poll's event).
std::optional<std::string> readEvent(std::string_view line, const ReplayEvent* before,
                                     ReplayEvent& e) {
    // A space after the last word is something more on the line, however little.
    const bool spaceAtEnd = line.ends_with(' ');
    if (nextWord(line) != "poll") return "not an event line";
    const auto poll = numberIn(nextWord(line), LastReplayPoll);
    if (!poll) return "the poll number is not one from 0 to " + std::to_string(LastReplayPoll);
    if (before != nullptr &&
        (*poll < before->poll || (*poll == before->poll && !before->wordingSet)))
        return "the poll number does not follow the line before";
    const std::string_view word = nextWord(line);
    for (const LineKind& k : kLineKinds) {
        if (word != k.word) continue;
        e = ReplayEvent{};
        e.poll = *poll;
        e.pressed = k.pressed;
        e.focusLost = k.focusLost;
        e.quit = k.quit;
        if (k.follows == Follows::Button) {
            const auto button = numberIn(nextWord(line), Pad::ButtonCount - 1);
            if (!button)
                return "the button is not one from 0 to " + std::to_string(Pad::ButtonCount - 1);
            e.button = static_cast<uint8_t>(*button);
        } else if (k.follows == Follows::Key) {
            const auto key = numberIn(nextWord(line), 127);
            if (!key || !isTypedKey(static_cast<char>(*key)))
                return "not a key the name entry takes (A to Z, space, Return, Escape)";
            e.typed = static_cast<char>(*key);
        } else if (k.follows == Follows::Words) {
            const std::string_view words = nextWord(line);
            if (words != kKeysWord && words != kPadWord)
                return "the texts name neither keys nor pad";
            e.wordingSet = true;
            e.wording = words == kPadWord ? Wording::Pad : Wording::Keys;
        }
        if (!line.empty() || spaceAtEnd) return "more than the event on the line";
        return std::nullopt;
    }
    return "no event of that kind";
}

std::string atLine(const std::string& name, int line, const std::string& what) {
    return name + ":" + std::to_string(line) + ": " + what;
}

}  // namespace

bool parseReplay(std::string_view text, const std::string& name, Replay& replay,
                 std::string& error) {
    Replay read;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // A line without its line feed is where the writing stopped (the disk filled, the game
        // was killed): what came before it is played.
        if (end == std::string_view::npos) {
            if (number <= 2) {
                error = atLine(name, number, "the recording is cut short in its header");
                return false;
            }
            read.cutAtLine = number;
            break;
        }
        if (line.ends_with('\r')) line.remove_suffix(1);  // a file that passed through DOS
        if (number == 1) {
            if (line != ReplayHeader) {
                error = atLine(name, 1, "not a replay of this game");
                return false;
            }
        } else if (number == 2) {
            std::string_view rest = line;
            const auto seed = nextWord(rest) == "seed" ? numberIn(rest, 0xFFFFFFFFu) : std::nullopt;
            if (!seed) {
                error = atLine(name, 2, "the seed is not a number from 0 to 4294967295");
                return false;
            }
            read.seed = static_cast<unsigned>(*seed);
        } else {
            ReplayEvent e;
            const ReplayEvent* before = read.events.empty() ? nullptr : &read.events.back();
            if (auto why = readEvent(line, before, e)) {
                error = atLine(name, number, *why);
                return false;
            }
            read.events.push_back(e);
        }
    }
    if (number < 2) {
        error = atLine(name, number + 1, "the recording is cut short in its header");
        return false;
    }
    replay = std::move(read);
    return true;
}

bool readReplay(const std::string& path, Replay& replay, std::string& error) {
    std::FILE* f = openRegularStream(path.c_str(), "rb");
    if (f == nullptr) {
        error = "cannot open " + path + ": " + whyNot(errno);
        return false;
    }
    bool ok = false;
    try {
        // Read in pieces, never past the largest real recording.
        std::string text;
        char piece[65536];
        std::size_t got = 0;
        while (text.size() <= LargestReplayBytes &&
               (got = std::fread(piece, 1, sizeof piece, f)) > 0)
            text.append(piece, got);
        if (std::ferror(f)) {
            error = "cannot read " + path + ": " + std::strerror(errno);
        } else if (text.size() > LargestReplayBytes) {
            error = path + " is larger than any recording of a game (more than " +
                    std::to_string(LargestReplayBytes >> 20) + " MB)";
        } else {
            ok = parseReplay(text, path, replay, error);
        }
    } catch (const std::bad_alloc&) {
        error = "not enough memory to read " + path;
        ok = false;
    }
    std::fclose(f);
    return ok;
}

std::string replayLine(const ReplayEvent& event) {
    const LineKind& kind = kindOf(event);
    std::string line("poll ");
    line.append(std::to_string(event.poll)).append(" ").append(kind.word);
    if (kind.follows == Follows::Button) line.append(" ").append(std::to_string(event.button));
    if (kind.follows == Follows::Key) line.append(" ").append(std::to_string(event.typed));
    if (kind.follows == Follows::Words)
        line.append(" ").append(event.wording == Wording::Pad ? kPadWord : kKeysWord);
    return line;
}
