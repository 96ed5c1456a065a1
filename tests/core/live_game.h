// Games played for a while on the fixture world by the real rules, so that saved games hold
// the values a game really holds.
#pragma once

#include <stdexcept>

#include "rules/battle.h"
#include "rules/counts.h"
#include "rules/forks.h"
#include "rules/geometry.h"
#include "rules/guy.h"
#include "rules/random.h"
#include "rules/setup.h"
#include "rules/wave.h"
#include "world_fixture.h"

// Frames of a saucer wave as the frame loop runs them: the Guy zigzags and throws now and then.
inline void playWaveFrames(World& w, int frames) {
    for (int f = 0; f < frames && w.gameState == GameState::Play && w.guy.level <= 5; ++f) {
        ++w.clock;
        w.moving = 1;
        w.guy.steer = (f / 12) % 2 ? (Steer::Left | Steer::Down) : (Steer::Right | Steer::Up);
        rampGuySpeed(w, 3);
        updateWave(w);
        if (f % 4 == 0) throwFork(w);
        if (countSaucers(w) <= 0) finishWave(w);
    }
}

// Frames of the mother-ship battle in the frame loop's order: the battle's rules, the speed
// ramp, a throw now and then, and the zap the ship's drawing starts.
inline void playBattleFrames(World& w, int frames) {
    for (int f = 0; f < frames; ++f) {
        ++w.clock;
        updateBattle(w);
        w.moving = 1;
        w.guy.steer = (f / 9) % 2 ? Steer::Left : (Steer::Right | Steer::Down);
        rampGuySpeed(w, 2);
        if (f % 3 == 0) throwFork(w);
        startZap(w);
    }
}

// A new game on the fixture world, its waves finished up to `level`, then played a little.
// On level 6 the ship arrives first.
inline void playGameToLevel(TestWorld& t, unsigned seed, int16_t level) {
    seedRandom(seed);
    if (!startNewGame(t.w)) throw std::runtime_error("no herd");
    playWaveFrames(t.w, 30);
    while (t.w.guy.level < level)
        finishWave(t.w);
    if (level <= 5) {
        playWaveFrames(t.w, 60);
        return;
    }
    t.w.gameState = GameState::BossArrival;
    while (t.w.gameState == GameState::BossArrival)
        updateArrival(t.w);
    playBattleFrames(t.w, 40);
}
