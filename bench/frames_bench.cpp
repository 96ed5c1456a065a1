// Frame costs against one full-screen picture blit, measured side by side in the same run.
//
// Each case is a real piece of the game's work on the generated data and a real 320 x 240
// 24-bit screen: the busiest saucer-wave frame, its rules alone, a battle frame, a defeat frame,
// one menu redraw and the loading of the data. scripts/bench.sh turns the results into a table
// of times and ratios to the reference blit.
#include <SDL/SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench_scenes.h"
#include "draw/entities.h"
#include "draw/range_view.h"
#include "draw/streaks.h"
#include "files/range_file.h"
#include "files/sprite_file.h"
#include "front/menu.h"
#include "platform/input_map.h"
#include "platform/window.h"
#include "rules/battle.h"
#include "rules/counts.h"
#include "rules/forks.h"
#include "rules/free_world.h"
#include "rules/wave.h"
#include "shell/boss_states.h"
#include "shell/play_state.h"
#include "shell/score_line.h"
#include "shell/sheet_pictures.h"

namespace {

Game* gGame = nullptr;
SDL_Surface* gPicture = nullptr;  // a 320 x 240 picture in the screen's format
WorldMoves gWave;
WorldMoves gBattle;
WorldMoves gDefeat;

// --- The reference: one full-screen picture, as showPicture blits it ---

void Reference_Blit320x240(benchmark::State& state) {
    for (auto _ : state) {
        SDL_Rect at{0, 0, 0, 0};
        SDL_BlitSurface(gPicture, nullptr, gGame->pictures.screen, &at);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Reference_Blit320x240);

void Reference_Memcpy230400(benchmark::State& state) {
    std::vector<unsigned char> to(230400);
    for (auto _ : state) {
        std::memcpy(to.data(), gPicture->pixels, to.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Reference_Memcpy230400);

// --- Presenting: the picture scaled into a 32-bit video surface, as the desktop shows it ---

void presentInto(benchmark::State& state, int w, int h, int scale) {
    SDL_Surface* video =
        SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    SDL_Surface* screen =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    SDL_BlitSurface(gPicture, nullptr, screen, nullptr);
    for (auto _ : state) {
        scaleInto(screen, video, scale, (w - 320 * scale) / 2, (h - 240 * scale) / 2);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(screen);
    SDL_FreeSurface(video);
}

void Present_Window3x(benchmark::State& state) {
    presentInto(state, 960, 720, 3);
}
BENCHMARK(Present_Window3x);

void Present_Fullscreen1080p(benchmark::State& state) {
    presentInto(state, 1920, 1080, 4);
}
BENCHMARK(Present_Fullscreen1080p);

// --- Whole frames ---

void waveRules(World& w) {
    ++w.clock;
    updateWave(w);
    if (w.fireRequest) {
        throwFork(w);
        w.fireRequest = 0;
    }
}

void WaveFrame(benchmark::State& state) {
    Game& game = *gGame;
    World& w = game.world;
    for (auto _ : state) {
        restoreMoves(w, gWave);
        waveRules(w);
        drawWaveFrame(game);
        drawScoreLine(game, countCows(w), countSaucers(w));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(WaveFrame);

void WaveRules(benchmark::State& state) {
    World& w = gGame->world;
    for (auto _ : state) {
        restoreMoves(w, gWave);
        waveRules(w);
        benchmark::DoNotOptimize(countCows(w) + countSaucers(w));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(WaveRules);

void BattleFrame(benchmark::State& state) {
    Game& game = *gGame;
    World& w = game.world;
    for (auto _ : state) {
        restoreMoves(w, gBattle);
        ++w.clock;
        updateBattle(w);
        drawBattleFrame(game);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BattleFrame);

void DefeatFrame(benchmark::State& state) {
    Game& game = *gGame;
    World& w = game.world;
    for (auto _ : state) {
        restoreMoves(w, gDefeat);
        updateDefeat(w);
        drawDefeatFrame(game);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DefeatFrame);

// One cycle of the main menu: its buttons, the help band and the flip that presents them.
void MenuCycle(benchmark::State& state) {
    static const char* const items[] = {"DEFEND THE HERD", "CHECK THE NEWS", "OPTIONS"};
    PictureSet& p = gGame->pictures;
    const char* helpLine = menuHelpLine(InputScreen::Menu);
    int16_t selected = 0;
    for (auto _ : state) {
        drawMenu(p.font, p.screen, items, selected, 3, helpLine);
        selected = static_cast<int16_t>((selected + 1) % 3);
    }
}
BENCHMARK(MenuCycle);

// --- Parts of the busiest wave frame ---

void Part_Range(benchmark::State& state) {
    for (auto _ : state) {
        drawRange(gGame->pictures.screen, gGame->pictures.sheet, gGame->world);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Part_Range);

void Part_Fog(benchmark::State& state) {
    for (auto _ : state) {
        drawFog(gGame->pictures.screen, gGame->pictures.sheet, gGame->pictures.fog);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Part_Fog);

// The cows, the Guy and the saucers with their shadows and beams.
void Part_Entities(benchmark::State& state) {
    Game& game = *gGame;
    World& w = game.world;
    for (auto _ : state) {
        restoreMoves(w, gWave);
        drawLostCows(game.pictures.screen, game.pictures.sheet, w);
        drawWrecks(game.pictures.screen, game.pictures.sheet, w);
        drawHerdLayer(game.pictures.screen, game.pictures.sheet, w, 0);
        drawGuy(game.pictures.screen, game.pictures.sheet, w);
        drawHerdLayer(game.pictures.screen, game.pictures.sheet, w, 1);
        drawSaucers(game.pictures.screen, game.pictures.sheet, game.pictures.fog, w);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Part_Entities);

void Part_Streaks(benchmark::State& state) {
    World& w = gGame->world;
    restoreMoves(w, gWave);
    for (auto _ : state) {
        drawForks(gGame->pictures.screen, gGame->pictures.sheet, w);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Part_Streaks);

// --- Loading ---

// Every data file start-up loads: the two record files, the font, the sheet pictures. It runs
// last: the forms kept one at a time (the range drawn once, the fog's band, the shapes) are
// replaced by its own and dropped when it frees its game.
void LoadData(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        game.pictures.screen = gGame->pictures.screen;
        if (loadRange(game.world.range) || loadSprites(game.world.sprites)) {
            state.SkipWithError("cannot load the record files");
            break;
        }
        loadFont(game.pictures.font);
        loadSheetPictures(game.pictures, game.world);
        benchmark::ClobberMemory();
        freeSheetPictures(game.pictures);
        freeFont(game.pictures.font);
        freeWorld(game.world);
    }
}
BENCHMARK(LoadData)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    static Game game;
    gGame = &game;
    openBenchGame(game, SAUCER_GAME_DIR);

    SDL_Surface* loaded = IMG_Load("bmp/brand.png");
    if (loaded == nullptr) return 1;
    gPicture = SDL_ConvertSurface(loaded, game.pictures.screen->format, 0);
    SDL_FreeSurface(loaded);
    if (gPicture == nullptr) return 1;

    World& w = game.world;
    setBusiestWave(w);
    gWave = saveMoves(w);
    setBattle(w);
    gBattle = saveMoves(w);
    setDefeat(w);
    gDefeat = saveMoves(w);
    restoreMoves(w, gWave);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
