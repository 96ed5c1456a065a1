// Fork throws, their hits on saucers and the mother ship, and the fork flight.
#include "rules/forks.h"

#include "rules/geometry.h"
#include "rules/sound_port.h"

namespace {

constexpr int16_t kWaveReach = 200;
constexpr int16_t kShipReach = 160;
constexpr int16_t kLastSaucerWave = 5;
constexpr int kHitWindow = 6;  // rows above and below the fork, exclusive
constexpr uint32_t kScorePerLevel = 10000;
constexpr int16_t kShipDamage = 5;
constexpr int16_t kHitTimer = 8;
constexpr int16_t kFlightOver = 31;         // a reach of this or less ends the flight
constexpr int16_t kTruckOnLevelGround = 7;  // added to the depth lane: the truck's picture

Fork* firstFreeFork(World& w) {
    for (Fork& f : w.forks) {
        if (f.state == ForkState::Free) return &f;
    }
    return nullptr;
}

// Whether saucer x lies strictly inside the fork's path; a path past lastX goes on from 0.
bool onPath(int16_t start, int16_t end, int16_t lastX, int16_t x) {
    if (end <= lastX) return start < x && x < end;
    return (start < x && x < lastX) || x < end - lastX;
}

// On the wave levels: the first hunting or beaming saucer in slot order, not the nearest,
// that lies on the fork's path within the row window takes the hit.
void hitSaucer(World& w, Fork& f) {
    f.reach = kWaveReach;
    const int16_t lastX = w.lastX();
    int16_t start = f.x;
    if (f.dir != Dir::Right) {
        start = wrap16(f.x - kWaveReach);
        if (start < 0) start = wrap16(start + lastX);
    }
    const int16_t end = wrap16(start + kWaveReach);

    for (Saucer& s : w.activeSaucers()) {
        if (s.state != SaucerState::Hunting && s.state != SaucerState::Beaming) continue;
        if (!(f.y - kHitWindow < s.y && s.y < f.y + kHitWindow)) continue;
        if (!onPath(start, end, lastX, s.x)) continue;

        f.reach = wrapDistance(lastX, f.x, s.x, f.dir);
        w.guy.score += kScorePerLevel * static_cast<uint32_t>(w.guy.level);
        s.timer = kHitTimer;
        s.state = SaucerState::Hit;
        s.dir = Dir::Stand;
        playSound(w, Sound::SaucerHit);
        return;
    }
}

// On the mother-ship level: only a fork thrown towards the ship (rightwards) can hit, and the
// ship's hit box has no far side.
void hitMotherShip(World& w, Fork& f) {
    f.reach = kShipReach;
    if (f.dir != Dir::Right) return;
    Boss& b = w.boss;
    const Box16& hb = w.sprites.at(b.sprite).box;
    const int boxLeft = b.x + hb.x;
    const int boxTop = b.y + hb.y;
    if (!(f.x + kShipReach > boxLeft && boxTop < f.y && f.y < boxTop + hb.h)) return;

    if (w.bossHealth > 0) w.bossHealth = wrap16(w.bossHealth - kShipDamage);
    b.state = BossState::FlyingHit;
    b.timer = kHitTimer;
    playSound(w, Sound::ShipHit);
    f.reach = wrap16(boxLeft - f.x + 4);
    if (w.bossHealth == 0) {
        playSound(w, Sound::ShipDown);
        b.timer = 0;
        w.gameState = GameState::BossDown;
    }
}

}  // namespace

void throwFork(World& w) {
    Fork* f = firstFreeFork(w);
    if (f == nullptr) return;

    const Guy& g = w.guy;
    const int truckHeight = w.sprites.frameHeight(g.z + kTruckOnLevelGround);
    f->dir = g.dir;
    f->x = g.x;
    f->y = wrap16(g.y - truckHeight / 2 - 2);
    f->z = g.z;
    playSound(w, Sound::Throw);
    f->state = ForkState::Flying;

    if (g.level <= kLastSaucerWave) {
        hitSaucer(w, *f);
    } else {
        hitMotherShip(w, *f);
    }
}

void advanceForks(World& w) {
    for (Fork& f : w.forks) {
        if (f.state == ForkState::Free) continue;
        const int16_t q = static_cast<int16_t>(f.reach / 4);
        f.x = wrap16(f.dir == Dir::Right ? f.x + q : f.x - q);
        f.reach = wrap16(f.reach - q);
        if (f.reach <= kFlightOver) f.state = ForkState::Free;
    }
}

int16_t wrapDistance(int16_t lastX, int16_t from, int16_t to, int16_t dir) {
    if (dir == Dir::Left) return wrap16(from >= to ? from - to : from + lastX - to);
    return wrap16(from <= to ? to - from : to + lastX - from);
}
