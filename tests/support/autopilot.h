// A scripted player for integration tests: it reads the world before each frame and presses the
// pad as a player would: pick a saucer, line up with its row, face it and throw.
#pragma once

#include <array>

#include "support/harness.h"

class Autopilot {
  public:
    explicit Autopilot(Harness& h) : h_(h) {}

    // Scripts this frame's presses and releases at the harness's current time.
    void drive();

    int throws() const { return throws_; }

  private:
    void driveWave();
    void holdDirections(bool up, bool down, bool left, bool right);
    void setHeld(int index, bool want, uint8_t button);
    void fire();
    void face(int16_t dir);

    Harness& h_;
    std::array<bool, 4> held_{};  // up, down, left, right
    int throws_ = 0;
};
