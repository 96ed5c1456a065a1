// Saucer pictures by state and depth lane; shadows on the ground, green abduction beams.
#include "draw/saucer_sprites.h"

#include "draw/blit.h"
#include "draw/placement.h"
#include "draw/shape_spans.h"
#include "rules/geometry.h"

namespace {

constexpr Uint32 kBeamCone = 0x5BD75560;  // green at alpha 96
constexpr Uint32 kBeamCore = 0xFFFFFF20;  // white at alpha 32
constexpr int16_t kFallFrames = 8;

bool isDrawnFlying(const Saucer& s) {
    return s.state != SaucerState::Idle && s.state != SaucerState::Down;
}

// A cone opening downward: SDL_gfx measures angles from larger x towards larger y.
constexpr Sint16 kConeFrom = 60, kConeTo = 120, kCoreFrom = 75, kCoreTo = 85;

// The beam reaches three saucer heights down.
int16_t beamRadius(const Rect16& body) {
    return wrap16(3 * body.h);
}

void drawBeam(SDL_Surface* screen, int16_t cx, int16_t cy, int16_t radius) {
    fillPie(screen, cx, cy, radius, kConeFrom, kConeTo, kBeamCone);
    fillPie(screen, cx, cy, radius, kCoreFrom, kCoreTo, kBeamCore);
}

}  // namespace

void drawWrecks(SDL_Surface* screen, SDL_Surface* sheet, World& w) {
    for (Saucer& s : w.activeSaucers()) {
        if (s.state != SaucerState::Down || !spriteInView(w, s.x, s.sprite)) continue;
        s.sprite = wrap16(s.z + 47);
        const Rect16& hull = w.sprites.firstFrame(s.sprite);
        const Rect16& shadow = w.sprites.firstFrame(wrap16(s.z + 151));
        const int16_t bx = wrap16(screenX(w, s.x) - shadow.w / 2);

        const SDL_Rect top{hull.x, hull.y, hull.w, static_cast<Uint16>(hull.h / 2)};
        drawPicture(sheet, top, screen, SDL_Rect{bx, wrap16(s.y + hull.h + 8), 0, 0}, false);

        const SDL_Rect bottom{shadow.x, wrap16(shadow.y + shadow.h / 2), shadow.w,
                              static_cast<Uint16>(shadow.h / 2)};
        const int16_t bottomY = wrap16(s.y + shadow.h + hull.h / 2 + 8);
        drawPicture(sheet, bottom, screen, SDL_Rect{wrap16(bx - 2), bottomY, 0, 0}, false);
    }
}

void drawSaucers(SDL_Surface* screen, SDL_Surface* sheet, SDL_Surface* /*fog*/, World& w) {
    for (Saucer& s : w.activeSaucers()) {
        if (!isDrawnFlying(s) || !spriteInView(w, s.x, s.sprite)) continue;
        s.frame = nextFrame(w, s.frame, s.sprite);

        const bool hit = s.state == SaucerState::Hit;
        s.sprite = wrap16(s.z + (hit ? 47 : 55));
        const int16_t shadowSprite = wrap16(s.z + (hit ? 151 : 39));
        const Rect16& shadow = w.sprites.firstFrame(shadowSprite);
        const Rect16& body = w.sprites.firstFrame(s.sprite);
        const int16_t bx = wrap16(screenX(w, s.x) - shadow.w / 2);  // placed by its shadow

        const bool left = facesLeft(s.dir);
        const int16_t shadowX = wrap16(left ? bx - 2 : bx + 3);
        const int16_t shadowRow = wrap16(s.y + 2 * shadow.h + (left ? 1 : 0));
        // Only a saucer low enough for its shadow row to fall below the ground line casts one.
        const int16_t groundY = w.range.segmentAt(s.x).y;
        if (s.y > wrap16(groundY - 2 * shadow.h)) {
            drawPicture(sheet, toSdlRect(shadow), screen, SDL_Rect{shadowX, shadowRow, 0, 0},
                        s.frame == 0);
        }

        if (s.state == SaucerState::Beaming) {
            drawBeam(screen, wrap16(bx + body.w / 2), s.y, beamRadius(body));
        }

        int16_t drawnHeight = static_cast<int16_t>(body.h);
        int16_t y = wrap16(s.y - w.sprites.frame(s.sprite, s.frame).h / 2);
        if (hit) {
            // A hit saucer drops 2 rows a frame; once it reaches its shadow it sinks in,
            // showing only its upper half, and stops turning.
            y = wrap16(y + 2 * (kFallFrames - s.timer));
            if (wrap16(shadowRow - body.h) < y) {
                drawnHeight = wrap16(body.h - body.h / 2);
                y = wrap16(shadowRow - drawnHeight);
                s.frame = 0;
            }
        }
        const Rect16& picture = w.sprites.frame(s.sprite, s.frame);
        const SDL_Rect src{picture.x, picture.y, picture.w, static_cast<Uint16>(drawnHeight)};
        drawPicture(sheet, src, screen, SDL_Rect{bx, y, 0, 0}, s.frame != 0);
    }
}

bool prepareBeams(const SDL_Surface* screen, const World& w) {
    bool all = true;
    for (int16_t z = 1; z <= 8; ++z) {
        const int16_t radius = beamRadius(w.sprites.firstFrame(wrap16(z + 55)));
        all = preparePie(screen, radius, kConeFrom, kConeTo) && all;
        all = preparePie(screen, radius, kCoreFrom, kCoreTo) && all;
    }
    return all;
}
