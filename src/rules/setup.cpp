// Herds, waves, forks and the world resets between phases of the game.
#include "rules/setup.h"

#include <new>

#include "rules/counts.h"
#include "rules/geometry.h"
#include "rules/random.h"

namespace {

constexpr int16_t kSaucerStartY = 18;
constexpr int16_t kSaucerStartSpeed = 4;
constexpr int16_t kSaucerSprite = 56;
constexpr int16_t kCowSprite = 71;
constexpr int16_t kForkStartReach = 200;
constexpr uint32_t kBonusPerCow = 10000;  // times the number of the wave just finished
constexpr int16_t kLastSaucerWave = 5;
constexpr int16_t kMotherShipLevel = 6;

// The Guy's place, facing and cleared status at start-up and at a new game.
void putGuyAtStart(Guy& g) {
    g.status = GuyStatus::Free;
    g.statusTimer = 0;
    g.reserved1 = 0;
    g.reserved2 = 0;
    g.score = 0;
    g.x = 160;
    g.y = 160;
    g.steer = 0;
    g.dir = Dir::Right;
}

}  // namespace

void resetForks(World& w) {
    for (Fork& f : w.forks) {
        f = Fork{.x = 0,
                 .y = 0,
                 .reach = kForkStartReach,
                 .z = 0,
                 .state = ForkState::Free,
                 .dir = Dir::Stand};
    }
}

void placeSaucers(World& w, int16_t n) {
    for (int j = 0; j < SaucerCount; ++j) {
        Saucer& s = w.saucers[static_cast<size_t>(j)];
        s.x = randomUpTo(w.lastX());
        s.y = kSaucerStartY;
        s.z = 1;
        s.speed = kSaucerStartSpeed;
        s.sprite = kSaucerSprite;
        s.dir = Dir::DownLeft;
        s.timer = 0;
        s.state = j < n ? SaucerState::Hunting : SaucerState::Idle;
        // frame and reserved keep their values.
    }
}

bool makeHerd(World& w, int16_t n) {
    w.herd.reset();
    w.herdSize = 0;
    // A negative count cannot be a herd; treat it as an allocation that failed.
    if (n < 0) return false;
    Cow* table = new (std::nothrow) Cow[static_cast<size_t>(n) + 1]();
    if (table == nullptr) return false;
    w.herd.reset(table);
    w.herdSize = n;

    const int16_t pastureY = w.range.header.pastureY;
    for (Cow& c : w.cows()) {
        // Three draws per cow, in this order, so a seed replays the same herd.
        c.x = randomUpTo(w.lastX());
        c.y = wrap16(randomUpTo(240 - pastureY) + pastureY - 24);
        c.dir = randomUpTo(9);  // may be 5: the zero timer picks a real course first
        c.z = depthLane(w.range.header, c.y);
        c.state = CowState::Grazing;
        c.speed = 1;
        c.timer = 0;
        c.sprite = kCowSprite;
    }
    return true;
}

bool startNewGame(World& w) {
    w.clock = 0;
    w.vport.x = 0;
    putGuyAtStart(w.guy);
    w.guy.level = 1;
    if (!makeHerd(w, NewHerdSize)) return false;
    placeSaucers(w, 2);
    return true;
}

void finishWave(World& w) {
    const int16_t cows = countCows(w);
    w.guy.level = wrap16(w.guy.level + 1);
    const int16_t finished = wrap16(w.guy.level - 1);
    // Unsigned arithmetic: the score wraps at 32 bits as the game's does.
    w.guy.score += kBonusPerCow * static_cast<uint32_t>(finished) * static_cast<uint32_t>(cows);
    if (w.guy.level <= kLastSaucerWave) {
        placeSaucers(w, wrap16(2 * w.guy.level));
    } else if (w.guy.level == kMotherShipLevel) {
        setUpMotherShip(w);
    }
}

void setUpMotherShip(World& w) {
    w.clock = 1;
    w.vport.x = 0;
    w.moving = 0;
    w.guy.dir = Dir::Right;
    w.guySpeed = 0;
    w.boss.timer = 0;
    w.zapTimer = 0;
    w.beamReach = 88;
    w.guy.x = 16;
    w.guy.y = 84;
    w.guy.z = 1;
}

void startUpSetup(World& w) {
    placeSaucers(w, SaucerCount);
    resetForks(w);
    putGuyAtStart(w.guy);
}
