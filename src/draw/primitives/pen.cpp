// Writing and blending the pixels of one colour on a 24-bit surface.
#include "draw/primitives/pen.h"

namespace prim {

namespace {

// The byte of a pixel that holds the channel shifted by `shift` in the pixel's value.
int byteOf(Uint8 shift) {
    const int low = shift / 8;
    return SDL_BYTEORDER == SDL_LIL_ENDIAN ? low : 2 - low;
}

}  // namespace

Pen::Pen(SDL_Surface* surface, Uint32 colour)
    : surface_(surface),
      alpha_(static_cast<Uint8>(colour)),
      usable_(surface != nullptr && surface->format->BytesPerPixel == 3) {
    if (!usable_) return;
    const SDL_PixelFormat* f = surface->format;
    bytes_[byteOf(f->Rshift)] = static_cast<Uint8>(colour >> 24);
    bytes_[byteOf(f->Gshift)] = static_cast<Uint8>(colour >> 16);
    bytes_[byteOf(f->Bshift)] = static_cast<Uint8>(colour >> 8);
    if (SDL_MUSTLOCK(surface)) {
        locked_ = SDL_LockSurface(surface) == 0;
        usable_ = locked_;
    }
}

Pen::~Pen() {
    if (locked_) SDL_UnlockSurface(surface_);
}

void Pen::put(Uint8* p) const {
    if (alpha_ == SDL_ALPHA_OPAQUE) {
        p[0] = bytes_[0];
        p[1] = bytes_[1];
        p[2] = bytes_[2];
        return;
    }
    // The difference is signed and the shift rounds it down, towards minus infinity.
    for (int i = 0; i < 3; ++i)
        p[i] = static_cast<Uint8>(p[i] + (((bytes_[i] - p[i]) * alpha_) >> 8));
}

void Pen::dot(int x, int y) const {
    const SDL_Rect& c = clip();
    if (!usable_ || x < c.x || x > c.x + c.w - 1 || y < c.y || y > c.y + c.h - 1) return;
    put(static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch + x * 3);
}

void Pen::run(int x1, int x2, int y) const {
    if (!usable_) return;
    Uint8* p = static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch + x1 * 3;
    for (int x = x1; x <= x2; ++x, p += 3)
        put(p);
}

}  // namespace prim
