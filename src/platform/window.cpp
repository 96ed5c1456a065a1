// Desktop window set-up: scaling, gamepad layout and fullscreen.
#include "platform/window.h"

#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kDefaultScale = 3;
constexpr int kScreenW = 320;
constexpr int kScreenH = 240;
}  // namespace

void prepareDesktopVideo() {
#ifndef SAUCER_HANDHELD
    setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 0);
    setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 0);
#endif
}

void chooseWindowScale() {
#ifndef SAUCER_HANDHELD
    if (std::getenv("SDL12COMPAT_WINDOW_SCALING") != nullptr) return;
    int scale = kDefaultScale;
    if (const SDL_VideoInfo* info = SDL_GetVideoInfo()) {
        // Leave room for the window's frame and the desktop's panels.
        const int fitW = info->current_w / kScreenW;
        const int fitH = (info->current_h - 80) / kScreenH;
        const int fit = fitW < fitH ? fitW : fitH;
        if (fit >= 1 && fit < scale) scale = fit;
    }
    char text[8];
    std::snprintf(text, sizeof text, "%d", scale);
    setenv("SDL12COMPAT_WINDOW_SCALING", text, 0);
#endif
}

void toggleFullscreen() {
    if (SDL_Surface* screen = SDL_GetVideoSurface()) SDL_WM_ToggleFullScreen(screen);
}
