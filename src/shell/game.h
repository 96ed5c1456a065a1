// The game's process-wide state: the world, the sound bank, the screen and its pictures (a
// PictureSet of the drawing level), and the values the frame loop keeps between passes.
#pragma once

#include <SDL/SDL.h>

#include <array>
#include <cstdint>

#include "draw/picture_set.h"
#include "files/topten_table.h"
#include "platform/pacing.h"
#include "rules/world.h"
#include "sound/sound_bank.h"

struct Game {
    World world;
    SoundBank sound{world.soundFlags};

    // The screen, the pictures and the font, with their prepared drawing paths.
    PictureSet pictures;
    SDL_Joystick* pad = nullptr;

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

    // The pacing deadline shared by the frame loop and the fades.
    FramePacing pacing;
};

// The one game of the process. Tests make a fresh one for every run. Setting it also hands the
// exit path what to release: the game's font, sound, world tables and pictures, in that order.
Game& currentGame();
void setCurrentGame(Game* game);
