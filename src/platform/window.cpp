// Desktop window set-up and presenting: whole-number scaling, fullscreen, title and icon.
#include "platform/window.h"

#include <SDL/SDL_image.h>

#include "platform/diag.h"
#include "platform/held_picture.h"
#include "platform/regular_open.h"
#include "platform/stderr_capture.h"

#ifndef SAUCER_HANDHELD
#include "platform/gl_presenter.h"
#endif

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kScreenW = 320;
constexpr int kScreenH = 240;
constexpr int kScreenBits = 24;
constexpr int kDefaultScale = 3;
constexpr int kMaxScale = 8;
// Room the window's frame and the desktop's panels take from the display.
constexpr int kDesktopMarginH = 80;

WindowOptions gOptions;
Presentation gShown;
SDL_Surface* gScreen = nullptr;  // the game's surface (off screen on the desktop)
SDL_Surface* gVideo = nullptr;   // the real video surface
bool gDirect = false;            // the game draws on the video surface itself
bool gWholeArea = false;         // the next present also clears the border
std::vector<uint8_t> gRow;
bool gHeld = false;                   // the game is held: the window shows its held picture
SDL_Surface* gHeldPicture = nullptr;  // the game's last picture, darkened under the pause sign

constexpr const char* kTitle = "Saucer Range";
constexpr const char* kHeldTitle = "Saucer Range (paused: press a key or click to play on)";

#ifndef SAUCER_HANDHELD
// The display's size as SDL found it before the first video mode; 0 where it could not tell.
int gDisplayW = 0;
int gDisplayH = 0;
bool gGl = false;       // the video mode is OpenGL's, presented by gl_presenter
bool gGlUsable = true;  // false once OpenGL could not be had: the game scales by itself from then

// The name of the video driver SDL chose, or "" before it has chosen.
std::string videoDriver() {
    char name[32] = "";
    if (SDL_VideoDriverName(name, sizeof name) == nullptr) return {};
    return name;
}

// Where nothing is seen (the dummy driver, in tests) or something else scales the picture (the
// browser's page scales its canvas), the game draws straight on a 320 x 240 video surface.
bool drawsUnscaled() {
    const std::string name = videoDriver();
    return name == "dummy" || name == "web";
}

// SDL fell back to a driver that shows nothing, which SDL_VIDEODRIVER did not ask for.
bool showsNothingUnasked() {
    const std::string name = videoDriver();
    if (name != "dummy" && name != "offscreen") return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked == nullptr || std::strstr(asked, name.c_str()) == nullptr;
}

void setTitleAndIcon() {
    SDL_WM_SetCaption(kTitle, kTitle);
    // The icon is a nicety: without a readable one the window keeps the desktop's own.
    SDL_RWops* file = openRegularRW("bmp/icon.png");
    if (file == nullptr) return;
    SDL_Surface* icon = nullptr;
    catchingStandardError([&] { icon = IMG_LoadPNG_RW(file); });  // libpng's lines unsaid
    SDL_RWclose(file);
    if (icon == nullptr) return;
    SDL_WM_SetIcon(icon, nullptr);
    SDL_FreeSurface(icon);
}

