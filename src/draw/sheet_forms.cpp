// The sheet converted to the screen's format and its mirrored copy.
#include "draw/sheet_forms.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

// Each sheet with its mirrored copy. Entries are added at start-up and removed before their
// sheet is freed, so a stale sheet address can never match.
std::vector<std::pair<const SDL_Surface*, SDL_Surface*>> gMirrors;

// Counts the bits of each colour mask: 0xFF0000 has 8 and passes, while the 5 and 6 bit channels
// of a 16-bit format fail.
bool hasByteChannels(const SDL_PixelFormat* f) {
    const auto isByte = [](Uint32 mask) { return __builtin_popcount(mask) == 8; };
    return f->palette == nullptr && (f->BytesPerPixel == 3 || f->BytesPerPixel == 4) &&
           isByte(f->Rmask) && isByte(f->Gmask) && isByte(f->Bmask);
}

}  // namespace

// Takes over the loaded surface, which is either freed or returned, so the caller may go on using
// only the result.
SDL_Surface* prepareSheet(SDL_Surface* loaded, const SDL_Surface* screen, Uint8 r, Uint8 g,
                          Uint8 b) {
    // With 8 bits per channel on both sides distinct colours stay distinct; fewer bits could round
    // a neighbouring colour onto the key and make it transparent.
    const bool lossless = hasByteChannels(loaded->format) && loaded->format->Amask == 0 &&
                          hasByteChannels(screen->format);
    SDL_Surface* converted =
        lossless ? SDL_ConvertSurface(loaded, screen->format, SDL_SWSURFACE) : nullptr;
    if (converted == nullptr) {
        SDL_SetColorKey(loaded, SDL_SRCCOLORKEY, SDL_MapRGB(loaded->format, r, g, b));
        return loaded;
    }
    SDL_FreeSurface(loaded);
    SDL_SetColorKey(converted, SDL_SRCCOLORKEY, SDL_MapRGB(converted->format, r, g, b));
    return converted;
}

bool addMirroredCopy(SDL_Surface* sheet) {
    const SDL_PixelFormat* f = sheet->format;
    if (f->BitsPerPixel < 8) return false;  // pixels smaller than a byte cannot be moved whole
    SDL_Surface* mirror = SDL_CreateRGBSurface(SDL_SWSURFACE, sheet->w, sheet->h, f->BitsPerPixel,
                                               f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (mirror == nullptr) return false;
    if (SDL_LockSurface(sheet) != 0) {
        SDL_FreeSurface(mirror);
        return false;
    }
    SDL_LockSurface(mirror);
    const int bpp = f->BytesPerPixel;
    for (int y = 0; y < sheet->h; ++y) {
        const auto* from = static_cast<const Uint8*>(sheet->pixels) + y * sheet->pitch;
        auto* to = static_cast<Uint8*>(mirror->pixels) + y * mirror->pitch;
        for (int x = 0; x < sheet->w; ++x) {
            // In a 320-pixel-wide sheet a picture at columns 10 to 29 lands at 290 to 309,
            // reversed. Whole pixels are moved, so the byte order inside each is kept.
            std::memcpy(to + (sheet->w - 1 - x) * bpp, from + x * bpp, static_cast<size_t>(bpp));
        }
    }
    SDL_UnlockSurface(mirror);
    SDL_UnlockSurface(sheet);
    if (f->palette != nullptr) {
        SDL_SetColors(mirror, f->palette->colors, 0, f->palette->ncolors);
    }
    // The key is a raw pixel value, valid here because both surfaces share a format. The sheet's
    // key must be set before this call to be carried over.
    if ((sheet->flags & SDL_SRCCOLORKEY) != 0) {
        SDL_SetColorKey(mirror, SDL_SRCCOLORKEY, f->colorkey);
    }
    // An earlier copy is replaced only once the new one is complete, so a failure above leaves it
    // in place.
    dropMirroredCopy(sheet);
    gMirrors.emplace_back(sheet, mirror);
    return true;
}

SDL_Surface* mirroredCopyOf(const SDL_Surface* sheet) {
    for (const auto& [from, mirror] : gMirrors) {
        if (from == sheet) return mirror;
    }
    return nullptr;
}

// Erasing invalidates the iterator, so the loop ends at once; addMirroredCopy keeps one entry per
// sheet, which makes that enough.
void dropMirroredCopy(const SDL_Surface* sheet) {
    for (auto it = gMirrors.begin(); it != gMirrors.end(); ++it) {
        if (it->first == sheet) {
            SDL_FreeSurface(it->second);
            gMirrors.erase(it);
            return;
        }
    }
}
