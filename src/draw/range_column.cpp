// One column of the range, tile by tile from the sprite sheet.
#include "draw/range_column.h"

#include "draw/blit.h"
#include "rules/geometry.h"

namespace {

constexpr int kBottomRow = 239;

// The source rectangle of one column's picture: the first column loses the part left of the
// screen, so its cut starts off pixels in and is off pixels narrower. False when the cut
// leaves nothing.
bool columnSource(const Rect16& picture, int width, int16_t off, SDL_Rect& src) {
    if (width <= off) return false;
    src = SDL_Rect{wrap16(picture.x + off), picture.y, static_cast<Uint16>(width - off), picture.h};
    return true;
}

}  // namespace

void drawRangeColumn(SDL_Surface* screen, SDL_Surface* sheet, const World& w,
                     const RangeSegment& seg, int16_t columnX, int16_t off) {
    const int16_t width = w.range.header.segmentWidth;
    const Rect16& backdrop = w.sprites.firstFrame(w.range.header.backdrop);
    const Rect16& fill = w.sprites.firstFrame(seg.fill);
    const Rect16& surface = w.sprites.firstFrame(seg.surface);

    // The backdrop reaches the ground line, or on a slope the bottom of the slope picture,
    // whose transparent part shows it.
    const int16_t limit = seg.slope == Slope::Flat ? seg.y : wrap16(seg.y + surface.h);
    // Tiles of no height cover nothing and would never move on; rows past the bottom of the
    // screen would be clipped away whole.
    SDL_Rect src{};
    if (backdrop.h > 0 && columnSource(backdrop, width, off, src)) {
        for (int yy = 0; yy < limit && yy <= kBottomRow; yy += backdrop.h) {
            blitPlain(sheet, src, screen, SDL_Rect{columnX, static_cast<Sint16>(yy), 0, 0});
        }
    }

    if (fill.h > 0 && columnSource(fill, width, off, src)) {
        for (int yy = wrap16(seg.y + surface.h); yy <= kBottomRow; yy += fill.h) {
            blitPlain(sheet, src, screen, SDL_Rect{columnX, static_cast<Sint16>(yy), 0, 0});
        }
    }

    // The surface keeps its own width, which may differ from the segment's.
    if (columnSource(surface, surface.w, off, src)) {
        blitPlain(sheet, src, screen, SDL_Rect{columnX, seg.y, 0, 0});
    }
}
