// The benchmark's game and scenes, built with the real rules on the generated data.
#include "bench_scenes.h"

#include <algorithm>

#include "rules/battle.h"
#include "rules/geometry.h"
#include "rules/setup.h"
#include "support/data_game.h"

namespace {

// Puts a World into three repeatable scenes and copies its moving state out and back. The wave and
// battle scenes each start from a new game, then overwrite positions and states with fixed
// patterns, sharing one helper for the forks. The defeat scene is built on top of the battle
// scene. A caller builds a scene, takes a snapshot with saveMoves, and hands it to restoreMoves
// before a run.
void fillForks(World& w, int16_t firstX, int16_t step) {
    for (int i = 0; i < ForkCount; ++i) {
        Fork& f = w.forks[static_cast<size_t>(i)];
        f.state = ForkState::Flying;
        f.dir = i % 2 == 0 ? Dir::Right : Dir::Left;
        f.x = wrap16(firstX + i * step);
        f.y = wrap16(90 + i * 7);
        // Depth is derived from y, so y has to be set first.
        f.z = depthLane(w.range.header, f.y);
        f.reach = wrap16(64 + i * 9);
    }
}

}  // namespace

void openBenchGame(Game& game, const char* gameDir) {
    openGameOnData(game, gameDir, "bench");
}

// Copies field by field, so a member added to WorldMoves must be added here and in restoreMoves,
// or runs would start from differing frames.
WorldMoves saveMoves(const World& w) {
    WorldMoves m;
    m.guy = w.guy;
    m.herd.assign(w.cows().begin(), w.cows().end());
    m.saucers = w.saucers;
    m.forks = w.forks;
    m.boss = w.boss;
    m.bossHealth = w.bossHealth;
    m.vport = w.vport;
    m.clock = w.clock;
    m.guySpeed = w.guySpeed;
    m.guyBoost = w.guyBoost;
    m.beamReach = w.beamReach;
    m.zapPeriod = w.zapPeriod;
    m.zapCount = w.zapCount;
    m.zapTimer = w.zapTimer;
    m.zapPoints = w.zapPoints;
    m.flyaway = w.flyaway;
    m.gameState = w.gameState;
    m.moving = w.moving;
    m.fireRequest = w.fireRequest;
    m.fireUp = w.fireUp;
    m.beamFlip = w.beamFlip;
    m.figureCount = w.figureCount;
    m.lightPhase = w.lightPhase;
    m.wreckPhase = w.wreckPhase;
    m.zapOrigin = w.zapOrigin;
    m.zapBends = w.zapBends;
    return m;
}

void restoreMoves(World& w, const WorldMoves& m) {
    w.guy = m.guy;
    // std::copy checks no bounds: a smaller herd would be written past its end, and a larger one
    // would keep its last cows unrestored.
    std::copy(m.herd.begin(), m.herd.end(), w.cows().begin());
    w.saucers = m.saucers;
    w.forks = m.forks;
    w.boss = m.boss;
    w.bossHealth = m.bossHealth;
    w.vport = m.vport;
    w.clock = m.clock;
    w.guySpeed = m.guySpeed;
    w.guyBoost = m.guyBoost;
    w.beamReach = m.beamReach;
    w.zapPeriod = m.zapPeriod;
    w.zapCount = m.zapCount;
    w.zapTimer = m.zapTimer;
    w.zapPoints = m.zapPoints;
    w.flyaway = m.flyaway;
    w.gameState = m.gameState;
    w.moving = m.moving;
    w.fireRequest = m.fireRequest;
    w.fireUp = m.fireUp;
    w.beamFlip = m.beamFlip;
    w.figureCount = m.figureCount;
    w.lightPhase = m.lightPhase;
    w.wreckPhase = m.wreckPhase;
    w.zapOrigin = m.zapOrigin;
    w.zapBends = m.zapBends;
}

