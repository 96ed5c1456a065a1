// The game's process-wide state, gathered from the layers below: the world (rules), the sound
// bank (sound), the screen and its pictures (draw), the top ten and the name entry (front) and the
// frame pacing (platform), with what the shell's own menus keep between passes.
#pragma once

#include <SDL/SDL.h>

#include <array>
#include <cstdint>

#include "draw/picture_set.h"
#include "front/topten_screens.h"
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

    // The top-ten table and the name entry.
    TopTenState scores;

    // The pacing deadline shared by the frame loop and the fades.
    FramePacing pacing;
};

// The one game of the process. Tests make a fresh one for every run. Setting it also hands the
// exit path what to release: the game's font, sound, world tables and pictures, in that order;
// and the clock what to do while the game waits: let the sound device rest.
Game& currentGame();
void setCurrentGame(Game* game);
