// The handheld packages' way out: SELECT and START held together for a second, timed from the
// moment both are down, whatever else the pad does meanwhile.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/pad.h"
#include "platform/pad_event.h"
#include "platform/select_start_hold.h"

namespace {

// Feeds time-stamped button events to a fresh SelectStartHold and asks due() on both sides of the
// expected moment. A table drives the first test: its steps are replayed in order, then the row's
// two times are checked, one millisecond apart where both are set. The second test mixes in
// keyboard and typed-key events, then clears the hold with reset(). Times are plain numbers handed
// in by the test, so nothing here waits.
struct Step {
    uint32_t at;
    uint8_t button;
    bool down;
};

struct Case {
    const char* what;
    std::vector<Step> steps;
    uint32_t notYet;  // not due at this time (0: never checked)
    uint32_t due;     // due from this time (0: never due, checked at the last step + 5 s)
};

// The second counts from the later press: 150 + 1000 gives 1150, so 1149 is still too early. In
// the wrap row, 4294967100 + 1000 passes 2^32 and comes out as 804.
const Case kCases[] = {
    {"both held", {{100, Pad::Select, true}, {150, Pad::Start, true}}, 1149, 1150},
    {"START first", {{0, Pad::Start, true}, {400, Pad::Select, true}}, 1399, 1400},
    {"the other buttons do not count or restart the second",
     {{0, Pad::Select, true}, {10, Pad::Start, true}, {500, Pad::A, true}, {600, Pad::A, false}},
     1009,
     1010},
    {"let go before a second: the second starts again at the next press",
     {{0, Pad::Select, true},
      {0, Pad::Start, true},
      {900, Pad::Start, false},
      {1200, Pad::Start, true}},
     2199,
     2200},
    {"SELECT alone", {{0, Pad::Select, true}, {10, Pad::A, true}}, 0, 0},
    {"START alone, pressed twice", {{0, Pad::Start, true}, {0, Pad::Start, true}}, 0, 0},
    {"both let go",
     {{0, Pad::Select, true}, {0, Pad::Start, true}, {700, Pad::Select, false}},
     0,
     0},
    {"across the clock's wrap",
     {{4294967000u, Pad::Select, true}, {4294967100u, Pad::Start, true}},
     803,
     804},
};

TEST(SelectStartHold, LeavesOnlyAfterBothAreHeldTogetherForASecond) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        SelectStartHold hold;
        for (const Step& s : c.steps) {
            hold.see(padButtonEvent(s.button, s.down), s.at);
            // Asked at the step's own time, so no press or release may make the hold due by
            // itself, including the second START press at 1200 that follows a 900 ms hold.
            EXPECT_FALSE(hold.due(s.at));
        }
        const uint32_t last = c.steps.back().at;
        if (c.notYet != 0) {
            EXPECT_FALSE(hold.due(c.notYet));
        }
        if (c.due != 0) {
            EXPECT_TRUE(hold.due(c.due));
            EXPECT_TRUE(hold.due(c.due + 60000)) << "held on, it stays due";
        } else {
            EXPECT_FALSE(hold.due(last + 5000));
        }
    }
}

TEST(SelectStartHold, IgnoresEventsOtherThanThePadsButtons) {
    SelectStartHold hold;
    hold.see(padButtonEvent(Pad::Select, true), 0);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RETURN;
    hold.see(key, 10);
    hold.see(typedKeyEvent(TypedKey::Confirm), 20);
    // SELECT has been down for five seconds by now, so this fails if Return or Confirm had counted
    // as START.
    EXPECT_FALSE(hold.due(5000));
    hold.see(padButtonEvent(Pad::Start, true), 30);
    // START went down at 30, hence 1030; having asked about 5000 earlier must not have changed the
    // hold.
    EXPECT_TRUE(hold.due(1030));
    hold.reset();
    EXPECT_FALSE(hold.due(9000)) << "nothing is held after a reset";
}

}  // namespace