// Opens the video mode for the window or the whole display; false when SDL refuses it.
bool openVideo(bool fullscreen) {
    int scale = 0;
    int w = 0;
    int h = 0;
    if (fullscreen) {
        w = gDisplayW > 0 ? gDisplayW : kScreenW * kDefaultScale;
        h = gDisplayH > 0 ? gDisplayH : kScreenH * kDefaultScale;
        scale = fittingScale(w, h);
    } else {
        scale = gOptions.scale > 0 ? gOptions.scale : kDefaultScale;
        const int fits = gDisplayW > 0 && gDisplayH > 0
                             ? fittingScale(gDisplayW, gDisplayH - kDesktopMarginH)
                             : kMaxScale;
        if (scale > fits) {
            // A scale asked for that the display cannot hold is said once and kept from then on.
            if (gOptions.scale > 0) {
                diag(
                    "saucer-range: --scale %d does not fit the %d x %d display; the window "
                    "is shown at --scale %d\n",
                    gOptions.scale, gDisplayW, gDisplayH, fits);
                gOptions.scale = fits;
            }
            scale = fits;
        }
        w = kScreenW * scale;
        h = kScreenH * scale;
    }
    const Uint32 flags = fullscreen ? SDL_FULLSCREEN : 0;
    SDL_Surface* video = nullptr;
    gGl = false;
    if (gGlUsable) {
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        video = SDL_SetVideoMode(w, h, 0, SDL_OPENGL | flags);
        gGl = video != nullptr && openGlPresenter();
        // No OpenGL here (an X server without GLX, a broken driver): scale by ourselves.
        gGlUsable = gGl;
    }
    if (!gGl) video = SDL_SetVideoMode(w, h, 0, SDL_SWSURFACE | flags);
    if (video == nullptr) return false;
    gVideo = video;
    gShown = {scale, (video->w - kScreenW * scale) / 2, (video->h - kScreenH * scale) / 2,
              fullscreen};
    gWholeArea = true;
    return true;
}

#endif

// Pixels of the video surface's format, as bytes, for one 24-bit source pixel.
uint32_t videoPixel(const SDL_PixelFormat* format, const uint8_t* p, const SDL_PixelFormat* from) {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    const uint32_t packed = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                            static_cast<uint32_t>(p[2]) << 16;
    SDL_GetRGB(packed, const_cast<SDL_PixelFormat*>(from), &r, &g, &b);
    return SDL_MapRGB(const_cast<SDL_PixelFormat*>(format), r, g, b);
}

}  // namespace

void setWindowOptions(const WindowOptions& options) {
    gOptions = options;
    gOptions.scale = std::clamp(options.scale, 0, kMaxScale);
}

void prepareDesktopVideo() {
#ifndef SAUCER_HANDHELD
    setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 0);
    // The game scales its own picture; sdl12-compat must show the video surface, or the
    // OpenGL drawing, as it is.
    setenv("SDL12COMPAT_WINDOW_SCALING", "1", 1);
    setenv("SDL12COMPAT_OPENGL_SCALING", "0", 1);
#endif
}

bool noDisplayNamed() {
#if defined(SAUCER_HANDHELD) || defined(SAUCER_WEB) || defined(SAUCER_HANDHELD_ZIPS)
    // The handhelds the SDL 2 packages run on have no X or Wayland to name: SDL 2's own choice
    // finds the device's display (its kmsdrm or Mali driver), and a driver that shows nothing is
    // still refused unless SDL_VIDEODRIVER asks for it.
    return false;
#else
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != 0) return false;
    }
    return true;
#endif
}

int fittingScale(int w, int h) {
    return std::max(1, std::min(w / kScreenW, h / kScreenH));
}

SDL_Surface* openGameScreen() {
#ifdef SAUCER_HANDHELD
    gDirect = true;
    gScreen = SDL_SetVideoMode(kScreenW, kScreenH, kScreenBits, 0);
    return gScreen;
#else
    if (showsNothingUnasked()) {
        SDL_SetError("no display");
        return nullptr;
    }
#ifdef SAUCER_HANDHELD_ZIPS
    // The packages' log says which driver plays, whether SDL or the firmware chose it.
    diag("saucer-range: SDL's %s video driver shows the game\n", videoDriver().c_str());
#endif
    setTitleAndIcon();
    if (drawsUnscaled()) {
        gDirect = true;
        gScreen = SDL_SetVideoMode(kScreenW, kScreenH, kScreenBits, 0);
        gVideo = gScreen;
        gShown = {};
        return gScreen;
    }
    if (const SDL_VideoInfo* info = SDL_GetVideoInfo()) {
        gDisplayW = info->current_w;
        gDisplayH = info->current_h;
    }
    if (!openVideo(gOptions.fullscreen)) return nullptr;
    gDirect = false;
    gScreen = SDL_CreateRGBSurface(SDL_SWSURFACE, kScreenW, kScreenH, kScreenBits, 0xFF0000,
                                   0x00FF00, 0x0000FF, 0);
    if (gScreen != nullptr) SDL_FillRect(gScreen, nullptr, 0);
    return gScreen;
#endif
}

