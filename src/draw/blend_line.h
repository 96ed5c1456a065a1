// Translucent horizontal lines as SDL_gfx's hlineRGBA draws them, by a loop made for 24-bit
// surfaces: SDL_gfx converts every pixel through the surface's general format. The loop is
// checked against hlineRGBA when it is prepared; on any other surface, or if the check fails,
// hlineRGBA itself draws.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

// Prepares the loop for surfaces of the screen's format. Returns false when it will not be used.
bool prepareLineBlend(const SDL_Surface* screen);

// hlineRGBA (surface, x1, x2, y, r, g, b, a): both end columns included, clipped to the
// surface's clip rectangle.
void blendHLine(SDL_Surface* surface, Sint16 x1, Sint16 x2, Sint16 y, Uint8 r, Uint8 g, Uint8 b,
                Uint8 a);

// Many lines of one colour on one surface: the choice between the loop and hlineRGBA and the
// colour's layout are made once, and each line is then only clipped and blended.
class LineBlender {
  public:
    LineBlender(SDL_Surface* surface, Uint8 r, Uint8 g, Uint8 b, Uint8 a);
    // blendHLine (surface, x1, x2, y, r, g, b, a).
    void line(Sint16 x1, Sint16 x2, Sint16 y) const;

    static constexpr int kBlockBytes = 48;  // 16 pixels

  private:
    SDL_Surface* surface_;
    Uint8 r_, g_, b_, a_;
    bool byLoop_;
    uint16_t scaled_[kBlockBytes];  // the colour times its alpha, laid out as 16 pixels
};

// boxColor (surface, x1, y1, x2, y2, 0xRRGGBBAA): a translucent box is blended row by row by the
// same loop when boxRGBA was found at start-up to give the same pixels; every other box is
// drawn by SDL_gfx.
void blendBox(SDL_Surface* surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour);
