// The truck picture chosen by the slope under it, its shadow, the fork in hand and the stun.
#include "draw/guy_sprite.h"

#include "draw/gfx_calls.h"

#include "draw/blit.h"
#include "draw/placement.h"
#include "rules/geometry.h"

namespace {

constexpr Uint32 kStunGlow = 0xFFFFFF40;  // white at alpha 64

int16_t bodySprite(int16_t z, int16_t slope) {
    switch (slope) {
        case Slope::Flat:
            return wrap16(z + 7);
        case Slope::Rising:
            return wrap16(z + 15);
        case Slope::Falling:
            return wrap16(z + 23);
        default:
            return 0;  // a slope the truck has no picture for
    }
}

// The shadow sits under the wheels, which stand differently on each slope.
SDL_Rect shadowPlace(const Guy& guy, int16_t bx, int16_t bodyHeight, int16_t slope) {
    int16_t dx = 2;
    if (guy.dir != Dir::Left) {
        if (slope == Slope::Flat) dx = 4;
        if (slope == Slope::Rising) dx = 6;
    }
    const int16_t dy = slope == Slope::Flat ? -2 : -5;
    return SDL_Rect{wrap16(bx + dx), wrap16(guy.y + bodyHeight / 2 + dy), 0, 0};
}

// The fork is placed by its sprite's box offset from the body's left edge, or mirrored from
// the body's right edge when the Guy faces left. It is never cut at the top edge.
void drawForkInHand(SDL_Surface* screen, SDL_Surface* sheet, const World& w, int16_t bx,
                    const Rect16& body) {
    const int16_t forkSprite = wrap16(w.guy.z + 143);
    const Rect16& fork = w.sprites.firstFrame(forkSprite);
    const Box16& offset = w.sprites.at(forkSprite).box;
    const int16_t y = wrap16(w.guy.y + offset.y);
    if (w.guy.dir == Dir::Right) {
        blitPlain(sheet, toSdlRect(fork), screen, SDL_Rect{wrap16(bx + offset.x), y, 0, 0});
    } else {
        const int16_t x = wrap16(bx + body.w - fork.w - offset.x);
        blitMirrored(sheet, toSdlRect(fork), screen, SDL_Rect{x, y, 0, 0});
    }
}

}  // namespace

void drawGuy(SDL_Surface* screen, SDL_Surface* sheet, World& w) {
    Guy& guy = w.guy;
    const int16_t slope = effectiveSlope(w, guy.x, guy.dir == Dir::Left);
    const int16_t body = bodySprite(guy.z, slope);
    const int16_t shadow = body == 0 ? int16_t{0} : wrap16(guy.z + 31);
    const Rect16& bodyFrame = w.sprites.firstFrame(body);
    const int16_t bx = wrap16(screenX(w, guy.x) - bodyFrame.w / 2);

    drawPicture(sheet, toSdlRect(w.sprites.firstFrame(shadow)), screen,
                shadowPlace(guy, bx, bodyFrame.h, slope), false);
    drawPicture(sheet, toSdlRect(bodyFrame), screen,
                SDL_Rect{bx, wrap16(guy.y - bodyFrame.h / 2), 0, 0}, guy.dir == Dir::Left);
    guy.sprite = body;

    if (w.fireUp != 0) drawForkInHand(screen, sheet, w, bx, bodyFrame);

    // Stuns happen only in the mother-ship battle, where the view does not scroll, so the
    // Guy's position is his screen position.
    if (guy.status == GuyStatus::Stunned) {
        filledCircleColor(screen, guy.x, guy.y, wrap16(bodyFrame.w / 2 + 4), kStunGlow);
    }
}
