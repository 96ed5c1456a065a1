// Frame pacing and the wait for a button.
#include <gtest/gtest.h>

#include "front/wait_button.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/pacing.h"
#include "recording_sound.h"
#include "support/harness.h"

namespace {

TEST(FrameWait, TwoFramesTakeOnePeriodPlusOneFramesWork) {
    Harness h(onFixtureData());
    Game& game = h.game();
    const uint32_t work = 7;
    const uint32_t start = gameTicks();
    std::vector<uint32_t> sleeps;
    for (int frame = 0; frame < 40; ++frame) {
        advanceVirtualTime(work);
        const uint32_t sleep = frameWait(game.pacing, 55);
        sleeps.push_back(sleep);
        gameDelay(sleep);
    }
    // One frame sets the deadline and does not sleep; the next sleeps until it.
    for (size_t i = 0; i < sleeps.size(); ++i) {
        EXPECT_EQ(sleeps[i], i % 2 == 0 ? 0u : 55u - work) << "frame " << i;
    }
    EXPECT_EQ(gameTicks() - start, 20 * (55 + work));
}

TEST(FrameWait, ALongFrameNeverSleeps) {
    Harness h(onFixtureData());
    for (int frame = 0; frame < 5; ++frame) {
        advanceVirtualTime(60);
        EXPECT_EQ(frameWait(h.game().pacing, 55), 0u);
    }
}

TEST(FrameWait, TheMillisecondClockWrappingIsSeamless) {
    Harness h(onFixtureData());
    Game& game = h.game();
    // Frames running across the wrap of the 32-bit clock keep their rhythm.
    useVirtualTime(true, 0xFFFFFFFFu - 300);
    for (int frame = 0; frame < 20; ++frame) {
        advanceVirtualTime(7);
        const uint32_t sleep = frameWait(game.pacing, 55);
        EXPECT_EQ(sleep, frame % 2 == 0 ? 0u : 48u) << "frame " << frame << " at " << gameTicks();
        gameDelay(sleep);
    }
    EXPECT_LT(gameTicks(), 400u) << "the run went past the wrap";

    // A deadline set just before the wrap, then a pause that lasts past it: the deadline is long
    // gone, so the first frame after the pause does not sleep.
    for (const uint32_t pause : {1000u, 60000u, 0x80000000u, 0xFFFFFF00u}) {
        useVirtualTime(true, 0xFFFFFFFFu - 20);
        game.pacing.deadline = 0;  // as a new game starts
        game.pacing.deadlinePeriod = 0;
        ASSERT_EQ(frameWait(game.pacing, 55), 0u);
        advanceVirtualTime(pause);
        EXPECT_EQ(frameWait(game.pacing, 55), 0u) << "after a pause of " << pause << " ms";
        EXPECT_EQ(frameWait(game.pacing, 55), 55u);
    }
}

class WaitButtonTest : public ::testing::Test {
  protected:
    void SetUp() override { h.world().sound = &sound; }

    // Runs waitButton and reports when it returned.
    uint32_t waitAndTime() {
        waitButton(h.world());
        return gameTicks();
    }

    Harness h{onFixtureData()};
    RecordingSound sound;
};

TEST_F(WaitButtonTest, CountedButtonsEndTheWait) {
    for (uint8_t button :
         {Pad::Start, Pad::Select, Pad::L, Pad::R, Pad::A, Pad::B, Pad::Y, Pad::X, Pad::Click}) {
        const uint32_t t = gameTicks();
        h.tap(button, t + 600);
        const uint32_t done = waitAndTime();
        // The press is taken at 600 ms, then half a second passes before the wait returns.
        EXPECT_GE(done, t + 1100) << int(button);
        EXPECT_LE(done, t + 1110) << int(button);
    }
}

TEST_F(WaitButtonTest, SleepsBetweenEmptyPolls) {
    const uint32_t t = gameTicks();
    h.tap(Pad::A, t + 2500);
    const uint64_t polls = pollCount();
    const uint32_t done = waitAndTime();
    // Two seconds of waiting for the press: a poll that did not sleep would come every
    // millisecond of virtual time (2,000 polls); a few milliseconds of sleep leave a few hundred.
    EXPECT_LT(pollCount() - polls, 700u);
    EXPECT_GT(pollCount() - polls, 150u) << "the press is still looked for every few ms";
    EXPECT_LE(done, t + 2500 + 10 + 500) << "the press is taken within 10 ms";
}

TEST_F(WaitButtonTest, StickDirectionsDoNotEndIt) {
    const uint32_t t = gameTicks();
    for (uint8_t button = Pad::Up; button <= Pad::UpRight; ++button)
        h.tap(button, t + 600);
    h.tap(Pad::A, t + 3000);
    EXPECT_GE(waitAndTime(), t + 3500);
}

TEST_F(WaitButtonTest, EventsBeforeTheFirstHalfSecondAreDropped) {
    const uint32_t t = gameTicks();
    h.tap(Pad::A, t + 100);  // taken by the ten dropped polls
    h.tap(Pad::B, t + 2000);
    EXPECT_GE(waitAndTime(), t + 2500);
}

TEST_F(WaitButtonTest, VolumeButtonsChangeTheVolumeAndDoNotEndIt) {
    const uint32_t t = gameTicks();
    h.world().volumeStep = 4;
    h.tap(Pad::VolumeUp, t + 600);
    h.tap(Pad::VolumeDown, t + 700);
    h.tap(Pad::Start, t + 900);
    EXPECT_GE(waitAndTime(), t + 1400);
    EXPECT_EQ(sound.log, "volume 8;play 11/0;volume -8;play 11/0;");
    EXPECT_EQ(h.world().volumeStep, 0);
}

}  // namespace