namespace {

// Scales the source rows whose `changed` is true (all when it is empty); returns the first and
// one past the last row scaled ({0, 0} when none was).
std::pair<int, int> scaleRows(SDL_Surface* src, SDL_Surface* dst, int n, int x, int y,
                              const std::vector<bool>& changed) {
    const int bpp = dst->format->BytesPerPixel;
    const int rowBytes = kScreenW * n * bpp;
    gRow.resize(static_cast<size_t>(rowBytes));
    const bool fast = bpp == 4 && dst->format->Rmask == 0xFF0000 &&
                      dst->format->Gmask == 0x00FF00 && dst->format->Bmask == 0x0000FF &&
                      src->format->Rmask == 0xFF0000 && src->format->Bmask == 0x0000FF;
    if (SDL_MUSTLOCK(src)) SDL_LockSurface(src);
    if (SDL_MUSTLOCK(dst)) SDL_LockSurface(dst);
    auto* dstBase = static_cast<uint8_t*>(dst->pixels);
    int first = kScreenH;
    int last = 0;
    for (int sy = 0; sy < kScreenH; ++sy) {
        if (!changed.empty() && !changed[static_cast<size_t>(sy)]) continue;
        first = std::min(first, sy);
        last = sy + 1;
        const auto* in = static_cast<const uint8_t*>(src->pixels) + sy * src->pitch;
        if (fast) {
            // The usual desktop: 32-bit pixels with red, green and blue where the source has them.
            auto* out = reinterpret_cast<uint32_t*>(gRow.data());
            for (int sx = 0; sx < kScreenW; ++sx, in += 3) {
                const uint32_t pixel = static_cast<uint32_t>(in[0]) |
                                       static_cast<uint32_t>(in[1]) << 8 |
                                       static_cast<uint32_t>(in[2]) << 16;
                for (int k = 0; k < n; ++k)
                    *out++ = pixel;
            }
        } else {
            uint8_t* out = gRow.data();
            for (int sx = 0; sx < kScreenW; ++sx, in += 3) {
                const uint32_t pixel = videoPixel(dst->format, in, src->format);
                // The pixel's bytes as they lie in memory, whatever its size.
                const auto* bytes = reinterpret_cast<const uint8_t*>(&pixel) +
                                    (SDL_BYTEORDER == SDL_BIG_ENDIAN ? 4 - bpp : 0);
                for (int k = 0; k < n; ++k, out += bpp)
                    std::memcpy(out, bytes, static_cast<size_t>(bpp));
            }
        }
        for (int k = 0; k < n; ++k) {
            uint8_t* line =
                dstBase + static_cast<std::ptrdiff_t>(y + sy * n + k) * dst->pitch + x * bpp;
            std::memcpy(line, gRow.data(), static_cast<size_t>(rowBytes));
        }
    }
    if (SDL_MUSTLOCK(dst)) SDL_UnlockSurface(dst);
    if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
    return first < last ? std::pair{first, last} : std::pair{0, 0};
}

// The rows as last presented, so that only the rows that changed are scaled and sent again.
std::vector<uint8_t> gPresented;
std::vector<bool> gChanged;

// Marks the rows that differ from the last presented picture and keeps the new ones; returns
// the first changed row and one past the last ({0, 0} when none changed).
std::pair<int, int> findChangedRows(SDL_Surface* screen, bool all) {
    constexpr size_t kRowBytes = kScreenW * 3;
    gPresented.resize(kRowBytes * kScreenH);
    gChanged.assign(kScreenH, false);
    int first = kScreenH;
    int last = 0;
    for (int sy = 0; sy < kScreenH; ++sy) {
        const auto* row = static_cast<const uint8_t*>(screen->pixels) + sy * screen->pitch;
        uint8_t* kept = gPresented.data() + kRowBytes * static_cast<size_t>(sy);
        if (!all && std::memcmp(row, kept, kRowBytes) == 0) continue;
        std::memcpy(kept, row, kRowBytes);
        gChanged[static_cast<size_t>(sy)] = true;
        first = std::min(first, sy);
        last = sy + 1;
    }
    return first < last ? std::pair{first, last} : std::pair{0, 0};
}

}  // namespace

