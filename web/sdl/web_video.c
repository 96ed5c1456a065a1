/* The browser's screen and input for SDL 1.2: a video driver that keeps the 320 x 240 screen in
   memory and copies it to the page's canvas on every update, and an event source that takes the
   page's key, focus and close events from a queue the page fills. It stands in for SDL's dummy
   driver (the build compiles this file instead of that one, under the dummy driver's name). */
#include "SDL_config.h"

#include <emscripten.h>
#include <stdlib.h>

#include "SDL_video.h"
#include "events/SDL_events_c.h"
#include "events/SDL_sysevents.h"
#include "video/SDL_pixels_c.h"
#include "video/SDL_sysvideo.h"

struct SDL_PrivateVideoData {
    Uint8* screen;  /* the screen's pixels, three bytes each */
    Uint8* picture; /* the same as red, green, blue, opaque, as the canvas takes them */
    int w, h;
    int shown; /* whether the canvas shows the picture yet */
};

/* The page's queue: each entry a kind (1 key down, 2 key up, 3 focus lost, 4 focus back,
   5 closed, 6 gamepad button down, 7 gamepad button up, 8 a tap or a key that brings the player
   back to a held game) and for keys SDL's key number, for gamepad buttons the game controller's
   button number; -1 when the queue is empty. */
/* clang-format off */
EM_JS(int, saucer_next_event, (void), {
    const q = Module.saucerEvents;
    if (!q || q.length === 0) return -1;
    const e = q.shift();
    return (e.kind << 16) | (e.key & 0xFFFF);
});

/* The page reads its gamepads whenever the game looks for events, on waiting screens too. */
EM_JS(void, saucer_poll_pads, (void), {
    if (Module.saucerPollPads) Module.saucerPollPads();
});

/* Every presented frame; `changed` when it differs from the one before. */
EM_JS(void, saucer_show_frame, (const Uint8* rgba, int w, int h, int changed), {
    if (Module.saucerShowFrame)
        Module.saucerShowFrame(HEAPU8.subarray(rgba, rgba + w * h * 4), w, h, changed !== 0);
});
/* clang-format on */

/* The sounds go through the game's own Web Audio mixer; SDL only needs an audio driver that
   is always there, which its silent one is when asked for by name. */
__attribute__((constructor)) static void chooseSilentAudio(void) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

static int WEB_VideoInit(SDL_VideoDevice* device, SDL_PixelFormat* vformat) {
    (void)device;
    vformat->BitsPerPixel = 24;
    vformat->BytesPerPixel = 3;
    return 0;
}

static SDL_Rect** WEB_ListModes(SDL_VideoDevice* device, SDL_PixelFormat* format, Uint32 flags) {
    (void)device;
    (void)format;
    (void)flags;
    return (SDL_Rect**)-1; /* any size */
}

static SDL_Surface* WEB_SetVideoMode(SDL_VideoDevice* device, SDL_Surface* current, int width,
                                     int height, int bpp, Uint32 flags) {
    struct SDL_PrivateVideoData* d = device->hidden;
    (void)flags;
    if (bpp != 24) {
        SDL_SetError("The browser's screen has 24 bits a pixel, not %d", bpp);
        return NULL;
    }
    SDL_free(d->screen);
    SDL_free(d->picture);
    d->screen = SDL_calloc((size_t)(width * height), 3);
    d->picture = SDL_calloc((size_t)(width * height), 4);
    if (!d->screen || !d->picture) {
        SDL_OutOfMemory();
        return NULL;
    }
    if (!SDL_ReallocFormat(current, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0)) return NULL;
    current->flags = 0;
    d->shown = 0;
    d->w = current->w = width;
    d->h = current->h = height;
    current->pitch = (Uint16)(width * 3);
    current->pixels = d->screen;
    return current;
}

static void WEB_UpdateRects(SDL_VideoDevice* device, int numrects, SDL_Rect* rects) {
    struct SDL_PrivateVideoData* d = device->hidden;
    const SDL_PixelFormat* f = device->screen->format;
    const int ri = f->Rshift / 8, gi = f->Gshift / 8, bi = f->Bshift / 8;
    const int n = d->w * d->h;
    Uint32* rgba = (Uint32*)d->picture;
    Uint32 changed = 0;
    int i;
    (void)numrects;
    (void)rects;
    if (!d->picture) return; /* SDL draws its cursor before any screen is set */
    /* The whole screen each time, into the canvas's layout (red first, opaque, as wasm is
       little-endian), noting whether anything differs from what the canvas shows: a screen that
       is presented again unchanged (a menu between presses) costs the page no drawing. */
    for (i = 0; i < n; ++i) {
        const Uint8* p = d->screen + i * 3;
        const Uint32 q = (Uint32)p[ri] | (Uint32)p[gi] << 8 | (Uint32)p[bi] << 16 | 0xFF000000u;
        changed |= rgba[i] ^ q;
        rgba[i] = q;
    }
    saucer_show_frame(d->picture, d->w, d->h, changed != 0 || !d->shown);
    d->shown = 1;
}

