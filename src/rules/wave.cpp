// The saucer-wave frame: cows wander, saucers roam and beam up what passes under them.
#include "rules/wave.h"

#include "rules/forks.h"
#include "rules/geometry.h"
#include "rules/guy.h"
#include "rules/random.h"
#include "rules/sound_port.h"

namespace {

constexpr int16_t kLowestRow = 224;        // for cows and saucers
constexpr int16_t kHighestSaucerRow = 15;  // a saucer at or above it turns down
constexpr int16_t kCowBeamTime = 16;
constexpr int16_t kSaucerBeamTime = 18;
constexpr int16_t kCarryOffTime = 18;
constexpr int kRayHalfWidth = 12;
constexpr int kRayDepth = 8;

int16_t cowCourseTime() {
    return wrap16(randomUpTo(200) + 30);
}
int16_t cowEdgeTime() {
    return wrap16(randomUpTo(100) + 30);
}

// The thin strip under the truck: a cow standing in it is run over.
Box runOverStrip(const World& w) {
    const Guy& g = w.guy;
    const int gw = w.sprites.frameWidth(g.sprite);
    const int x1 = g.x - gw / 2;
    return {wrap16(x1), g.y, wrap16(x1 + gw), wrap16(g.y + 4)};
}

// The truck's body, widened on the smaller-x side by half a cow: a cow may not step into it.
Box truckBlock(const World& w, const Cow& c) {
    const Guy& g = w.guy;
    const int gw = w.sprites.frameWidth(g.sprite);
    const int cw = w.sprites.frameWidth(c.sprite);
    const int x1 = g.x - gw / 2 - cw / 2;
    return {wrap16(x1), wrap16(g.y - 2), wrap16(x1 + gw + cw / 2), wrap16(g.y + 6)};
}

// The band under a saucer, two saucer heights down, where its ray catches.
Box saucerRay(const World& w, const Saucer& s) {
    const int sh = w.sprites.frameHeight(s.sprite);
    const int top = s.y + 2 * sh;
    return {wrap16(s.x - kRayHalfWidth), wrap16(top), wrap16(s.x + kRayHalfWidth),
            wrap16(top + kRayDepth)};
}

// Where a record at (x, y) ends up after moving by speed along dir; x wraps round the ring.
Point16 plannedMove(const World& w, int16_t x, int16_t y, int16_t dir, int16_t speed) {
    const int16_t nx = wrap16(x + dirStepX(dir) * speed);
    return {wrapRangeX(nx, w.lastX()), wrap16(y + dirStepY(dir) * speed)};
}

void catchInRays(World& w, Cow& c) {
    for (Saucer& s : w.activeSaucers()) {
        if (s.state != SaucerState::Hunting) continue;
        if (!pointInBox(c.x, c.y, saucerRay(w, s))) continue;
        // Every hunting saucer over the cow catches it, so overlapping rays all beam.
        s.timer = kSaucerBeamTime;
        s.dir = Dir::Stand;
        s.state = SaucerState::Beaming;
        s.x = c.x;
        c.timer = kCowBeamTime;
        c.dir = Dir::Stand;
        c.state = CowState::InBeam;
        playSound(w, Sound::CowBeamed);
    }
}

void stepCow(World& w, Cow& c) {
    // Edge tests: a cow above its ground turns down, one below the lowest row turns up and
    // starts this frame's move from that row.
    const RangeSegment& seg = w.range.segmentAt(c.x);
    if (c.y < seg.y + w.sprites.frameHeight(seg.surface)) {
        c.dir = randomDirDown();
        c.timer = cowEdgeTime();
    }
    int16_t fromY = c.y;
    if (c.y > kLowestRow) {
        c.dir = randomDirUp();
        c.timer = cowEdgeTime();
        fromY = kLowestRow;
    }

    if (c.timer == 0) {
        if (c.state == CowState::InBeam) {
            c.speed = 0;
            c.dir = Dir::Stand;
            c.state = CowState::Taken;
            c.timer = -1;
        } else {
            c.timer = cowCourseTime();
            c.dir = randomDir();
            c.speed = 1;
        }
    }

    const Point16 to = plannedMove(w, c.x, fromY, c.dir, c.speed);

    if (pointInBox(c.x, c.y, runOverStrip(w))) {
        c.dir = Dir::Stand;
        c.speed = 0;
        c.state = CowState::RunOver;
        c.timer = -1;
        playSound(w, Sound::Click);
        return;
    }

    if (!pointInBox(to.x, to.y, truckBlock(w, c))) {
        c.x = to.x;
        c.y = to.y;
        c.z = depthLane(w.range.header, to.y);
    }

    catchInRays(w, c);
    c.timer = wrap16(c.timer - 1);
}

void catchGuyInRays(World& w) {
    Guy& g = w.guy;
    for (Saucer& s : w.activeSaucers()) {
        if (s.state != SaucerState::Hunting) continue;
        if (!pointInBox(g.x, g.y, saucerRay(w, s))) continue;
        // A Guy already being carried off is grabbed again and his time starts over.
        s.x = g.x;
        s.timer = kSaucerBeamTime;
        s.dir = Dir::Stand;
        s.state = SaucerState::Beaming;
        g.status = GuyStatus::CarriedOff;
        g.statusTimer = kCarryOffTime;
        stopSound(w, Sound::WaveMusic);
        playSound(w, Sound::Grabbed);
    }
}

void stepSaucer(World& w, Saucer& s) {
    if (s.timer == 0) {
        if (s.state == SaucerState::Hunting || s.state == SaucerState::Beaming) {
            s.timer = wrap16(randomUpTo(50) + 20);
            s.dir = randomDir();
            s.speed = wrap16(randomUpTo(4) + 4);
            s.state = SaucerState::Hunting;
        } else if (s.state == SaucerState::Hit) {
            s.state = SaucerState::Down;
        }
    }
    s.timer = wrap16(s.timer - 1);
    s.z = depthLane(w.range.header, s.y);

    const Point16 to = plannedMove(w, s.x, s.y, s.dir, s.speed);
    s.x = to.x;
    s.y = to.y;

    if (s.y > kLowestRow) s.dir = randomDirUp();
    if (s.y <= kHighestSaucerRow) s.dir = randomDirDown();
    if (s.y > kLowestRow) s.y = kLowestRow;
}

}  // namespace

void updateWave(World& w) {
    stepGuy(w, GuyMode::Range);
    for (Cow& c : w.cows()) {
        if (c.state == CowState::Taken || c.state == CowState::RunOver) continue;
        stepCow(w, c);
    }
    catchGuyInRays(w);
    for (Saucer& s : w.activeSaucers()) {
        if (s.state == SaucerState::Idle || s.state == SaucerState::Down) continue;
        stepSaucer(w, s);
    }
    advanceForks(w);
}

void scatter(World& w) {
    // Only the roaming ones hurry; a timer of 1 or less already runs out next frame.
    auto hurry = [](Mover& m, int16_t roaming) {
        if (m.state == roaming && m.timer > 1) m.timer = 1;
    };
    for (Cow& c : w.cows())
        hurry(c, CowState::Grazing);
    for (Saucer& s : w.activeSaucers())
        hurry(s, SaucerState::Hunting);
}
