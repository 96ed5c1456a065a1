// The menus: their geometry on the screen and how the pad moves and chooses.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "front/menu.h"
#include "platform/input_map.h"
#include "platform/shown_menu.h"
#include "recording_sound.h"
#include "support/harness.h"
#include "support/new_game.h"

namespace {

const char* const kMainItems[] = {"DEFEND THE HERD", "CHECK THE NEWS", "OPTIONS"};
const char* const kTenItems[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};

class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(h.startUpToMenu()) << h.errors();
        h.world().sound = &sound;
    }

    // The menu on the harness's screen, with the help line of the menus on the desktop.
    int16_t showMenu(const char* const* items, int16_t start, int16_t count) {
        Game& g = h.game();
        return runMenu(g.world, g.pictures.font, g.pictures.screen, items, start, count,
                       menuHelpLine(InputScreen::Menu));
    }

    // Shows the menu with the presses given; -1 when it did not return.
    int run(const char* const* items, int16_t start, int16_t count,
            std::initializer_list<uint8_t> presses) {
        h.menuPresses(presses);
        int chosen = -1;
        h.call([&] { chosen = showMenu(items, start, count); }, 10000);
        return chosen;
    }

    Harness h{onFixtureData()};
    RecordingSound sound;
};

TEST_F(MenuTest, OpensOnTheStartIndexOrOnTheFirstItemPastTheEnd) {
    const struct {
        int16_t start;
        int chosen;
    } cases[] = {{0, 0}, {2, 2}, {3, 0}, {7, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(run(kMainItems, c.start, 3, {Pad::B}), c.chosen) << c.start;
}

TEST_F(MenuTest, MovesWrapAroundAndChoosingButtonsReturnTheSelection) {
    const struct {
        std::initializer_list<uint8_t> presses;
        int16_t start;
        int chosen;
    } cases[] = {
        {{Pad::Up, Pad::B}, 0, 2},
        {{Pad::Y, Pad::Select}, 1, 0},
        {{Pad::R, Pad::R, Pad::Click}, 0, 1},
        {{Pad::Down, Pad::B}, 2, 0},
        {{Pad::A, Pad::B}, 0, 1},
        {{Pad::L, Pad::L, Pad::L, Pad::B}, 2, 2},
        {{Pad::Left, Pad::UpRight, Pad::Right, Pad::B}, 1, 1},
    };
    int i = 0;
    for (const auto& c : cases)
        EXPECT_EQ(run(kMainItems, c.start, 3, c.presses), c.chosen) << "case " << i++;
}

TEST_F(MenuTest, AHeldButtonRepeatsEveryCycle) {
    // Down pressed midway through cycle 0 and released midway through cycle 6: acted on in
    // cycles 0 to 5, then B chooses.
    const uint32_t t = h.now();
    h.press(Pad::Down, t + kMenuCycleMs / 2);
    h.release(Pad::Down, t + 6 * kMenuCycleMs + kMenuCycleMs / 2);
    h.tap(Pad::B, t + 8 * kMenuCycleMs + kMenuCycleMs / 2, kMenuCycleMs);
    int chosen = -1;
    ASSERT_TRUE(h.call([&] { chosen = showMenu(kTenItems, 0, 10); }, 5000));
    EXPECT_EQ(chosen, 6);
}

// A quick tap, pressed and released within one cycle, moves once and does not repeat.
TEST_F(MenuTest, AQuickTapInOneCycleIsTakenOnce) {
    const uint32_t t = h.now();
    h.tap(Pad::Down, t + 40, 60);
    h.tap(Pad::B, t + 2 * kMenuCycleMs + kMenuCycleMs / 2, kMenuCycleMs);
    int chosen = -1;
    ASSERT_TRUE(h.call([&] { chosen = showMenu(kTenItems, 0, 10); }, 5000));
    EXPECT_EQ(chosen, 1);
}

TEST_F(MenuTest, EscapeReturnsCountPlusOne) {
    EXPECT_EQ(run(kMainItems, 1, 3, {Pad::X}), 4);
    EXPECT_EQ(run(kTenItems, 0, 10, {Pad::Down, Pad::X}), 11);
}

TEST_F(MenuTest, StartResumesPlayAndTheMenuStaysOpen) {
    h.world().gameState = GameState::MainMenu;
    EXPECT_EQ(run(kMainItems, 0, 3, {Pad::Start, Pad::Down, Pad::B}), 1);
    EXPECT_EQ(h.world().gameState, GameState::Play);
}

TEST_F(MenuTest, VolumeButtonsStepBy4WithAClick) {
    EXPECT_EQ(run(kMainItems, 0, 3, {Pad::VolumeUp, Pad::VolumeDown, Pad::B}), 0);
    EXPECT_EQ(sound.log, "volume 4;play 11/0;volume -4;play 11/0;");
}

TEST_F(MenuTest, TheMainMenuStandsCentredWithItsHelpLine) {
    // Stop inside the main menu at its first poll, after it has been drawn.
    ASSERT_TRUE(h.runUntilInside([] { return true; }, 1000));
    auto grey = [](uint32_t level) { return level << 16 | level << 8 | level; };
    // Item 0 is selected: face 255 and shadow 128; the others have face 192.
    const struct {
        int x, y;
        uint32_t colour;
    } probes[] = {
        {93, 67, grey(255)},   {229, 67, grey(255)},  {93, 87, grey(255)},  {229, 87, grey(255)},
        {94, 68, grey(0)},     {228, 86, grey(0)},    {230, 80, grey(128)}, {234, 92, grey(128)},
        {93, 99, grey(192)},   {229, 119, grey(192)}, {230, 112, grey(64)}, {93, 131, grey(192)},
        {229, 151, grey(192)}, {0, 216, grey(0)},     {319, 229, grey(0)},
    };
    for (const auto& p : probes)
        EXPECT_EQ(h.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    EXPECT_NE(h.pixel(92, 80), grey(255)) << "the face starts at column 93";
    EXPECT_NE(h.pixel(93, 66), grey(255)) << "the first face starts at row 67";

    // Texts centred on their faces, the selected one in style 1.
    EXPECT_EQ(readFixtureText(h.screen(), 102, 73, 1, 15), "DEFEND THE HERD");
    EXPECT_EQ(readFixtureText(h.screen(), 106, 105, 0, 14), "CHECK THE NEWS");
    EXPECT_EQ(readFixtureText(h.screen(), 134, 137, 0, 7), "OPTIONS");
    // The desktop's help line names its keys (the handheld's names the pad).
    EXPECT_EQ(readFixtureText(h.screen(), 32, 219, 0, 32), "ARROWS MOVE  RETURN OK  ESC BACK");
}

// What the menu told its listener, drawing after drawing: a menu, or its end (nullopt).
std::vector<std::optional<ShownMenu>> gHeard;
void hear(const ShownMenu* menu) {
    gHeard.push_back(menu ? std::optional<ShownMenu>(*menu) : std::nullopt);
}

// A front end that lets the player tap the buttons hears where their faces are and which one is
// lit, as drawn, at every drawing, and that the menu is gone once it has answered.
TEST_F(MenuTest, TellsWhereItsButtonsAreAndWhichIsLitUntilItAnswers) {
    auto grey = [](uint32_t level) { return level << 16 | level << 8 | level; };
    const struct {
        const char* const* items;
        int16_t count, start;
        std::initializer_list<uint8_t> presses;
        ShownMenu faces;  // selected: the last one lit
        std::vector<int16_t> lit;
    } cases[] = {
        {kMainItems, 3, 0, {Pad::Down, Pad::Down, Pad::B}, {93, 67, 137, 21, 32, 3, 2}, {0, 1, 2}},
        {kTenItems, 10, 4, {Pad::Up, Pad::B}, {149, -45, 25, 21, 32, 10, 3}, {4, 3}},
    };
    for (const auto& c : cases) {
        gHeard.clear();
        setMenuListener(hear);
        run(c.items, c.start, c.count, c.presses);
        setMenuListener(nullptr);
        ASSERT_GE(gHeard.size(), 2u);
        EXPECT_FALSE(gHeard.back().has_value()) << "the end of the menu is told";
        std::vector<int16_t> lit;
        for (size_t i = 0; i + 1 < gHeard.size(); ++i) {
            ASSERT_TRUE(gHeard[i].has_value()) << "a menu's end is told only at its end";
            const ShownMenu& m = *gHeard[i];
            EXPECT_EQ(std::vector<int16_t>({m.left, m.top, m.width, m.height, m.spacing, m.count}),
                      std::vector<int16_t>({c.faces.left, c.faces.top, c.faces.width,
                                            c.faces.height, c.faces.spacing, c.faces.count}));
            if (lit.empty() || lit.back() != m.selected) lit.push_back(m.selected);
        }
        EXPECT_EQ(lit, c.lit);
        // The faces told are the faces drawn: each one's corners in its grey, the lit one white.
        const ShownMenu& m = c.faces;
        for (int16_t i = 0; i < m.count; ++i) {
            const int top = m.top + i * m.spacing, bottom = top + m.height - 1;
            if (top < 0 || bottom >= 216) continue;  // off the screen or under the help band
            const uint32_t face = grey(i == m.selected ? 255 : 192);
            EXPECT_EQ(h.pixel(m.left, top), face) << i;
            EXPECT_EQ(h.pixel(m.left + m.width - 1, bottom), face) << i;
            EXPECT_NE(h.pixel(m.left - 1, top), face) << i;
            EXPECT_NE(h.pixel(m.left, top - 1), face) << i;
        }
    }
}

TEST(MenuHelpLine, ThePauseMenuNamesTheKeyThatQuits) {
    Harness h(onFixtureData());
    ASSERT_TRUE(startNewHerd(h)) << h.errors();
    h.world().guy.score = 100;
    h.tap(Pad::Select, h.now() + 10);
    ASSERT_TRUE(h.runUntil([&] { return h.world().gameState == GameState::MainMenu; }, 2000));
    // The next pass shows the main menu of the paused game: stop at its first poll, after it has
    // been drawn. Escape does not leave it, so its help line names X.
    ASSERT_TRUE(h.runUntilInside([] { return true; }, 1000));
    EXPECT_EQ(readFixtureText(h.screen(), 32, 219, 0, 31), "ARROWS MOVE  RETURN OK  X QUITS");
}

}  // namespace
