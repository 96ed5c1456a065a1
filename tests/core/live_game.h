// Games played for a while on the fixture world by the real rules, so that saved games hold
// the values a game really holds.
#pragma once

#include <stdexcept>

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

// Frames of the mother-ship battle as far as the rules of this level exist here: the Guy
// drives in screen mode and throws at the ship.
inline void playBattleFrames(World& w, int frames) {
    for (int f = 0; f < frames; ++f) {
        ++w.clock;
        w.moving = 1;
        w.guy.steer = (f / 9) % 2 ? Steer::Left : (Steer::Right | Steer::Down);
        rampGuySpeed(w, 2);
        stepGuy(w, GuyMode::Screen);
        advanceForks(w);
        if (f % 3 == 0) throwFork(w);
    }
}

// A new game on the fixture world, its waves finished up to `level`, then played a little.
// On level 6 the ship is put where a battle leaves it.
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
    t.w.gameState = GameState::BossFight;
    t.w.boss = Boss{.x = 180,
                    .y = 96,
                    .z = bossDepth(96),
                    .sprite = static_cast<int16_t>(bossDepth(96) + 159),
                    .state = BossState::Flying,
                    .dir = Dir::Up,
                    .speed = 9,
                    .timer = 41};
    t.w.bossHealth = 160;
    playBattleFrames(t.w, 40);
}
