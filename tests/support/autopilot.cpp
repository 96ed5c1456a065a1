// A scripted player for integration tests.
#include "support/autopilot.h"

#include <cstdlib>

#include "rules/geometry.h"

namespace {

constexpr uint8_t kDirButtons[4] = {Pad::Up, Pad::Down, Pad::Left, Pad::Right};

// Signed ring distance from a to b, the short way round.
int ringDelta(int a, int b, int lastX) {
    const int span = lastX + 1;
    int d = (b - a) % span;
    if (d > span / 2) d -= span;
    if (d < -span / 2) d += span;
    return d;
}

}  // namespace

void Autopilot::drive() {
    const int16_t state = h_.world().gameState;
    if (state == GameState::Play) driveWave();
}

void Autopilot::setHeld(int index, bool want, uint8_t button) {
    bool& held = held_[static_cast<size_t>(index)];
    if (held == want) return;
    held = want;
    if (want) {
        h_.press(button, h_.now());
    } else {
        h_.release(button, h_.now());
    }
}

void Autopilot::holdDirections(bool up, bool down, bool left, bool right) {
    const bool want[4] = {up, down, left, right};
    bool released = false;
    for (int i = 0; i < 4; ++i) {
        if (held_[static_cast<size_t>(i)] && !want[i]) {
            setHeld(i, false, kDirButtons[i]);
            released = true;
        }
    }
    for (int i = 0; i < 4; ++i) {
        // A release stops the drive, so directions still held are pressed again.
        if (want[i] && released && held_[static_cast<size_t>(i)]) {
            h_.press(kDirButtons[i], h_.now());
        }
        setHeld(i, want[i], kDirButtons[i]);
    }
}

void Autopilot::fire() {
    h_.tap(Pad::A, h_.now(), 0);
    ++throws_;
}

void Autopilot::face(int16_t dir) {
    if (h_.world().guy.dir != dir) h_.tap(Pad::L, h_.now(), 0);
}

void Autopilot::driveWave() {
    const World& w = h_.world();
    const Guy& g = w.guy;
    const int lastX = w.lastX();

    // The nearest saucer still in the air.
    const Saucer* target = nullptr;
    int targetDx = 0;
    for (const Saucer& s : w.activeSaucers()) {
        if (s.state != SaucerState::Hunting && s.state != SaucerState::Beaming) continue;
        const int dx = ringDelta(g.x, s.x, lastX);
        if (target == nullptr || std::abs(dx) < std::abs(targetDx)) {
            target = &s;
            targetDx = dx;
        }
    }
    if (target == nullptr) {
        holdDirections(false, false, false, false);
        return;
    }

    // The fork flies at the Guy's row minus half the truck's height and two.
    const int truckH = w.sprites.frameHeight(g.z + 7);
    const int forkY = g.y - truckH / 2 - 2;
    const int dy = target->y - forkY;
    const int16_t wantDir = targetDx >= 0 ? Dir::Right : Dir::Left;
    face(wantDir);

    if (std::abs(dy) < 6 && std::abs(targetDx) > 0 && std::abs(targetDx) < 195 &&
        g.dir == wantDir) {
        fire();
    }

    // Keep some distance from the saucer, out from under its ray, and match its row.
    const int step = w.guySpeed + 3;
    const bool up = dy < -step / 2;
    const bool down = dy > step / 2;
    const int distance = std::abs(targetDx);
    const bool closer = distance > 150;
    const bool away = distance < 60;
    const bool left = (closer && targetDx < 0) || (away && targetDx >= 0);
    const bool right = (closer && targetDx >= 0) || (away && targetDx < 0);
    holdDirections(up, down, left, right);
}
