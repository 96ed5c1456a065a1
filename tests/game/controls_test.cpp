// The pad during play: button presses and releases as command values.
#include <gtest/gtest.h>

#include <vector>

#include "platform/events.h"
#include "platform/pad.h"
#include "recording_sound.h"
#include "shell/controls.h"
#include "support/harness.h"

namespace {

// The tests press and release pad buttons on a World through applyPadButton, then compare the
// command values left behind: steering, facing, fire, boost, volume and game state. The steering
// rows and the turn buttons start from a fresh World each time, while the fire, boost, volume and
// pause checks share one and depend on its order. The last test goes a step further out: it queues
// presses through the harness and lets pollControls apply them in one call.
struct Step {
    uint8_t button;
    bool pressed;
};

struct Case {
    const char* name;
    int16_t steerBefore;
    std::vector<Step> steps;
    int16_t steerAfter;
    int16_t movingAfter;
};

// Steering is a set of bits, and the two axes behave differently. An opposite vertical press first
// cancels: from D, one Up gives 0 and a second gives U. An opposite horizontal press switches at
// once. The diagonals are not symmetric: over a held D, UpLeft gives U | L, but UpRight gives only
// R. Releasing a diagonal clears its vertical bit and keeps the horizontal one, yet moving still
// drops to 0, so moving cannot be worked out from steer.
TEST(Controls, StickPressesAndReleases) {
    const int16_t R = Steer::Right, L = Steer::Left, U = Steer::Up, D = Steer::Down;
    const Case cases[] = {
        {"up cancels a held down", D, {{Pad::Up, true}}, 0, 1},
        {"a second up goes up", D, {{Pad::Up, true}, {Pad::Up, true}}, U, 1},
        {"down cancels a held up", U, {{Pad::Down, true}}, 0, 1},
        {"right switches from left at once", L, {{Pad::Right, true}}, R, 1},
        {"left switches from right at once", R | U, {{Pad::Left, true}}, L | U, 1},
        {"up-left over a held down", D, {{Pad::UpLeft, true}}, U | L, 1},
        {"down-left over a held up and right", U | R, {{Pad::DownLeft, true}}, D | L, 1},
        {"up-right over a held down only cancels it", D | L, {{Pad::UpRight, true}}, R, 1},
        {"down-right", 0, {{Pad::DownRight, true}}, R | D, 1},
        {"releasing up-right keeps right", 0, {{Pad::UpRight, true}, {Pad::UpRight, false}}, R, 0},
        {"releasing down-left keeps left",
         0,
         {{Pad::DownLeft, true}, {Pad::DownLeft, false}},
         L,
         0},
        {"releasing left clears left", L | U, {{Pad::Left, false}}, U, 0},
        {"releasing right clears right", R | D, {{Pad::Right, false}}, D, 0},
        {"releasing down clears down", R | D, {{Pad::Down, false}}, R, 0},
    };
    for (const Case& c : cases) {
        // A new World for each row, so neither steer nor moving carries over; moving is not set
        // here and starts from World's own initial value.
        World w;
        w.guy.steer = c.steerBefore;
        for (const Step& s : c.steps)
            applyPadButton(w, s.button, s.pressed);
        EXPECT_EQ(w.guy.steer, c.steerAfter) << c.name;
        EXPECT_EQ(w.moving, c.movingAfter) << c.name;
    }
}

TEST(Controls, TurnButtonsFlipTheFacing) {
    for (uint8_t button : {Pad::L, Pad::R, Pad::Y, Pad::Click}) {
        World w;
        w.guy.dir = Dir::Right;
        applyPadButton(w, button, true);
        EXPECT_EQ(w.guy.dir, Dir::Left);
        applyPadButton(w, button, false);  // releases do nothing
        // This press also checks the release before it: had the release turned the guy too, he
        // would face Right already and this press would leave him facing Left.
        applyPadButton(w, button, true);
        EXPECT_EQ(w.guy.dir, Dir::Right) << "two presses leave the facing unchanged";
    }
    World w;  // facing 0 at program start turns to 4
    applyPadButton(w, Pad::L, true);
    EXPECT_EQ(w.guy.dir, Dir::Left);
}

TEST(Controls, FireBoostVolumeAndPause) {
    World w;
    applyPadButton(w, Pad::A, true);
    EXPECT_EQ(w.fireRequest, 1);
    EXPECT_EQ(w.fireUp, 0);
    w.fireRequest = 0;  // the loop throws and clears the request; holding A does not repeat it
    applyPadButton(w, Pad::A, false);
    EXPECT_EQ(w.fireRequest, 0);
    EXPECT_EQ(w.fireUp, 1);

    applyPadButton(w, Pad::X, true);
    EXPECT_EQ(w.guyBoost, 8);
    applyPadButton(w, Pad::X, false);
    EXPECT_EQ(w.guyBoost, 0);

    applyPadButton(w, Pad::VolumeUp, true);
    EXPECT_EQ(w.volumeStep, 4);
    // VolumeUp has not been released yet, so the later press wins. Releasing VolumeUp then stops
    // the change, although VolumeDown was the last one pressed.
    applyPadButton(w, Pad::VolumeDown, true);
    EXPECT_EQ(w.volumeStep, -4);
    applyPadButton(w, Pad::VolumeUp, false);
    EXPECT_EQ(w.volumeStep, 0);

    w.gameState = GameState::Play;
    applyPadButton(w, Pad::Start, true);
    EXPECT_EQ(w.gameState, GameState::Play);
    applyPadButton(w, Pad::Select, true);
    EXPECT_EQ(w.gameState, GameState::MainMenu);
}

TEST(Controls, ScatterTurnsEveryoneAndWhoops) {
    World w;
    RecordingSound sound;
    w.sound = &sound;
    w.herdSize = 2;
    w.herd.reset(new Cow[3]());
    w.herd[0] = Cow{.state = CowState::Grazing, .timer = 40};
    // The cow in the beam is the exception: its timer stays at 40, while the grazing cow and both
    // hunting saucers end at 1.
    w.herd[1] = Cow{.state = CowState::InBeam, .timer = 40};
    w.saucers[0] = Saucer{.state = SaucerState::Hunting, .timer = 1};
    w.saucers[1] = Saucer{.state = SaucerState::Hunting, .timer = 9};
    applyPadButton(w, Pad::B, true);
    EXPECT_EQ(w.herd[0].timer, 1);
    EXPECT_EQ(w.herd[1].timer, 40);
    EXPECT_EQ(w.saucers[0].timer, 1);
    EXPECT_EQ(w.saucers[1].timer, 1);
    EXPECT_EQ(sound.log, "play 9/0;");
}

TEST(Controls, PollDrainsTheQueueIntoTheCommandValues) {
    Harness h(onFixtureData());
    World& w = h.world();
    h.press(Pad::Right, 0);
    h.press(Pad::L, 0);
    h.press(Pad::L, 0);
    h.press(Pad::Up, 0);
    pollControls(w);
    EXPECT_EQ(w.guy.steer, Steer::Right | Steer::Up);
    EXPECT_EQ(w.guy.dir, Dir::Right) << "two turns in one frame";
    SDL_Event e;
    // A result of 0 means no event is left, so the single pollControls call took all four presses.
    EXPECT_EQ(pollEvent(&e), 0);
}

}  // namespace
