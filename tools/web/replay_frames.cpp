// The desktop's side of the browser test: plays a recorded run through the real program (on
// SDL's dummy drivers) and writes the screen at the chosen event polls as raw RGB, 320 x 240 x
// 3 bytes, with the game state of each on standard output; it ends after the last one.
//   replay_frames REPLAY OUT_DIR POLL...      (run from a game directory)
#include <SDL/SDL.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/events.h"
#include "shell/entry.h"
#include "shell/game.h"

namespace {

std::string gOut;
std::vector<uint64_t> gPolls;

bool writeScreen(const SDL_Surface* s, const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::vector<Uint8> rgb;
    rgb.reserve(static_cast<size_t>(s->w * s->h * 3));
    const int bpp = s->format->BytesPerPixel;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            Uint32 v = 0;
            const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * bpp;
            for (int i = 0; i < bpp; ++i)
                v |= Uint32{p[i]} << (8 * i);
            Uint8 r, g, b;
            SDL_GetRGB(v, s->format, &r, &g, &b);
            rgb.insert(rgb.end(), {r, g, b});
        }
    }
    const bool ok = std::fwrite(rgb.data(), 1, rgb.size(), f) == rgb.size();
    return std::fclose(f) == 0 && ok;
}

void capture() {
    const uint64_t poll = pollCount();
    if (!std::binary_search(gPolls.begin(), gPolls.end(), poll)) return;
    const std::string path = gOut + "/poll-" + std::to_string(poll) + ".rgb";
    if (!writeScreen(SDL_GetVideoSurface(), path)) {
        std::fprintf(stderr, "replay_frames: cannot write %s\n", path.c_str());
        std::_Exit(1);
    }
    std::printf("poll %" PRIu64 " state %d\n", poll, currentGame().world.gameState);
    std::fflush(stdout);
    if (poll == gPolls.back()) std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: replay_frames REPLAY OUT_DIR POLL...\n");
        return 2;
    }
    gOut = argv[2];
    for (int i = 3; i < argc; ++i)
        gPolls.push_back(std::strtoull(argv[i], nullptr, 10));
    std::sort(gPolls.begin(), gPolls.end());
    setPollObserver(capture);
    char program[] = "saucer-range";
    char option[] = "--replay";
    char* args[] = {program, option, argv[1], nullptr};
    return runProgram(3, args);
}
