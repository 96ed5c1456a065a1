// The burnt figure and the ray that lays it.
#include "draw/figure.h"

#include "draw/gfx_calls.h"

#include "draw/blit.h"
#include "draw/mother_ship.h"
#include "rules/geometry.h"

// clang-format off
const std::array<FigurePoint, FigurePointCount> FigurePath{{
    {96, 79, 1}, {86, 81, 1}, {76, 82, 1}, {66, 86, 1}, {57, 90, 1},
    {49, 96, 1}, {40, 102, 2}, {34, 110, 2}, {28, 119, 2}, {24, 127, 3},
    {20, 138, 3}, {18, 148, 4}, {18, 158, 4}, {18, 167, 5}, {20, 178, 5},
    {24, 188, 6}, {29, 197, 6}, {34, 205, 7}, {41, 213, 7}, {49, 220, 8},
    {57, 225, 8}, {66, 230, 8}, {76, 233, 8}, {86, 235, 8}, {96, 236, 8},
    {107, 235, 8}, {116, 233, 8}, {126, 229, 8}, {135, 225, 8}, {143, 219, 8},
    {151, 213, 7}, {158, 205, 7}, {163, 197, 6}, {168, 188, 6}, {171, 178, 5},
    {173, 167, 5}, {174, 158, 4}, {173, 148, 4}, {171, 138, 3}, {168, 128, 3},
    {163, 119, 2}, {158, 110, 2}, {151, 103, 2}, {144, 96, 1}, {135, 90, 1},
    {127, 86, 1}, {116, 82, 1}, {107, 80, 1}, {96, 84, 1}, {96, 92, 1},
    {96, 103, 2}, {96, 112, 2}, {96, 125, 3}, {96, 135, 3}, {96, 146, 4},
    {96, 158, 4}, {50, 204, 7}, {60, 194, 6}, {70, 184, 6}, {79, 175, 5},
    {86, 168, 5}, {106, 168, 5}, {113, 175, 5}, {122, 184, 6}, {132, 194, 6},
    {142, 204, 7}, {96, 222, 8}, {96, 204, 7}, {96, 187, 6}, {96, 171, 5},
}};
// clang-format on

namespace {

constexpr int16_t kMarkSprites = 166;  // size + this = the mark's picture
constexpr int16_t kHeadMark = 167;     // the smallest mark, drawn at the head
constexpr Uint32 kRay = 0x5BD75560;
constexpr int kRaySpread = 6;  // lines on either side of the ray's middle

int16_t markSprite(const FigurePoint& p) {
    return wrap16(p.size + kMarkSprites);
}

// Where a picture of the size of `sizedBy` is centred on the point.
SDL_Rect centredOn(const World& w, const FigurePoint& p, int16_t sizedBy) {
    const Rect16& d = w.sprites.firstFrame(sizedBy);
    return SDL_Rect{wrap16(p.x - d.w / 2), wrap16(p.y - d.h / 2), 0, 0};
}

// The ray fans out from the anchor to the head: lines from 6 rows above to 6 below both ends.
void drawRay(SDL_Surface* screen, const Point32& a, const FigurePoint& h) {
    for (int k = kRaySpread; k >= 1; --k) {
        lineColor(screen, wrap16(h.x + k), wrap16(h.y - k), wrap16(a.x), wrap16(a.y - k), kRay);
    }
    lineColor(screen, h.x, h.y, wrap16(a.x), wrap16(a.y), kRay);
    for (int k = 1; k <= kRaySpread; ++k) {
        lineColor(screen, wrap16(h.x + k), wrap16(h.y + k), wrap16(a.x), wrap16(a.y + k), kRay);
    }
}

}  // namespace

void drawFigure(SDL_Surface* screen, SDL_Surface* sheet, World& w) {
    const int laid = w.figureCount < 0 ? 0 : w.figureCount;
    for (int i = 0; i < laid && i < FigurePointCount; ++i) {
        const FigurePoint& p = FigurePath[static_cast<size_t>(i)];
        const int16_t mark = markSprite(p);
        blitPlain(sheet, toSdlRect(w.sprites.firstFrame(mark)), screen, centredOn(w, p, mark));
    }
    if (laid >= FigurePointCount) return;

    // The head: the smallest mark placed as if it had the point's own size.
    const FigurePoint& head = FigurePath[static_cast<size_t>(laid)];
    SDL_Rect landed{};
    blitPlainLanded(sheet, toSdlRect(w.sprites.firstFrame(kHeadMark)), screen,
                    centredOn(w, head, markSprite(head)), landed);
    drawRay(screen, shipAnchor(w), head);
    filledCircleColor(screen, head.x, head.y, static_cast<Sint16>(landed.w / 2), kRay);
    w.figureCount = wrap16(w.figureCount + 1);
}
