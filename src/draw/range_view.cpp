// The range drawn column by column, segment after segment, wrapping past the last one.
#include "draw/range_view.h"

#include "draw/blit.h"
#include "draw/range_strip.h"
#include "rules/geometry.h"

namespace {

constexpr int kScreenWidth = 320;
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

void drawRange(SDL_Surface* screen, SDL_Surface* sheet, const World& w) {
    const int16_t width = w.range.header.segmentWidth;
    const int16_t count = w.range.header.segmentCount;
    if (width <= 0 || count <= 0) return;
    if (copyRangeStrip(screen, sheet, w)) return;
    int16_t cols = wrap16(kScreenWidth / width);
    if (cols <= 0) return;

    const int16_t viewX = w.vport.x;
    int16_t i = wrap16(viewX / width);
    int16_t off = 0;
    for (int16_t c = 0; c < cols; ++c) {
        if (i >= count) i = 0;  // past the last segment the ring starts again
        if (c == 0) {
            // The first column may start left of the screen; then two more columns are
            // needed to reach the right edge.
            const int16_t segX = wrap16(i * width);
            if (segX < viewX) {
                off = wrap16(viewX - segX);
                cols = wrap16(cols + 2);
            }
            drawRangeColumn(screen, sheet, w, w.range.segment(i), 0, off);
        } else {
            drawRangeColumn(screen, sheet, w, w.range.segment(i), wrap16(c * width - off), 0);
        }
        i = wrap16(i + 1);
    }
}

void drawFog(SDL_Surface* screen, SDL_Surface* /*sheet*/, SDL_Surface* fog) {
    blitPlain(fog, FogBand, screen, SDL_Rect{0, 0, 0, 0});
}
