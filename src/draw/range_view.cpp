// The range drawn column by column, segment after segment, wrapping past the last one.
#include "draw/range_view.h"

#include "draw/blit.h"
#include "draw/range_column.h"
#include "draw/range_strip.h"
#include "rules/geometry.h"

namespace {

constexpr int kScreenWidth = 320;

}  // namespace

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
