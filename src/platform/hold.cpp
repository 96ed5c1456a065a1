// What a hold does to the sound and the window.
#include "platform/hold.h"

#include "platform/window.h"

namespace {
void (*gObserver)(bool) = nullptr;
bool gPausedSound = false;
}  // namespace

bool sendsPlayerAway(const SDL_Event& event) {
    return event.type == SDL_ACTIVEEVENT && event.active.gain == 0 &&
           (event.active.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE)) != 0;
}

bool bringsPlayerBack(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: {
            const SDLKey key = event.key.keysym.sym;
            return key < SDLK_NUMLOCK || key > SDLK_COMPOSE;  // the modifier keys
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_JOYBUTTONDOWN:
            return true;
        default:
            return false;
    }
}

void beginHold() {
    // Paused, SDL's sound device keeps every sound where it stands.
    gPausedSound = SDL_GetAudioStatus() == SDL_AUDIO_PLAYING;
    if (gPausedSound) SDL_PauseAudio(1);
    showHeld(true);
    if (gObserver) gObserver(true);
}

void endHold() {
    if (gPausedSound && SDL_GetAudioStatus() == SDL_AUDIO_PAUSED) SDL_PauseAudio(0);
    gPausedSound = false;
    showHeld(false);
    if (gObserver) gObserver(false);
}

void setHoldObserver(void (*observer)(bool held)) {
    gObserver = observer;
}
