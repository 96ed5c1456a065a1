// A scripted player for integration tests: it reads the world before each frame and presses the
// pad as a player would: pick a saucer, line up with its row, face it and throw. Against the
// mother ship it keeps out of the ray, lines the fork up with the ship's hit box and throws; or,
// told to, drives into the ray and lets the ship carry the Guy off.
#pragma once

#include <array>

#include "support/harness.h"

class Autopilot {
  public:
    // The player also answers the screens that wait for a button during play (a lost herd, a
    // wave's end) and at the game's end (the end pictures, the name entry, the miss screen),
    // through the harness's poll watcher.
    explicit Autopilot(Harness& h);
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // Against the mother ship: fight it (the default) or drive into its ray.
    enum class ShipPlan { Fight, GetCaught };
    void setShipPlan(ShipPlan plan) { shipPlan_ = plan; }

    // Scripts this frame's presses and releases at the harness's current time; at the end of a
    // game, the presses that answer its pictures.
    void drive();

    int throws() const { return throws_; }

  private:
    void answerWaitingScreen();
    void driveWave();
    void driveBattle();
    void fightShip();
    void driveIntoRay();
    void steerTowards(int x, int y);
    void holdDirections(bool up, bool down, bool left, bool right);
    void setHeld(int index, bool want, uint8_t button);
    void fire();
    void face(int16_t dir);

    Harness& h_;
    std::array<bool, 4> held_{};  // up, down, left, right
    int throws_ = 0;
    ShipPlan shipPlan_ = ShipPlan::Fight;
    uint32_t lastDrive_ = 0;
    int16_t stateAtDrive_ = GameState::MainMenu;
};
