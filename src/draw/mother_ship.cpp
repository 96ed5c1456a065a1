// The mother ship, its bar, bolts, ray, shadow, wreck and lights.
#include "draw/mother_ship.h"

#include "draw/gfx_calls.h"

#include "draw/blend_line.h"
#include "draw/blit.h"
#include "draw/shape_spans.h"
#include "rules/battle.h"
#include "rules/geometry.h"
#include "rules/random.h"

// clang-format off
const std::array<std::array<ShipLight, LightsPerStep>, ShipDepthSteps> ShipLights{{
    {{{2, 38, 1}, {15, 45, 1}, {27, 48, 1}, {40, 49, 1}, {53, 50, 1},
      {66, 50, 1}, {79, 50, 1}, {92, 48, 1}, {105, 45, 1}, {117, 39, 1}}},
    {{{4, 41, 1}, {16, 47, 1}, {30, 51, 1}, {43, 52, 1}, {56, 53, 1},
      {69, 53, 1}, {82, 53, 1}, {95, 51, 1}, {110, 48, 1}, {124, 41, 1}}},
    {{{4, 43, 1}, {19, 50, 1}, {34, 54, 1}, {49, 55, 1}, {64, 56, 1},
      {79, 56, 1}, {94, 55, 1}, {109, 53, 1}, {124, 48, 1}, {139, 43, 1}}},
    {{{4, 46, 1}, {19, 53, 1}, {34, 57, 1}, {49, 59, 1}, {64, 60, 1},
      {79, 60, 1}, {94, 59, 1}, {109, 56, 1}, {124, 53, 1}, {139, 46, 1}}},
    {{{3, 47, 1}, {19, 56, 1}, {35, 59, 1}, {51, 61, 1}, {67, 62, 1},
      {83, 62, 1}, {99, 62, 1}, {115, 59, 1}, {131, 56, 1}, {147, 47, 1}}},
    {{{3, 50, 2}, {20, 58, 2}, {37, 62, 2}, {54, 64, 2}, {71, 65, 2},
      {88, 65, 2}, {105, 64, 2}, {122, 61, 2}, {139, 57, 2}, {0, 0, 0}}},
    {{{4, 57, 2}, {23, 65, 2}, {42, 69, 2}, {61, 71, 2}, {80, 71, 2},
      {99, 71, 2}, {118, 71, 2}, {137, 68, 2}, {0, 0, 0}, {0, 0, 0}}},
}};
// clang-format on

