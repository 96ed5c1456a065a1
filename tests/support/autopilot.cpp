// A scripted player for integration tests.
#include "support/autopilot.h"

#include <algorithm>
#include <cstdlib>

#include "rules/counts.h"
#include "rules/geometry.h"

namespace {

constexpr uint8_t kDirButtons[4] = {Pad::Up, Pad::Down, Pad::Left, Pad::Right};
constexpr int kShipReach = 160;  // a fork's flight on the mother-ship level
// A message screen waits half a second before it takes a press.
constexpr uint32_t kAnswerScreenAfter = 700;

// Signed ring distance from a to b, the short way round.
int ringDelta(int a, int b, int lastX) {
    const int span = lastX + 1;
    int d = (b - a) % span;
    if (d > span / 2) d -= span;
    if (d < -span / 2) d += span;
    return d;
}

}  // namespace

Autopilot::Autopilot(Harness& h) : h_(h) {
    lastDrive_ = h.now();
    h.watchPolls([this] { answerWaitingScreen(); });
}

Autopilot::~Autopilot() {
    h_.watchPolls({});
}

void Autopilot::answerWaitingScreen() {
    // A play frame takes at most 55 ms, so a poll a second after the frame began is inside a
    // screen that waits for a button: one of play, or one at the game's end (the name entry
    // too, where the name is taken as it stands). Menus are left alone.
    const int16_t s = stateAtDrive_;
    const bool inPlay = s == GameState::Play || s == GameState::BossFight ||
                        s == GameState::BossArrival || s == GameState::BossDown;
    const bool gameOver =
        s == GameState::Abducted || s == GameState::BossBeaten || s == GameState::TopTenEntry;
    if (!(inPlay || gameOver) || h_.now() - lastDrive_ < 1000) return;
    // The name entry takes A as its confirmation, the other screens any button.
    h_.tap(s == GameState::TopTenEntry ? Pad::A : Pad::Start, h_.now() + 1);
    lastDrive_ = h_.now();
}

void Autopilot::drive() {
    const int16_t state = h_.world().gameState;
    lastDrive_ = h_.now();
    stateAtDrive_ = state;
    if (state == GameState::Play) {
        driveWave();
    } else if (state == GameState::BossFight) {
        driveBattle();
    } else if (state == GameState::BossArrival || state == GameState::BossDown) {
        holdDirections(false, false, false, false);
    } else if (state == GameState::Abducted || state == GameState::BossBeaten) {
        // The end of a game shows pictures that wait for a press each.
        for (uint32_t t = 1000; t <= 20000; t += 1000)
            h_.tap(Pad::Start, h_.now() + t);
    }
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
        // The last saucer of a wave: its hit ends the frame in the wave-end screen.
        if (countSaucers(w) <= 1) h_.tap(Pad::Start, h_.now() + kAnswerScreenAfter);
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

void Autopilot::driveBattle() {
    if (h_.world().guy.status != GuyStatus::Free) {
        holdDirections(false, false, false, false);  // stunned or caught: the truck cannot move
        return;
    }
    if (shipPlan_ == ShipPlan::GetCaught) {
        driveIntoRay();
    } else {
        fightShip();
    }
}

void Autopilot::steerTowards(int x, int y) {
    const World& w = h_.world();
    const int slack = std::max<int>(w.guySpeed, 2) / 2;
    const Guy& g = w.guy;
    holdDirections(g.y - y > slack, y - g.y > slack, g.x - x > slack, x - g.x > slack);
}

void Autopilot::fightShip() {
    const World& w = h_.world();
    const Guy& g = w.guy;
    const Boss& b = w.boss;
    const Box16& hb = w.sprites.at(b.sprite).box;
    face(Dir::Right);

    // The rule update of the coming frame moves the ship and the Guy before the throw.
    const int shipY = b.state == BossState::CarryingGuy ? b.y
                      : b.dir == 8                      ? b.y + b.speed
                                                        : b.y - b.speed;
    const int step = w.guySpeed + w.guyBoost;
    int nextX = g.x;
    int nextY = g.y;
    if (g.steer & Steer::Right) {
        nextX += step;
    } else if (g.steer & Steer::Left) {
        nextX -= step;
    }
    if (g.steer & Steer::Up) {
        nextY -= step;
    } else if (g.steer & Steer::Down) {
        nextY += step;
    }
    const int truckH = w.sprites.frameHeight(g.z + 7);
    const int boxTop = shipY + hb.y;
    const int boxBottom = boxTop + hb.h;
    const int forkY = nextY - truckH / 2 - 2;
    if (nextX + kShipReach > b.x + hb.x && boxTop < forkY && forkY < boxBottom) fire();

    // Line the fork up with the middle of the box from well left of the ray. When the box is
    // above the Guy's reach, wait on the floor, below where the ship's bolts strike.
    const RangeSegment& seg = w.range.segmentAt(g.x);
    const int highest = seg.y + w.sprites.frameHeight(seg.surface) / 2;
    const int lowest = w.range.header.floorY - 16;
    int wantY = (boxTop + boxBottom) / 2 + truckH / 2 + 2;
    if (wantY < highest) wantY = lowest;
    const int wantX = std::clamp(b.x + hb.x - 100, 24, b.x - 24);
    steerTowards(wantX, wantY);
}

void Autopilot::driveIntoRay() {
    const World& w = h_.world();
    const Boss& b = w.boss;
    const Rect16& ship = w.sprites.firstFrame(b.sprite);
    steerTowards(std::min(300, b.x + ship.w / 2 + 10), b.y + ship.h + ship.h / 4);
}
