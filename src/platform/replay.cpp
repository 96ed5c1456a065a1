// Recorded runs: writing the replay file as the game runs, and the hooks into the event poll.
#include "platform/replay.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/diag.h"
#include "platform/events.h"
#include "platform/pad_event.h"
#include "platform/regular_open.h"
#include "platform/wording.h"

namespace {

ReplayWriter* gWriter = nullptr;

void writeEvent(uint64_t poll, const SDL_Event& event) {
    if (gWriter) gWriter->write(poll, event);
}

// The event as a recording keeps it: a pad button pressed or released, a loss of focus, a quit
// event that a screen reads (the handheld's), a key typed on the name entry, or a change of the
// controls the help texts name.
std::optional<ReplayEvent> recordedEvent(uint64_t poll, const SDL_Event& event) {
    ReplayEvent e;
    e.poll = poll;
    if (isFocusLoss(event)) {
        e.focusLost = true;
        return e;
    }
    if (event.type == SDL_QUIT) {
        e.quit = true;
        return e;
    }
    if (wordingOfEvent(event, e.wording)) {
        e.wordingSet = true;
        return e;
    }
    if ((e.typed = typedKeyOf(event)) != 0) return e;
    if (event.type != SDL_JOYBUTTONDOWN && event.type != SDL_JOYBUTTONUP) return std::nullopt;
    e.pressed = event.type == SDL_JOYBUTTONDOWN;
    e.button = event.jbutton.button;
    return e;
}

}  // namespace

ReplayWriter::~ReplayWriter() {
    close();
}

bool ReplayWriter::open(const std::string& path, unsigned seed, std::string& error) {
    close();
    file_ = openRegularStream(path.c_str(), "w");
    if (file_ == nullptr) {
        error = std::string("cannot write ") + path + ": " + whyNot(errno);
        return false;
    }
    path_ = path;
    // The header goes out at once: a recording that cannot be written is refused before play.
    if (std::fprintf(file_, "%.*s\nseed %u\n", static_cast<int>(ReplayHeader.size()),
                     ReplayHeader.data(), seed) < 0 ||
        std::fflush(file_) != 0) {
        error = std::string("cannot write ") + path + ": " + std::strerror(errno);
        close();
        return false;
    }
    return true;
}

void ReplayWriter::write(uint64_t poll, const SDL_Event& event) {
    if (file_ == nullptr) return;
    const std::optional<ReplayEvent> e = recordedEvent(poll, event);
    if (!e) return;
    // Each line goes out whole as it happens, so a game that is killed leaves a recording of
    // everything up to that moment.
    if (std::fprintf(file_, "%s\n", replayLine(*e).c_str()) < 0 || std::fflush(file_) != 0) {
        diag("saucer-range: cannot write %s: %s; the rest of the run is not recorded\n",
             path_.c_str(), std::strerror(errno));
        close();
    }
}

void ReplayWriter::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void recordInto(ReplayWriter* writer) {
    gWriter = writer;
    setPollRecorder(writer ? writeEvent : nullptr);
}