void scaleInto(SDL_Surface* src, SDL_Surface* dst, int n, int x, int y) {
    scaleRows(src, dst, n, x, y, {});
}

namespace {

// Shows a 320 x 240 picture scaled on the video surface.
void presentScaled(SDL_Surface* screen) {
    const int n = gShown.scale;
#ifndef SAUCER_HANDHELD
    if (gGl) {
        const auto [first, end] = findChangedRows(screen, gWholeArea);
        // Unchanged and nothing to mend: the picture on the display is still right.
        if (first == end && !gWholeArea) return;
        presentWithGl(screen, first, end, {gVideo->w, gVideo->h, n, gShown.x, gShown.y});
        gWholeArea = false;
        return;
    }
#endif
    if (gWholeArea) SDL_FillRect(gVideo, nullptr, SDL_MapRGB(gVideo->format, 0, 0, 0));
    findChangedRows(screen, gWholeArea);
    const auto [first, last] = scaleRows(screen, gVideo, n, gShown.x, gShown.y, gChanged);
    if (gWholeArea) {
        SDL_Flip(gVideo);
        gWholeArea = false;
    } else if (first < last) {
        SDL_UpdateRect(gVideo, gShown.x, gShown.y + first * n, static_cast<Uint32>(kScreenW * n),
                       static_cast<Uint32>((last - first) * n));
    }
}

}  // namespace

void presentScreen(SDL_Surface* screen) {
    if (gDirect || screen != gScreen || gVideo == nullptr) {
        SDL_Flip(screen);
        return;
    }
    presentScaled(screen);
}

void presentArea(SDL_Surface* screen, int x, int y, int w, int h) {
    if (gDirect || screen != gScreen || gVideo == nullptr) {
        SDL_UpdateRect(screen, x, y, static_cast<Uint32>(w), static_cast<Uint32>(h));
        return;
    }
    presentScreen(screen);
}

void presentAgain() {
    if (gScreen == nullptr || gDirect || gVideo == nullptr) return;
    gWholeArea = true;
    presentScaled(gHeld && gHeldPicture != nullptr ? gHeldPicture : gScreen);
}

void showHeld(bool held) {
    gHeld = held;
    SDL_WM_SetCaption(held ? kHeldTitle : kTitle, kTitle);
    // Where the game draws straight on the display (the handheld, the browser's page, tests)
    // nothing is drawn over its screen.
    if (gScreen == nullptr || gDirect) return;
    if (held) {
        if (gHeldPicture == nullptr) {
            gHeldPicture = SDL_CreateRGBSurface(SDL_SWSURFACE, kScreenW, kScreenH, kScreenBits,
                                                gScreen->format->Rmask, gScreen->format->Gmask,
                                                gScreen->format->Bmask, 0);
        }
        if (gHeldPicture != nullptr) drawHeldPicture(gScreen, gHeldPicture);
    }
    presentAgain();
}

void toggleFullscreen() {
    if (gDirect || gScreen == nullptr) {
        if (SDL_Surface* screen = SDL_GetVideoSurface()) SDL_WM_ToggleFullScreen(screen);
        return;
    }
#ifndef SAUCER_HANDHELD
    // Back to the mode we had when the other cannot be opened.
    if (!openVideo(!gShown.fullscreen)) openVideo(gShown.fullscreen);
    presentAgain();
#endif
}

Presentation currentPresentation() {
    return gShown;
}
