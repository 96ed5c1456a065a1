// Waiting for the files that follow the page's first bundle.
#include "later.h"

#include <SDL/SDL.h>
#include <emscripten.h>

#include <cstring>

namespace {

// A PNG's signature and IHDR chunk take 33 bytes; a stand-in's `laTe` chunk comes next.
constexpr std::size_t HeaderBytes = 33;
constexpr std::size_t ChunkHead = 8;

// clang-format off
// 1 when the file has come, 0 while it is coming, -1 when it could not be loaded.
EM_JS(int, saucer_later_state, (const char* name), {
    return Module.saucerLater.state(UTF8ToString(name));
});

EM_JS(int, saucer_later_size, (const char* name), {
    return Module.saucerLater.bytes(UTF8ToString(name)).length;
});

EM_JS(void, saucer_later_copy, (const char* name, unsigned char* to), {
    HEAPU8.set(Module.saucerLater.bytes(UTF8ToString(name)), to);
});

// The page shows that the game waits for a file (its name), or no longer (null).
EM_JS(void, saucer_later_waiting, (const char* name), {
    Module.saucerLater.waiting(name ? UTF8ToString(name) : null);
});
// clang-format on

uint32_t bigEndian32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

}  // namespace

std::string laterPictureName(const std::vector<unsigned char>& png) {
    if (png.size() < HeaderBytes + ChunkHead) return {};
    const unsigned char* chunk = png.data() + HeaderBytes;
    if (std::memcmp(chunk + 4, "laTe", 4) != 0) return {};
    const uint32_t length = bigEndian32(chunk);
    if (length > png.size() - HeaderBytes - ChunkHead) return {};
    return std::string(reinterpret_cast<const char*>(chunk + ChunkHead), length);
}

bool awaitLaterFile(const std::string& name, std::vector<unsigned char>& bytes) {
    int state = saucer_later_state(name.c_str());
    if (state == 0) {
        saucer_later_waiting(name.c_str());
        while ((state = saucer_later_state(name.c_str())) == 0)
            emscripten_sleep(LaterWaitStepMs);
        saucer_later_waiting(nullptr);
    }
    if (state < 0) {
        SDL_SetError("%s could not be loaded", name.c_str());
        return false;
    }
    bytes.resize(static_cast<std::size_t>(saucer_later_size(name.c_str())));
    saucer_later_copy(name.c_str(), bytes.data());
    return true;
}
