// One colour put on one surface, pixel by pixel or row by row, as the drawing primitives of the
// game lay it: opaque colours are written, translucent ones blended per channel as
// d + (((s - d) x a) >> 8). Every pixel is clipped to the surface's clip rectangle.
#pragma once

#include <SDL/SDL.h>

namespace prim {

class Pen {
  public:
    // colour is 0xRRGGBBAA. Only surfaces of three bytes a pixel are drawn on (the screen's
    // format); on any other the pen draws nothing.
    Pen(SDL_Surface* surface, Uint32 colour);
    ~Pen();
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

    bool usable() const { return usable_; }
    const SDL_Rect& clip() const { return surface_->clip_rect; }

    // One pixel, when it lies inside the clip rectangle.
    void dot(int x, int y) const;
    // Columns x1 to x2 of row y, already clipped (x1 <= x2).
    void run(int x1, int x2, int y) const;

  private:
    void put(Uint8* p) const;

    SDL_Surface* surface_;
    Uint8 bytes_[3] = {};  // the colour's channels in the order of the pixel's bytes
    Uint8 alpha_;
    bool usable_;
    bool locked_ = false;
};

}  // namespace prim
