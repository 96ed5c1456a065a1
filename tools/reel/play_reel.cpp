// Writes the frames of a short game, played by the scripted player on the game's own data on the
// headless harness, as BMP pictures: scripts/make-play-gif.sh turns them into the README's
// animated picture.
//   play_reel OUT_DIR [FRAMES] [EVERY]     (default 240 frames, every 2nd one written)
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/autopilot.h"
#include "support/harness.h"
#include "support/new_game.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: play_reel OUT_DIR [FRAMES] [EVERY]\n");
        return 2;
    }
    const std::filesystem::path out = std::filesystem::absolute(argv[1]);
    const int frames = argc > 2 ? std::atoi(argv[2]) : 240;
    const int every = argc > 3 ? std::atoi(argv[3]) : 2;
    std::filesystem::create_directories(out);

    HarnessOptions options;
    options.seed = 3;
    Harness h(options);
    if (!startNewHerd(h)) {
        std::fprintf(stderr, "play_reel: the game did not start: %s\n", h.errors().c_str());
        return 1;
    }
    Autopilot pilot(h);
    int written = 0;
    for (int frame = 0; frame < frames; ++frame) {
        pilot.drive();
        if (!h.runPasses(1)) break;
        if (frame % every != 0) continue;
        char name[32];
        std::snprintf(name, sizeof name, "frame-%04d.bmp", written++);
        if (SDL_SaveBMP(h.screen(), (out / name).c_str()) != 0) {
            std::fprintf(stderr, "play_reel: cannot write %s: %s\n", name, SDL_GetError());
            return 1;
        }
    }
    std::printf("%d frames in %s\n", written, out.c_str());
    return written > 0 ? 0 : 1;
}
