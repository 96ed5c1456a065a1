// The rules' way out to the speaker: sound numbers go to whatever plays them.
#pragma once

#include <cstdint>

#include "rules/world.h"

class SoundPort {
  public:
    virtual ~SoundPort() = default;
    virtual void play(int16_t n, int16_t repeats) = 0;  // once, then `repeats` more times
    virtual void loop(int16_t n) = 0;                   // until stopped
    virtual void stop(int16_t n) = 0;
    virtual void changeVolume(int step) = 0;
};

// Sound numbers of the game's sound bank.
namespace Sound {
constexpr int16_t Grabbed = 0;
constexpr int16_t CarriedOff = 1;
constexpr int16_t CowBeamed = 3;
constexpr int16_t Dumped = 4;
constexpr int16_t Throw = 5;
constexpr int16_t WaveMusic = 6;
constexpr int16_t SaucerHit = 7;
constexpr int16_t Victory = 8;
constexpr int16_t Scatter = 9;
constexpr int16_t ShipBeaten = 10;
constexpr int16_t Click = 11;
constexpr int16_t Farewell = 12;
constexpr int16_t ShipHit = 13;
constexpr int16_t ShipDown = 14;
constexpr int16_t Brand = 15;
constexpr int16_t Zapped = 16;
constexpr int16_t ShipMusic = 17;
}  // namespace Sound

inline void playSound(World& w, int16_t n, int16_t repeats = 0) {
    if (w.sound) w.sound->play(n, repeats);
}

inline void loopSound(World& w, int16_t n) {
    if (w.sound) w.sound->loop(n);
}

inline void stopSound(World& w, int16_t n) {
    if (w.sound) w.sound->stop(n);
}

inline void changeVolume(World& w, int step) {
    if (w.sound) w.sound->changeVolume(step);
}
