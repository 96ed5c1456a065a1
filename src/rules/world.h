// The world state: every record and table that moves in the game, as plain data.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "files/range.h"
#include "files/sprites.h"

class SoundPort;

// Game state numbers. The state is a plain 16-bit value so that a loaded or damaged value
// can be held and checked like any other field.
namespace GameState {
constexpr int16_t Quit = 0;
constexpr int16_t Play = 1;
constexpr int16_t MainMenu = 2;
constexpr int16_t News = 3;
constexpr int16_t BossDown = 4;
constexpr int16_t BossFight = 5;
constexpr int16_t TopTenEntry = 6;
constexpr int16_t Options = 7;
constexpr int16_t BossArrival = 8;
constexpr int16_t HerdMenu = 9;
constexpr int16_t Abducted = 11;
constexpr int16_t BossBeaten = 12;
}  // namespace GameState

// Capacities of the fixed tables.
constexpr int SaucerCount = 10;  // slots in play
constexpr int SaucerSlots = 11;  // the eleventh is stored but never used
constexpr int ForkCount = 20;
constexpr int ZapPointCount = 3;
constexpr int16_t NewHerdSize = 13;

// Facing and keypad direction codes.
namespace Dir {
constexpr int16_t DownLeft = 1;
constexpr int16_t Down = 2;
constexpr int16_t DownRight = 3;
constexpr int16_t Left = 4;
constexpr int16_t Stand = 5;
constexpr int16_t Right = 6;
constexpr int16_t UpLeft = 7;
constexpr int16_t Up = 8;
constexpr int16_t UpRight = 9;
}  // namespace Dir

// Command bits of Guy.steer.
namespace Steer {
constexpr int16_t Right = 1;
constexpr int16_t Left = 2;
constexpr int16_t Up = 4;
constexpr int16_t Down = 8;
}  // namespace Steer

struct Guy {
    int16_t level = 0;
    int16_t status = 0;  // 0 free, 1 being carried off, 5 stunned
    int16_t statusTimer = 0;
    int16_t fill = 0;  // two bytes the stored record carries after statusTimer
    uint32_t score = 0;
    int16_t reserved1 = 0;
    int16_t reserved2 = 0;
    int16_t dir = 0;
    int16_t steer = 0;
    int16_t x = 0;
    int16_t y = 0;
    int16_t z = 0;
    int16_t sprite = 0;
};

namespace GuyStatus {
constexpr int16_t Free = 0;
constexpr int16_t CarriedOff = 1;
constexpr int16_t Stunned = 5;
}  // namespace GuyStatus

// Cows and saucers share one record layout.
struct Mover {
    int16_t x = 0;
    int16_t y = 0;
    int16_t z = 0;
    int16_t sprite = 0;
    int16_t state = 0;
    int16_t dir = 0;
    int16_t frame = 0;
    int16_t reserved = 0;
    int16_t speed = 0;
    int16_t timer = 0;
};
using Cow = Mover;
using Saucer = Mover;

namespace CowState {
constexpr int16_t Taken = 1;
constexpr int16_t InBeam = 2;
constexpr int16_t RunOver = 3;
constexpr int16_t Grazing = 4;
}  // namespace CowState

namespace SaucerState {
constexpr int16_t Idle = 0;
constexpr int16_t Beaming = 2;
constexpr int16_t Hunting = 4;
constexpr int16_t Down = 7;
constexpr int16_t Hit = 9;
}  // namespace SaucerState

struct Fork {
    int16_t x = 0;
    int16_t y = 0;
    int16_t reach = 0;
    int16_t z = 0;
    int16_t state = 0;  // 0 free, 8 flying
    int16_t dir = 0;
};

namespace ForkState {
constexpr int16_t Free = 0;
constexpr int16_t Flying = 8;
}  // namespace ForkState

struct Boss {
    int16_t x = 320;
    int16_t y = 0;
    int16_t z = 0;
    int16_t sprite = 0;
    int16_t state = 0;
    int16_t dir = 0;  // 8 towards larger y, 2 towards smaller y, 5 halted, 1 wrecked
    int16_t reserved1 = 0;
    int16_t reserved2 = 0;
    int16_t speed = 0;
    int16_t timer = 0;
};

namespace BossState {
constexpr int16_t CarryingGuy = 2;
constexpr int16_t Flying = 4;
constexpr int16_t FlyingHit = 9;
constexpr int16_t Wrecked = 10;
}  // namespace BossState

struct Vport {
    int16_t x = 935;
    int16_t y = 0;
    uint16_t w = 320;
    uint16_t h = 240;
};

struct Point16 {
    int16_t x = 0;
    int16_t y = 0;
};

struct Point32 {
    int32_t x = 0;
    int32_t y = 0;
};

// The sound flags, kept as the block of four 16-bit words that the saved game stores.
struct SoundFlags {
    int16_t audioOn = 0;
    int16_t noiseOn = 0;
    int16_t musicOn = 0;
    int16_t unused = 0;
};

struct World {
    // Loaded once at start-up, read-only afterwards.
    Range range;
    SpriteCatalogue sprites;

    Guy guy;
    std::unique_ptr<Cow[]> herd;  // herdSize + 1 records; the last stays zero
    int16_t herdSize = 0;
    std::array<Saucer, SaucerSlots> saucers{};
    std::array<Fork, ForkCount> forks{};
    Boss boss;
    int16_t bossHealth = 0;
    Vport vport;
    uint32_t clock = 0;
    uint16_t guySpeed = 0;
    uint16_t guyBoost = 0;
    int16_t beamReach = 88;
    int16_t zapPeriod = 12;
    int16_t zapCount = 1;
    int16_t zapTimer = 0;
    std::array<Point16, ZapPointCount> zapPoints{};
    Point16 flyaway;

    // Values of the shell and the controls that the rules read or set.
    int16_t gameState = GameState::MainMenu;
    int16_t moving = 0;
    int16_t fireRequest = 0;
    int16_t fireUp = 1;
    int16_t volumeStep = 0;
    SoundFlags soundFlags;

    // Presentation values kept by the drawing between frames.
    int16_t beamFlip = 0;
    int16_t figureCount = 0;
    int16_t lightPhase = 1;
    int16_t wreckPhase = 0;
    Point32 zapOrigin;
    std::array<Point32, ZapPointCount> zapBends{};

    // Where the rules send their sounds; none in a silent world.
    SoundPort* sound = nullptr;

    std::span<Cow> cows() { return {herd.get(), herd ? static_cast<size_t>(herdSize) : 0u}; }
    std::span<const Cow> cows() const {
        return {herd.get(), herd ? static_cast<size_t>(herdSize) : 0u};
    }
    std::span<Saucer> activeSaucers() { return {saucers.data(), SaucerCount}; }
    std::span<const Saucer> activeSaucers() const { return {saucers.data(), SaucerCount}; }
    int16_t lastX() const { return range.header.lastX; }
};
