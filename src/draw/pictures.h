// Whole pictures and simple overlays between the play frames: full-screen pictures, the message
// panel, the prompt icon and the fades to black and to white.
#pragma once

#include <SDL/SDL.h>

#include <array>
#include <cstdint>

#include "draw/picture_set.h"

struct FramePacing;

// Shows the picture at path with its top-left corner at (0, 0) and updates that part of the
// screen. A picture that cannot be loaded or converted ends the process.
void showPicture(SDL_Surface* screen, const char* path);

// A picture that cannot be loaded ends the game with status 255, after one line naming it and
// SDL's reason. The action given here is taken between the two: the shell enters a finished
// game's score there, so that a picture damaged after the start costs no score.
void setBrokenPictureAction(void (*action)());
[[noreturn]] void endOnBrokenPicture(const char* path);

// The message panel (bmp/door.png) at (38, 31). Returns the blit's result.
int drawPanel(PictureSet& pictures);

// The prompt icon from the sprite sheet in the bottom-right corner. Returns the blit's result.
int drawPrompt(PictureSet& pictures);

// The alphas of the fades' steps, one blended full-screen box each. To black: slowly at first
// (0, 2, ..., 96), then two big steps (160, 224) finish the job. To white: 1 to 79, never opaque,
// so the screen turns white only as the steps pile up.
constexpr std::array<uint8_t, 51> BlackFadeAlphas = [] {
    std::array<uint8_t, 51> alphas{};
    size_t n = 0;
    for (int a = 0; a <= 254; a += a <= 95 ? 2 : 64)
        alphas.at(n++) = static_cast<uint8_t>(a);
    return n == alphas.size() ? alphas : throw "the fade's steps do not fill the table";
}();
constexpr std::array<uint8_t, 79> WhiteFadeAlphas = [] {
    std::array<uint8_t, 79> alphas{};
    for (size_t i = 0; i < alphas.size(); ++i)
        alphas[i] = static_cast<uint8_t>(i + 1);
    return alphas;
}();

// Sinks the screen to black, or washes it white, presenting every step on the 83 ms pacing.
void fadeToBlack(SDL_Surface* screen, FramePacing& pacing);
void fadeToWhite(SDL_Surface* screen, FramePacing& pacing);