namespace {

// Colours are packed red, green, blue, alpha. Only kHealthLeft and kBolt are opaque (alpha FF);
// the others let the picture beneath show through.
constexpr Uint32 kBarFrame = 0xFFFFFF70;
constexpr Uint32 kLostHealth = 0x0000FF50;
constexpr Uint32 kHealthLeft = 0x5BD755FF;
constexpr Uint32 kBolt = 0xDADCFFFF;
constexpr Uint32 kRay = 0x5BD75560;
constexpr Uint32 kRayCore = 0xFFFFFF20;
constexpr Uint32 kShadow = 0x20202080;

// Angles in degrees, 90 being straight down: the ray spans 65 degrees and its brighter core the 15
// from 75 to 90.
constexpr Sint16 kRayFrom = 58, kRayTo = 123, kRayCoreFrom = 75, kRayCoreTo = 90;
constexpr Sint16 kShadowHeight = 18;
constexpr int16_t kFirstShipPicture = 160;
constexpr int16_t kLastShipPicture = 178;
// The one beamReach whose ray is prepared ahead; rayRadius turns it into a radius of 106.
constexpr int16_t kShipRayReach = 88;

// Used both when preparing and when drawing, so that the prepared radius matches the one asked
// for. Change it here, not at a call.
Sint16 rayRadius(int16_t beamReach) {
    return wrap16(beamReach + 18);
}

// The shadow's horizontal radius: half the ship's width less a little.
Sint16 shadowRadius(const Rect16& ship) {
    return wrap16((ship.w - 10) / 2);
}

// The bar's inside runs from column 80 to 240, one column per hit point, which leaves room for a
// health of 160.
constexpr int kBarLeft = 80;
constexpr int16_t kBarEndRight = 119;  // the bar's end pictures from the sheet
constexpr int16_t kBarEndLeft = 111;
constexpr int16_t kRisingTop = 175;  // the pieces that rise from the wreck
constexpr int16_t kRisingBottom = 176;
constexpr int16_t kWreckHull = 177;
constexpr int16_t kWreckFire = 179;
constexpr int16_t kGroundFire = 174;
// The beamReach at which drawWreck takes the wreck to be on the ground. The same value places the
// shadow below the ship's top edge, so by then the shadow has drawn in close.
constexpr int16_t kShadowClosed = 23;

// The flames along the grounded wreck: column offset and picture, left to right.
struct Flame {
    int16_t dx;
    int16_t sprite;
};
constexpr Flame kFlames[] = {{24, 173}, {43, 172},  {61, 171}, {81, 170},
                             {95, 169}, {108, 168}, {118, 167}};

// The trunk's lines fan out over 5 rows at the origin and 8 at the anchor: rows above each end.
struct TrunkLine {
    int originUp;
    int anchorUp;
};
constexpr TrunkLine kTrunk[] = {{4, 7}, {4, 6}, {3, 5}, {3, 4}, {2, 3}, {2, 2}, {1, 1}, {0, 0}};

Sint16 at16(int v) {
    return wrap16(v);
}

// The picture may come from either the sheet or the ship picture, so the caller must pass the
// surface that holds this sprite. Positions are worked out as int and wrapped to 16 bits only
// here.
void blitFirstFrame(SDL_Surface* from, const World& w, int16_t sprite, SDL_Surface* screen, int x,
                    int y) {
    blitPlain(from, toSdlRect(w.sprites.firstFrame(sprite)), screen,
              SDL_Rect{at16(x), at16(y), 0, 0});
}

void drawHealthBar(SDL_Surface* screen, SDL_Surface* sheet, const World& w) {
    const int h = w.bossHealth;
    blendBox(screen, kBarLeft, 15, 241, 22, kBarFrame);
    // With a health of 100 this covers columns 180 to 240 and the next box 80 to 180. They share
    // column 180, where the opaque box drawn second wins.
    blendBox(screen, at16(kBarLeft + h), 16, 240, 21, kLostHealth);
    boxColor(screen, kBarLeft, 16, at16(kBarLeft + h), 21, kHealthLeft);
    lineColor(screen, kBarLeft, 19, 240, 19, kBarFrame);
    // The end pictures come last so that they cover the bar's square ends.
    blitFirstFrame(sheet, w, kBarEndRight, screen, 238, 7);
    blitFirstFrame(sheet, w, kBarEndLeft, screen, 67, 7);
}

// A trunk of eight lines from the anchor to the origin, then per bolt five lines from the
// origin to its bend and one from the bend to its strike point.
void drawBolts(SDL_Surface* screen, const World& w) {
    const Point32 o = w.zapOrigin;
    const Point32 a = shipAnchor(w);
    for (const TrunkLine& t : kTrunk) {
        lineColor(screen, at16(o.x), at16(o.y - t.originUp), at16(a.x), at16(a.y - t.anchorUp),
                  kBolt);
    }
    // The second bound keeps a larger zapCount from reading past the arrays.
    for (int i = 0; i < w.zapCount && i < ZapPointCount; ++i) {
        const Point32 b = w.zapBends[static_cast<size_t>(i)];
        const Point16 p = w.zapPoints[static_cast<size_t>(i)];
        // The five lines meet at the bend but end on rows o.y - 4 to o.y, the same five rows the
        // trunk occupies at the origin, so each bolt joins it without a step.
        for (int k = 4; k >= 0; --k) {
            lineColor(screen, at16(b.x), at16(b.y), at16(o.x), at16(o.y - k), kBolt);
        }
        lineColor(screen, p.x, p.y, at16(b.x), at16(b.y), kBolt);
    }
}

void drawWreck(SDL_Surface* screen, SDL_Surface* shipPicture, SDL_Surface* sheet, World& w) {
    const Boss& b = w.boss;
    const int fireHeight = w.sprites.frameHeight(kWreckFire);
    // The fire is centred 6 rows above the ship's top: a frame 20 high starts at b.y - 16. It is
    // drawn before the hull, which covers its lower part where they overlap.
    blitPlain(sheet, toSdlRect(w.sprites.frame(kWreckFire, w.wreckPhase)), screen,
              SDL_Rect{at16(b.x + 42), at16(b.y - fireHeight / 2 - 6), 0, 0});
    // Flipped after use, so the fire changes frame with each call; this is one reason the World is
    // not const.
    w.wreckPhase = toggled(w.wreckPhase);
    blitFirstFrame(shipPicture, w, kWreckHull, screen, b.x + 37, b.y + 7);

    // The two rising pieces move as one, the lower 33 rows below the upper, and both vanish once
    // the upper one's y reaches 0.
    if (w.flyaway.y > 0) {
        blitFirstFrame(shipPicture, w, kRisingTop, screen, w.flyaway.x + 37, w.flyaway.y);
        blitFirstFrame(shipPicture, w, kRisingBottom, screen, w.flyaway.x + 37, w.flyaway.y + 33);
    }

    // Once down on the ground the wreck burns, its flames flickering by up to 2 pixels.
    if (w.beamReach != kShadowClosed) return;
    blitFirstFrame(sheet, w, kGroundFire, screen, b.x, b.y);
    blitFirstFrame(sheet, w, kGroundFire, screen, b.x, b.y + 20);
    for (const Flame& f : kFlames) {
        // Each flame draws its own two random numbers, x before y, so a burning wreck takes
        // fourteen from the generator per call.
        const int x = b.x + randomUpTo(3) + f.dx;
        const int y = b.y + randomUpTo(3) + 20;
        blitFirstFrame(sheet, w, f.sprite, screen, x, y);
    }
}

}  // namespace

