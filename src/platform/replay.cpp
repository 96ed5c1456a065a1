// Recorded runs: reading and writing the replay file, and the hooks into the event poll.
#include "platform/replay.h"

#include <cinttypes>
#include <cstring>

#include "platform/events.h"

namespace {

constexpr const char* kHeader = "saucer-range replay 1";

ReplayWriter* gWriter = nullptr;

void writeEvent(uint64_t poll, const SDL_Event& event) {
    if (gWriter) gWriter->write(poll, event);
}

}  // namespace

bool readReplay(const std::string& path, Replay& replay, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (f == nullptr) {
        error = std::string("cannot open ") + path + ": " + std::strerror(errno);
        return false;
    }
    char line[128];
    bool ok = std::fgets(line, sizeof line, f) != nullptr &&
              std::strncmp(line, kHeader, std::strlen(kHeader)) == 0 &&
              std::fscanf(f, " seed %u", &replay.seed) == 1;
    uint64_t last = 0;
    while (ok) {
        ReplayEvent e;
        char kind[8];
        const int got = std::fscanf(f, " poll %" SCNu64 " %7s", &e.poll, kind);
        if (got == EOF) break;
        ok = got == 2 && (replay.events.empty() || e.poll > last);
        last = e.poll;
        if (ok && std::strcmp(kind, "unfocus") == 0) {
            e.focusLost = true;
        } else if (ok) {
            unsigned button = 0;
            e.pressed = std::strcmp(kind, "down") == 0;
            ok = (e.pressed || std::strcmp(kind, "up") == 0) &&
                 std::fscanf(f, "%u", &button) == 1 && button < 256;
            e.button = static_cast<uint8_t>(button);
        }
        if (ok) replay.events.push_back(e);
    }
    std::fclose(f);
    if (!ok) error = path + " is not a replay of this game";
    return ok;
}

ReplayWriter::~ReplayWriter() {
    close();
}

bool ReplayWriter::open(const std::string& path, unsigned seed, std::string& error) {
    close();
    file_ = std::fopen(path.c_str(), "w");
    if (file_ == nullptr) {
        error = std::string("cannot write ") + path + ": " + std::strerror(errno);
        return false;
    }
    // The header goes out at once: a recording that cannot be written is refused before play.
    if (std::fprintf(file_, "%s\nseed %u\n", kHeader, seed) < 0 || std::fflush(file_) != 0) {
        error = std::string("cannot write ") + path + ": " + std::strerror(errno);
        close();
        return false;
    }
    return true;
}

void ReplayWriter::write(uint64_t poll, const SDL_Event& event) {
    if (file_ == nullptr) return;
    if (isFocusLoss(event)) {
        std::fprintf(file_, "poll %" PRIu64 " unfocus\n", poll);
        std::fflush(file_);
        return;
    }
    if (event.type != SDL_JOYBUTTONDOWN && event.type != SDL_JOYBUTTONUP) return;
    std::fprintf(file_, "poll %" PRIu64 " %s %u\n", poll,
                 event.type == SDL_JOYBUTTONDOWN ? "down" : "up",
                 static_cast<unsigned>(event.jbutton.button));
    std::fflush(file_);
}

void ReplayWriter::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void recordInto(ReplayWriter* writer) {
    gWriter = writer;
    setPollRecorder(writer ? writeEvent : nullptr);
}
