// A game controller on the real program, through sdl12-compat and SDL 2: a virtual controller
// of SDL 2, preloaded into the game, moves its stick and presses every button that the controls'
// tables of docs/PLAYING.md name, in the menus and in play, and the game's recording shows the
// pad buttons they became.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/pad.h"
#include "platform/replay_file.h"
#include "support/real_program.h"

namespace fs = std::filesystem;

namespace {

// SDL 2's game-controller buttons and axes, as sdl12-compat passes them on.
namespace Controller {
constexpr int A = 0, B = 1, X = 2, Y = 3, Back = 4, Start = 6, LeftStick = 7;
constexpr int LeftShoulder = 9, RightShoulder = 10, DpadUp = 11, DpadDown = 12, DpadRight = 14;
constexpr int LeftX = 0, LeftY = 1;
}  // namespace Controller

struct Press {
    int at;       // ms after the game's first poll
    bool axis;    // the left stick pushed to one side, or a button
    int index;    // the button or the axis
    int value;    // the axis pushed to this value
    int holdMs;   // then let go
    uint8_t pad;  // the pad button the game must take it for
    const char* what;
};

constexpr int kFull = 32767;

// Through the two title pictures and the main menu into play, a turn at every control there,
// a pause, the menu again with every way of moving in it, and out through the farewell picture.
const Press kPresses[] = {
    {300, false, Controller::Start, 1, 60, Pad::Start, "Start: the brand picture"},
    {3500, false, Controller::A, 1, 60, Pad::A, "A: the title picture"},
    {4800, true, Controller::LeftY, kFull, 60, Pad::Down, "stick down: CHECK THE NEWS"},
    {5400, false, Controller::Y, 1, 60, Pad::Y, "Y: back up to DEFEND THE HERD"},
    {6000, false, Controller::B, 1, 60, Pad::B, "B: DEFEND THE HERD"},
    {6600, false, Controller::B, 1, 60, Pad::B, "B: GET A NEW HERD"},
    {7200, false, Controller::A, 1, 60, Pad::A, "A: a fork"},
    {7500, false, Controller::X, 1, 300, Pad::X, "X: boost"},
    {8100, true, Controller::LeftX, -kFull, 300, Pad::Left, "stick left: drive"},
    {8700, false, Controller::DpadRight, 1, 60, Pad::Right, "d-pad right: drive"},
    {9000, false, Controller::Y, 1, 60, Pad::Y, "Y: turn"},
    {9300, false, Controller::LeftShoulder, 1, 60, Pad::L, "left shoulder: turn"},
    {9600, false, Controller::RightShoulder, 1, 60, Pad::R, "right shoulder: turn"},
    {9900, false, Controller::LeftStick, 1, 60, Pad::Click, "stick click: turn"},
    {10200, false, Controller::B, 1, 60, Pad::B, "B: scatter"},
    {10500, false, Controller::Back, 1, 60, Pad::Select, "Back: pause to the main menu"},
    {11400, false, Controller::Start, 1, 60, Pad::Start, "Start: the menu stays open"},
    {12000, false, Controller::DpadDown, 1, 60, Pad::Down, "d-pad down"},
    {12600, false, Controller::DpadUp, 1, 60, Pad::Up, "d-pad up"},
    {13200, false, Controller::LeftShoulder, 1, 60, Pad::L, "left shoulder: down"},
    {13800, false, Controller::RightShoulder, 1, 60, Pad::R, "right shoulder: up"},
    {14400, false, Controller::X, 1, 60, Pad::X, "X: leave the game"},
    {15600, false, Controller::A, 1, 60, Pad::A, "A: the farewell picture"},
};

TEST(Gamepad, EveryControlReachesTheRealProgramAsThePadButtonItStandsFor) {
#ifndef SAUCER_VIRTUAL_PAD_LIB
    GTEST_SKIP() << "the virtual controller is preloaded only into the desktop's plain build";
#else
    const ScratchPlace place;
    const fs::path& scratch = place.path();
    ASSERT_FALSE(scratch.empty());
    {
        std::ofstream script(scratch / "pad.script");
        for (const Press& p : kPresses) {
            const char* kind = p.axis ? "axis" : "button";
            script << p.at << ' ' << kind << ' ' << p.index << ' ' << p.value << '\n';
            script << p.at + p.holdMs << ' ' << kind << ' ' << p.index << " 0\n";
        }
    }
    ProgramStart start;
    start.args = {"--record", (scratch / "run.replay").string()};
    start.env = {"LD_PRELOAD=" SAUCER_VIRTUAL_PAD_LIB,
                 "SAUCER_VIRTUAL_PAD=" + (scratch / "pad.script").string()};
    std::optional<int> status;
    {
        RealProgram program(start);
        ASSERT_TRUE(program.started());
        status = program.wait(60000);
    }
    // X in the main menu and a press on the farewell picture are the only way out here.
    ASSERT_TRUE(status) << "the game did not leave: a control did not do what it stands for";
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);

    Replay replay;
    std::string error;
    ASSERT_TRUE(readReplay((scratch / "run.replay").string(), replay, error)) << error;
    std::vector<std::string> pressed;
    for (const ReplayEvent& e : replay.events)
        if (e.pressed) pressed.push_back(std::to_string(e.button));
    std::vector<std::string> expected;
    for (const Press& p : kPresses)
        expected.push_back(std::to_string(p.pad));
    EXPECT_EQ(pressed, expected);
    for (size_t i = 0; i < std::min(pressed.size(), expected.size()); ++i)
        EXPECT_EQ(pressed[i], expected[i]) << kPresses[i].what;
#endif
}

}  // namespace