// Depth steps count from 1 and rows from 0. At step 1 with the ship at (100, 20), the first light
// {2, 38} gives (102, 58).
Point32 shipAnchor(const World& w) {
    const int step = w.boss.z;
    if (step < 1 || step > ShipDepthSteps) return Point32{w.boss.x, w.boss.y};
    const ShipLight& first = ShipLights[static_cast<size_t>(step - 1)][0];
    return Point32{w.boss.x + first.dx, w.boss.y + first.dy};
}

void drawMotherShip(SDL_Surface* screen, SDL_Surface* shipPicture, SDL_Surface* sheet, World& w) {
    drawHealthBar(screen, sheet, w);
    // Comes before the zapTimer test, so a zap started here can show its bolts in this same frame.
    startZap(w);
    if (w.zapTimer != 0) drawBolts(screen, w);

    const Boss& b = w.boss;
    const Rect16& ship = w.sprites.firstFrame(b.sprite);
    const int middle = b.x + ship.w / 2;
    if (b.state == BossState::CarryingGuy) {
        const Sint16 radius = rayRadius(w.beamReach);
        fillPie(screen, at16(middle), b.y, radius, kRayFrom, kRayTo, kRay);
        // Same centre and radius as the ray, blended on top of it, so the core's slice is tinted
        // twice.
        fillPie(screen, at16(middle), b.y, radius, kRayCoreFrom, kRayCoreTo, kRayCore);
    }
    // The shadow lies beamReach rows below the ship's top edge. It and the ray are drawn before
    // the ship, so the hull hides whatever part of them it overlaps.
    fillEllipse(screen, at16(middle), at16(b.y + w.beamReach), shadowRadius(ship), kShadowHeight,
                kShadow);
    blitPlain(shipPicture, toSdlRect(ship), screen, SDL_Rect{b.x, b.y, 0, 0});

    if (b.state == BossState::Wrecked) drawWreck(screen, shipPicture, sheet, w);
}

// The phase picks the first light's colour: 0 starts with red, 1 or more with green. At phase 0
// the row runs red, green, red and so on; the next call starts from the flipped phase.
void drawShipLights(SDL_Surface* screen, World& w) {
    const int step = w.boss.z;
    if (step >= 1 && step <= ShipDepthSteps) {
        // Neighbouring lights take opposite colours, so the colour flips for every entry.
        int16_t red = w.lightPhase > 1 ? int16_t{0} : wrap16(1 - w.lightPhase);
        for (const ShipLight& light : ShipLights[static_cast<size_t>(step - 1)]) {
            if (light.dx != 0) {
                const Sint16 x = at16(w.boss.x + light.dx);
                const Sint16 y = at16(w.boss.y + light.dy);
                if (red == 1) {
                    filledCircleRGBA(screen, x, y, light.radius, 186, 0, 0, 255);
                } else {
                    filledCircleRGBA(screen, x, y, light.radius, 0, 186, 0, 255);
                }
            }
            // Flipped for empty entries too, so the alternation depends on an entry's place in the
            // row and not on how many lights were drawn.
            red = toggled(red);
        }
    }
    // Outside the depth check, so the blinking keeps its rhythm even while no lights are drawn.
    w.lightPhase = toggled(w.lightPhase);
}

bool prepareShipShapes(const SDL_Surface* screen, const World& w) {
    bool all = preparePie(screen, rayRadius(kShipRayReach), kRayFrom, kRayTo);
    // The call stands to the left of "&& all", here and in the loop, so one failure does not stop
    // the remaining shapes from being prepared.
    all = preparePie(screen, rayRadius(kShipRayReach), kRayCoreFrom, kRayCoreTo) && all;
    for (int16_t picture = kFirstShipPicture; picture <= kLastShipPicture; ++picture) {
        all = prepareEllipse(screen, shadowRadius(w.sprites.firstFrame(picture)), kShadowHeight) &&
              all;
    }
    return all;
}
