// The Guy's move and the scrolling view.
#include "rules/guy.h"

#include "rules/geometry.h"

namespace {

constexpr uint16_t kRampLimit = 15;  // the ramp adds nothing once the speed is past this
constexpr int kFloorMargin = 16;
constexpr int16_t kScreenLeft = 16;
constexpr int16_t kScreenRight = 304;
constexpr int kViewMargin = 100;

// The spin of a grabbed or stunned Guy: 4 turns to 6, anything else to 4.
int16_t turnedAbout(int16_t dir) {
    return dir == Dir::Left ? Dir::Right : Dir::Left;
}

// Counts a grab or a stun down. Returns true when the Guy may not move this frame.
bool holdsGuy(World& w, GuyMode mode) {
    Guy& g = w.guy;
    if (g.status == GuyStatus::CarriedOff) {
        g.statusTimer = wrap16(g.statusTimer - 1);
        if (g.statusTimer <= 0) w.gameState = GameState::Abducted;
        g.dir = turnedAbout(g.dir);
        return true;
    }
    // On the wave levels a stun has no hold on the Guy; only the mother ship stuns.
    if (mode == GuyMode::Range) return false;
    if (g.status == GuyStatus::Stunned) {
        g.statusTimer = wrap16(g.statusTimer - 1);
        if (g.statusTimer <= 0) g.status = GuyStatus::Free;
        g.dir = turnedAbout(g.dir);
        return true;
    }
    return g.status != GuyStatus::Free;
}

}  // namespace

void rampGuySpeed(World& w, uint16_t step) {
    if (w.moving != 0) {
        if (w.guySpeed <= kRampLimit) w.guySpeed = static_cast<uint16_t>(w.guySpeed + step);
    } else if (w.guySpeed != 0) {
        w.guySpeed = static_cast<uint16_t>(w.guySpeed - 1);
    }
}

void stepGuy(World& w, GuyMode mode) {
    if (holdsGuy(w, mode)) return;

    Guy& g = w.guy;
    const uint16_t step = static_cast<uint16_t>(w.guySpeed + w.guyBoost);

    // Right wins over left and up over down when both bits are set.
    int16_t x = g.x;
    int16_t y = g.y;
    if (g.steer & Steer::Right) {
        x = wrap16(x + step);
    } else if (g.steer & Steer::Left) {
        x = wrap16(x - step);
    }
    if (g.steer & Steer::Up) {
        y = wrap16(y - step);
    } else if (g.steer & Steer::Down) {
        y = wrap16(y + step);
    }

    if (mode == GuyMode::Range) {
        x = wrapRangeX(x, w.lastX());
    } else if (x > kScreenRight) {
        x = kScreenRight;
    } else if (x < kScreenLeft) {
        x = kScreenLeft;
    }

    // The floor first, then the ground: the ground wins where the two disagree.
    const int floor = w.range.header.floorY - kFloorMargin;
    if (y > floor) y = wrap16(floor);
    const RangeSegment& seg = w.range.segmentAt(x);
    const int ground = seg.y + w.sprites.frameHeight(seg.surface) / 2;
    if (y < ground) y = wrap16(ground);

    if (mode == GuyMode::Range) followGuy(w, x);

    g.x = x;
    g.y = y;
    g.z = depthLane(w.range.header, y);
}

void followGuy(World& w, int16_t newX) {
    Vport& v = w.vport;
    // The Guy's distance from the view's left edge, measured across the seam when needed.
    const int rel = newX >= v.x ? newX - v.x : newX + w.lastX() - v.x;
    if (rel < kViewMargin) v.x = wrap16(v.x + rel - kViewMargin);
    if (rel > v.w - kViewMargin) v.x = wrap16(v.x + rel - v.w + kViewMargin);
    v.x = wrapRangeX(v.x, w.lastX());
}
