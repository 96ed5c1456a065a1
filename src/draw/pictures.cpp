// Pictures, the message panel, the prompt icon and the fades.
#include "draw/pictures.h"

#include "draw/blit.h"
#include "draw/gfx_calls.h"
#include "draw/picture_file.h"
#include "platform/clock.h"
#include "platform/diag.h"
#include "platform/pacing.h"
#include "platform/process.h"
#include "platform/window.h"

namespace {

constexpr SDL_Rect kPanelSource{0, 0, 242, 138};
constexpr SDL_Rect kPanelPlace{38, 31, 0, 0};
constexpr SDL_Rect kPromptSource{487, 224, 25, 16};
constexpr SDL_Rect kPromptPlace{292, 222, 0, 0};

constexpr uint32_t kFadeStepPeriod = 83;

void (*gBrokenPictureAction)() = nullptr;

template <size_t N>
void fadeThrough(SDL_Surface* screen, FramePacing& pacing, const std::array<uint8_t, N>& alphas,
                 Uint8 level) {
    for (uint8_t a : alphas) {
        boxRGBA(screen, 0, 0, 320, 240, level, level, level, a);
        presentScreen(screen);
        gameDelay(frameWait(pacing, kFadeStepPeriod));
    }
}

}  // namespace

void setBrokenPictureAction(void (*action)()) {
    gBrokenPictureAction = action;
}

// A whole picture that cannot be shown ends the game without the launcher, with status 255 like
// any other file that cannot be opened: status 0 would report the failure as success.
void endOnBrokenPicture(const char* path) {
    diag("Error loading %s: %s\n", path, SDL_GetError());
    // Taken once: a picture failing inside the action ends the game at once.
    if (void (*action)() = gBrokenPictureAction) {
        gBrokenPictureAction = nullptr;
        action();
    }
    endProcess(255);
}

void showPicture(SDL_Surface* screen, const char* path) {
    SDL_Surface* loaded = loadPicture(path);
    if (loaded == nullptr) endOnBrokenPicture(path);
    // Converted once to the screen's format, so the blit is a plain copy.
    SDL_Surface* shown = SDL_ConvertSurface(loaded, screen->format, 0);
    SDL_FreeSurface(loaded);
    if (shown == nullptr) endOnBrokenPicture(path);
    if (shown->format->palette != nullptr && screen->format->palette != nullptr) {
        SDL_SetColors(screen, shown->format->palette->colors, 0, shown->format->palette->ncolors);
    }
    if (SDL_BlitSurface(shown, nullptr, screen, nullptr) != 0) {
        diag("BlitSurface error: %s\n", SDL_GetError());
    }
    const Sint32 w = shown->w < screen->w ? shown->w : screen->w;
    const Sint32 h = shown->h < screen->h ? shown->h : screen->h;
    presentArea(screen, 0, 0, w, h);
    SDL_FreeSurface(shown);
}

int drawPanel(PictureSet& pictures) {
    SDL_Rect src = kPanelSource;
    SDL_Rect dst = kPanelPlace;
    return SDL_BlitSurface(pictures.panel, &src, pictures.screen, &dst);
}

int drawPrompt(PictureSet& pictures) {
    SDL_Rect src = kPromptSource;
    SDL_Rect dst = kPromptPlace;
    return SDL_BlitSurface(pictures.sheet, &src, pictures.screen, &dst);
}

void fadeToBlack(SDL_Surface* screen, FramePacing& pacing) {
    fadeThrough(screen, pacing, BlackFadeAlphas, 0);
}

void fadeToWhite(SDL_Surface* screen, FramePacing& pacing) {
    fadeThrough(screen, pacing, WhiteFadeAlphas, 255);
}