void setBusiestWave(World& w) {
    startNewGame(w);
    w.guy.level = 5;
    placeSaucers(w, 10);
    w.gameState = GameState::Play;
    const RangeHeader& h = w.range.header;
    const int16_t viewX = 400;  // well away from the seam
    w.vport.x = viewX;
    // Half a 320-pixel screen right of the view's left edge, so x is 560.
    w.guy.x = wrap16(viewX + 160);
    w.guy.y = 170;
    w.guy.z = depthLane(h, w.guy.y);
    w.guy.dir = Dir::Right;
    w.guySpeed = 9;
    w.moving = 1;
    w.fireUp = 1;

    int i = 0;
    for (Cow& c : w.cows()) {
        c.state = CowState::Grazing;
        // The 13 cows run from x 416 to 680, inside the view's 400 to 720.
        c.x = wrap16(viewX + 16 + i * 22);
        // The remainder scatters the cows in depth, from pastureY to floorY - 9. It needs a floor
        // more than 8 below the pasture; at exactly 8 it would divide by zero.
        c.y = wrap16(h.pastureY + (i * 29) % (h.floorY - h.pastureY - 8));
        c.z = depthLane(h, c.y);
        c.dir = i % 2 == 0 ? Dir::Left : Dir::Right;
        c.timer = 40;
        ++i;
    }
    for (int j = 0; j < SaucerCount; ++j) {
        Saucer& s = w.saucers[static_cast<size_t>(j)];
        s.state = j < 2 ? SaucerState::Beaming : SaucerState::Hunting;
        // Ten saucers span x 414 to 693, while y cycles through 60, 74, 88 and 102.
        s.x = wrap16(viewX + 14 + j * 31);
        s.y = wrap16(60 + (j % 4) * 14);
        s.z = depthLane(h, s.y);
        s.dir = j % 2 == 0 ? Dir::DownLeft : Dir::DownRight;
        s.timer = 30;
    }
    fillForks(w, wrap16(viewX + 20), 14);
}

void setBattle(World& w) {
    startNewGame(w);
    w.guy.level = 6;
    setUpMotherShip(w);
    w.figureCount = 0;
    w.gameState = GameState::BossArrival;
    // The real arrival rules move the boss into place; the cap of 200 ends the loop even if the
    // state never changes.
    for (int frame = 0; frame < 200 && w.gameState == GameState::BossArrival; ++frame) {
        updateArrival(w);
    }
    w.gameState = GameState::BossFight;
    w.figureCount = 70;
    // A zap of three bolts in flight, and the ray carrying the Guy off.
    w.zapCount = 3;
    w.zapTimer = 4;
    w.zapPeriod = 40;
    w.clock = 1;
    // Read after the arrival loop, so the zap starts from where the boss ended up.
    w.zapOrigin = Point32{w.boss.x - 20, w.boss.y + 40};
    for (int i = 0; i < ZapPointCount; ++i) {
        const size_t k = static_cast<size_t>(i);
        w.zapBends[k] = Point32{90 + 40 * i, w.boss.y + 70 + 20 * i};
        w.zapPoints[k] = Point16{wrap16(40 + 60 * i), wrap16(200 + 10 * i)};
    }
    w.boss.state = BossState::CarryingGuy;
    w.guy.status = GuyStatus::CarriedOff;
    w.guy.statusTimer = 60;
    fillForks(w, 10, 12);
}

void setDefeat(World& w) {
    // Reuses the arrived boss, then clears the forks and frees the Guy.
    setBattle(w);
    w.forks = {};
    w.boss.state = BossState::Flying;
    w.guy.status = GuyStatus::Free;
    w.bossHealth = 0;
    w.gameState = GameState::BossDown;
    w.boss.timer = 0;
    // Stops only when beamReach is exactly 23; a value stepping over it would run on to the cap of
    // 100.
    for (int frame = 0; frame < 100 && w.beamReach != 23; ++frame) {
        updateDefeat(w);
    }
    w.boss.timer = 20;  // the bonus is still some frames away
}
