// The game's process-wide state: the world, the screen and picture handles, and the values the
// frame loop keeps between passes.
#pragma once

#include <SDL/SDL.h>

#include <array>
#include <cstdint>

#include "draw/text.h"
#include "files/topten_table.h"
#include "platform/pacing.h"
#include "rules/world.h"
#include "sound/sound_bank.h"

// The quick drawing paths prepared at start-up. Each is checked then against the drawing of SDL
// or SDL_gfx it stands for; one whose check fails is not used, and SDL or SDL_gfx draws instead.
struct PreparedPaths {
    bool sheetInScreenFormat = false;  // the sheet converted to the screen's format
    bool keyedRuns = false;            // the sheet's opaque runs
    bool mirroredSheet = false;        // the mirrored sheet and its runs
    bool fogBlend = false;             // the fog's and the mother ship's blend loops
    bool shipBlend = false;
    bool lineBlend = false;   // translucent lines and boxes
    bool beamShapes = false;  // the saucers' beams
    bool shipShapes = false;  // the ship's ray and shadows
    bool rangeStrip = false;  // the range drawn once
    bool fogMemo = false;     // the fog's band over a still view
};

struct Game {
    World world;
    SoundBank sound{world.soundFlags};

    SDL_Surface* screen = nullptr;
    SDL_Joystick* pad = nullptr;
    SDL_Surface* sheet = nullptr;  // bmp/truck.png, colour-keyed
    SDL_Surface* fog = nullptr;    // bmp/fog.png
    SDL_Surface* panel = nullptr;  // bmp/door.png
    SDL_Surface* ship = nullptr;   // bmp/boss.png
    Font font;                     // bmp/alpha.png

    // The option menu's two labels, refilled before each showing.
    std::array<char, 20> musicLabel{};
    std::array<char, 20> noiseLabel{};

    // Where the herd and option menus open.
    int16_t herdCursor = 0;
    int16_t optionCursor = 0;

    // The top-ten table, as in its file.
    TopTen topTen{};
    // The name entry keeps its name, its cursor and the shoulder buttons for the whole run, so
    // each entry starts from the name spelt last time.
    ScoreEntry candidate = startingCandidate();
    int16_t nameCursor = 0;
    int16_t lHeld = 0;
    int16_t rHeld = 0;

    PreparedPaths prepared;

    // The pacing deadline shared by the frame loop and the fades.
    FramePacing pacing;
};

// The one game of the process. Tests make a fresh one for every run. Setting it also hands the
// exit path what to release: the game's font, sound, world tables and pictures, in that order.
Game& currentGame();
void setCurrentGame(Game* game);