static int WEB_SetColors(SDL_VideoDevice* device, int first, int count, SDL_Color* colors) {
    (void)device;
    (void)first;
    (void)count;
    (void)colors;
    return 1;
}

static void WEB_VideoQuit(SDL_VideoDevice* device) {
    struct SDL_PrivateVideoData* d = device->hidden;
    SDL_free(d->screen);
    SDL_free(d->picture);
    d->screen = d->picture = NULL;
    if (device->screen) device->screen->pixels = NULL;
}

static int WEB_AllocHWSurface(SDL_VideoDevice* device, SDL_Surface* surface) {
    (void)device;
    (void)surface;
    return -1;
}

static void WEB_FreeHWSurface(SDL_VideoDevice* device, SDL_Surface* surface) {
    (void)device;
    (void)surface;
}

static int WEB_LockHWSurface(SDL_VideoDevice* device, SDL_Surface* surface) {
    (void)device;
    (void)surface;
    return 0;
}

static void WEB_UnlockHWSurface(SDL_VideoDevice* device, SDL_Surface* surface) {
    (void)device;
    (void)surface;
}

static void WEB_InitOSKeymap(SDL_VideoDevice* device) {
    (void)device;
}

static void WEB_PumpEvents(SDL_VideoDevice* device) {
    int e;
    (void)device;
    saucer_poll_pads();
    while ((e = saucer_next_event()) >= 0) {
        const int kind = e >> 16;
        if (kind == 1 || kind == 2) {
            SDL_keysym key;
            SDL_memset(&key, 0, sizeof key);
            key.sym = (SDLKey)(e & 0xFFFF);
            SDL_PrivateKeyboard(kind == 1 ? SDL_PRESSED : SDL_RELEASED, &key);
        } else if (kind == 3 || kind == 4) {
            SDL_PrivateAppActive(kind == 4, SDL_APPINPUTFOCUS);
        } else if (kind == 5) {
            SDL_PrivateQuit();
        } else if (kind == 8) {
            /* As a click on a window brings a desktop player back. */
            SDL_PrivateMouseButton(SDL_PRESSED, SDL_BUTTON_LEFT, 0, 0);
            SDL_PrivateMouseButton(SDL_RELEASED, SDL_BUTTON_LEFT, 0, 0);
        } else if (kind == 6 || kind == 7) {
            /* A gamepad's button as joystick 0's, numbered as a game controller's, which the
               game reads with the pad's own meaning on every screen. */
            SDL_Event pad;
            SDL_memset(&pad, 0, sizeof pad);
            pad.type = kind == 6 ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
            pad.jbutton.which = 0;
            pad.jbutton.button = (Uint8)(e & 0xFF);
            pad.jbutton.state = kind == 6 ? SDL_PRESSED : SDL_RELEASED;
            SDL_PushEvent(&pad);
        }
    }
}

static int WEB_Available(void) {
    return 1;
}

static void WEB_DeleteDevice(SDL_VideoDevice* device) {
    SDL_free(device->hidden);
    SDL_free(device);
}

static SDL_VideoDevice* WEB_CreateDevice(int index) {
    SDL_VideoDevice* device = SDL_calloc(1, sizeof *device);
    (void)index;
    if (device) device->hidden = SDL_calloc(1, sizeof *device->hidden);
    if (!device || !device->hidden) {
        SDL_OutOfMemory();
        SDL_free(device);
        return NULL;
    }
    device->VideoInit = WEB_VideoInit;
    device->ListModes = WEB_ListModes;
    device->SetVideoMode = WEB_SetVideoMode;
    device->SetColors = WEB_SetColors;
    device->UpdateRects = WEB_UpdateRects;
    device->VideoQuit = WEB_VideoQuit;
    device->AllocHWSurface = WEB_AllocHWSurface;
    device->LockHWSurface = WEB_LockHWSurface;
    device->UnlockHWSurface = WEB_UnlockHWSurface;
    device->FreeHWSurface = WEB_FreeHWSurface;
    device->InitOSKeymap = WEB_InitOSKeymap;
    device->PumpEvents = WEB_PumpEvents;
    device->free = WEB_DeleteDevice;
    return device;
}

VideoBootStrap DUMMY_bootstrap = {"web", "the browser's canvas", WEB_Available, WEB_CreateDevice};
