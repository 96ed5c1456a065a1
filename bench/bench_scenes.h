// The benchmark's game: the real start-up's data on a real 320 x 240 24-bit screen (SDL's dummy
// video driver), and the scenes the frame cases draw, each restorable before every run.
#pragma once

#include <SDL/SDL.h>

#include <array>
#include <vector>

#include "shell/game.h"

// Loads the game data from the generated game directory as start-up does: range, sprites,
// font, the sheet pictures.
void openBenchGame(Game& game, const char* gameDir);

// The moving part of the world: everything a frame's rules and drawing change. Saving and
// restoring it makes every run of a case start from the same frame, without allocating.
struct WorldMoves {
    Guy guy;
    std::vector<Cow> herd;
    std::array<Saucer, SaucerSlots> saucers{};
    std::array<Fork, ForkCount> forks{};
    Boss boss;
    int16_t bossHealth = 0;
    Vport vport;
    uint32_t clock = 0;
    uint16_t guySpeed = 0;
    uint16_t guyBoost = 0;
    int16_t beamReach = 0;
    int16_t zapPeriod = 0;
    int16_t zapCount = 0;
    int16_t zapTimer = 0;
    std::array<Point16, ZapPointCount> zapPoints{};
    Point16 flyaway;
    int16_t gameState = 0;
    int16_t moving = 0;
    int16_t fireRequest = 0;
    int16_t fireUp = 0;
    int16_t beamFlip = 0;
    int16_t figureCount = 0;
    int16_t lightPhase = 0;
    int16_t wreckPhase = 0;
    Point32 zapOrigin;
    std::array<Point32, ZapPointCount> zapBends{};
};
WorldMoves saveMoves(const World& w);
// The herd must have the saved herd's size (it is copied into the table, not reallocated).
void restoreMoves(World& w, const WorldMoves& m);

// The busiest frame of a saucer wave: level 5, all 10 saucers in view (two of them beaming), the
// 13 cows in view facing both ways, 20 forks in flight.
void setBusiestWave(World& w);
// A battle frame: the figure complete, a three-bolt zap, the ray carrying the Guy, 20 forks.
void setBattle(World& w);
// A defeat frame: the wreck down on the ground, burning.
void setDefeat(World& w);
