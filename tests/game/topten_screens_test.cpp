// The top-ten table on the screen, the name entry, the state that offers a finished game's score
// and the news screen, on the fixture data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "files/atomic_file.h"
#include "front/pad_cycle.h"
#include "front/topten_screens.h"
#include "platform/clock.h"
#include "recording_sound.h"
#include "support/harness.h"
#include "support/topten_fixture.h"

namespace {

// The fixture's full-screen pictures are single colours.
constexpr uint32_t kHelpColour = 0x820000;
constexpr uint32_t kFrameColour = 0x960000;
constexpr uint32_t kEntryColour = 0xAA0000;
constexpr uint32_t kNameBoxColour = 0xDEDEDD;

ScoreEntry entry(const char* name, uint32_t score) {
    ScoreEntry e;
    std::strncpy(e.name.data(), name, e.name.size() - 1);
    e.score = score;
    return e;
}

// One press of each button, each press and each release in a 160 ms cycle of its own.
void cyclePresses(Harness& h, const std::vector<uint8_t>& buttons) {
    uint32_t at = h.now() + kMenuCycleMs / 2;
    for (uint8_t button : buttons) {
        h.press(button, at);
        h.release(button, at + kMenuCycleMs);
        at += 2 * kMenuCycleMs;
    }
}

std::string tableRow(Harness& h, int slot) {
    return readFixtureText(h.screen(), TopTenRowX, TopTenRowTop + TopTenRowStep * slot, 4, 24);
}

class TopTenScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(h.startUpToMenu()) << h.errors();
        h.world().sound = &sound;
    }

    // Starts the name entry with this name and cursor, plays the presses (one per 160 ms
    // cycle), then confirms with A. Returns what the entry returned, -1 if it did not.
    int spell(const char* name, int16_t cursor, std::initializer_list<uint8_t> presses) {
        Game& g = h.game();
        setTable(g, TopTen{});
        g.scores.candidate = entry(name, 0);
        g.scores.nameCursor = cursor;
        h.world().guy.score = 5000;
        setCandidateScore(g.scores, g.world);
        std::vector<uint8_t> all(presses);
        all.push_back(Pad::A);
        cyclePresses(h, all);
        int result = -1;
        h.call([&] { result = runTopTenEntry(g.pictures, g.scores, g.world); }, 30000);
        return result;
    }

    std::string candidateName() { return std::string(nameOf(h.game().scores.candidate)); }

    Harness h{onFixtureData()};
    RecordingSound sound;
};

TEST_F(TopTenScreens, TheTableDrawsOnlyFilledSlotsWithTheLastAtRow161) {
    TopTen& table = h.game().scores.topTen;
    table = TopTen{};
    table[0] = entry("LONESTAR", 900000);
    table[1] = entry("BIGSHOT", 1234567890);
    table[9] = entry("LAST", 7);
    ASSERT_TRUE(h.call([&] { showTopTen(h.game().pictures, h.game().scores.topTen); }, 1000));

    EXPECT_EQ(TopTenRowTop + TopTenRowStep * 9, 161);
    EXPECT_EQ(tableRow(h, 0), "LONESTAR          900000");
    // Ten digits take the name's last place: the row keeps its gap and its width.
    EXPECT_EQ(tableRow(h, 1), "BIGSHOT       1234567890");
    EXPECT_EQ(tableRow(h, 9), "LAST                   7");
    for (int slot = 2; slot < 9; ++slot)
        EXPECT_EQ(tableRow(h, slot), std::string(24, '_')) << "slot " << slot;
    EXPECT_EQ(h.pixel(300, 230), kFrameColour);
}

TEST(TopTenRow, NamesAndScoresKeepTheirColumns) {
    EXPECT_EQ(topTenRow(entry("LONESTAR", 900000)), "LONESTAR          900000");
    EXPECT_EQ(topTenRow(entry("ABCDEFGHIJKLMN", 999999999)), "ABCDEFGHIJKLMN 999999999");
    EXPECT_EQ(topTenRow(entry("ABCDEFGHIJKLMN", 4294967295u)), "ABCDEFGHIJKLM 4294967295");
    EXPECT_EQ(topTenRow(entry("", 1000000000)), "              1000000000");
}

TEST_F(TopTenScreens, LettersAndTheCursorStopAtTheirEdges) {
    const struct {
        const char* name;
        int16_t cursor;
        std::initializer_list<uint8_t> presses;
        const char* after;
        int16_t cursorAfter;
    } cases[] = {
        {"Z", 0, {Pad::Up}, " ", 0},
        {" ", 0, {Pad::Up}, "A", 0},
        {"A", 0, {Pad::Down}, " ", 0},
        {" ", 0, {Pad::Down}, "Z", 0},
        {"M", 0, {Pad::Up, Pad::Up, Pad::Down}, "N", 0},
        {"AB", 0, {Pad::Left}, "AB", 0},
        {"ABCDEFGHIJKLMN", 13, {Pad::Right}, "ABCDEFGHIJKLMN", 13},
        // The name grows as the cursor moves past its end; the new place starts as a space.
        {"AB", 1, {Pad::Right}, "AB ", 2},
        {"AB", 1, {Pad::Right, Pad::Up}, "ABA", 2},
        // A move puts a space where the cursor lands; the characters right of it stay.
        {"ABC", 2, {Pad::Left}, "A C", 1},
        {"ABC", 0, {Pad::Right}, "A C", 1},
        // Diagonals and other buttons do nothing.
        {"Q", 0, {Pad::UpLeft, Pad::B, Pad::X, Pad::Start}, "Q", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.name << "\" at " << c.cursor);
        ASSERT_EQ(spell(c.name, c.cursor, c.presses), 1) << h.errors();
        EXPECT_EQ(candidateName(), c.after);
        EXPECT_EQ(h.game().scores.nameCursor, c.cursorAfter);
        // A puts the name in the table and its file.
        EXPECT_EQ(nameOf(h.game().scores.topTen[0]), c.after);
        EXPECT_EQ(h.game().scores.topTen[0].score, 5000u);
    }
}

TEST_F(TopTenScreens, AHeldStickRepeatsEvery160Ms) {
    setTable(h.game(), TopTen{});
    h.game().scores.candidate = entry(" ", 0);
    h.game().scores.nameCursor = 0;
    h.world().guy.score = 5000;
    // Up held through ten cycles: one step for the press and one for each cycle after it.
    const uint32_t t = h.now() + kMenuCycleMs / 2;
    h.press(Pad::Up, t);
    h.release(Pad::Up, t + 10 * kMenuCycleMs - 40);
    h.tap(Pad::A, t + 12 * kMenuCycleMs);
    int result = -1;
    ASSERT_TRUE(h.call(
        [&] { result = runTopTenEntry(h.game().pictures, h.game().scores, h.world()); }, 10000));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(candidateName(), "J");
}

TEST_F(TopTenScreens, QuickTapsOfTheKeyboardAreNeverLost) {
    setTable(h.game(), TopTen{});
    h.game().scores.candidate = entry(" ", 0);
    h.game().scores.nameCursor = 0;
    h.world().guy.score = 5000;
    // Two taps of the up key, each pressed and released within one cycle, then Enter for A.
    uint32_t t = h.now() + 20;
    for (int i = 0; i < 2; ++i, t += kMenuCycleMs) {
        h.key(SDLK_UP, true, t);
        h.key(SDLK_UP, false, t + 30);
    }
    h.tap(Pad::A, t + kMenuCycleMs);
    ASSERT_TRUE(
        h.call([&] { runTopTenEntry(h.game().pictures, h.game().scores, h.world()); }, 10000));
    EXPECT_EQ(candidateName(), "B");
}

TEST_F(TopTenScreens, LThenRAfterItsReleaseDoesNotQuit) {
    const uint32_t t = h.now() + kMenuCycleMs / 2;
    setTable(h.game(), TopTen{});
    h.world().guy.score = 5000;
    h.press(Pad::L, t);
    h.release(Pad::L, t + 2 * kMenuCycleMs);
    h.press(Pad::R, t + 4 * kMenuCycleMs);
    h.release(Pad::R, t + 6 * kMenuCycleMs);
    // L tapped and R pressed within one cycle, L let go first: never held together.
    h.tap(Pad::L, t + 8 * kMenuCycleMs - 20, 10);
    h.tap(Pad::R, t + 8 * kMenuCycleMs, 10);
    h.tap(Pad::A, t + 10 * kMenuCycleMs);
    int result = -1;
    ASSERT_TRUE(h.call(
        [&] { result = runTopTenEntry(h.game().pictures, h.game().scores, h.world()); }, 10000))
        << h.errors();
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(h.ended());
}

TEST(NameEntry, RWhileLIsHeldQuitsThroughTheExitPath) {
    for (bool rFirst : {false, true}) {
        Harness q(onFixtureData());
        ASSERT_TRUE(q.startUpToMenu()) << q.errors();
        setTable(q.game(), TopTen{});
        q.world().guy.score = 5000;
        const uint32_t t = q.now() + kMenuCycleMs / 2;
        // The first held for several cycles (it repeats), then the other pressed.
        q.press(rFirst ? Pad::R : Pad::L, t);
        q.press(rFirst ? Pad::L : Pad::R, t + 3 * kMenuCycleMs);
        q.tap(Pad::A, t + 5 * kMenuCycleMs);
        EXPECT_FALSE(
            q.call([&] { runTopTenEntry(q.game().pictures, q.game().scores, q.world()); }, 10000));
        EXPECT_TRUE(q.ended());
        EXPECT_TRUE(q.reachedLauncher()) << "R first: " << rFirst;
        EXPECT_EQ(q.game().scores.topTen[0].score, 0u) << "nothing was entered";
    }
}

TEST_F(TopTenScreens, TheFirstPassPaintsThePictureAndLaterPassesOnlyTheNameBox) {
    setTable(h.game(), TopTen{});
    h.world().guy.score = 5000;
    setCandidateScore(h.game().scores, h.world());
    SDL_Surface* s = h.screen();
    SDL_Rect all{0, 0, 320, 240};
    SDL_FillRect(s, &all, SDL_MapRGB(s->format, 0, 0, 255));
    int polls = 0;
    uint32_t firstCorner = 0, firstBox = 0;
    h.watchPolls([&] {
        if (++polls != 1) return;
        // Inside the first pass: the whole picture and the empty name box are on the screen.
        firstCorner = h.pixel(5, 5);
        firstBox = h.pixel(255, 115);
        // Marks outside and inside the name box for the later passes to keep or paint over.
        SDL_Rect corner{0, 0, 10, 10};
        SDL_Rect inBox{250, 111, 10, 10};
        SDL_FillRect(s, &corner, SDL_MapRGB(s->format, 0, 255, 0));
        SDL_FillRect(s, &inBox, SDL_MapRGB(s->format, 0, 255, 0));
    });
    h.menuPresses({Pad::Up, Pad::A});
    ASSERT_TRUE(
        h.call([&] { runTopTenEntry(h.game().pictures, h.game().scores, h.world()); }, 10000));
    h.watchPolls({});
    EXPECT_EQ(firstCorner, kEntryColour);
    EXPECT_EQ(firstBox, kNameBoxColour);
    EXPECT_EQ(h.pixel(5, 5), 0x00FF00u) << "later passes leave the picture alone";
    EXPECT_EQ(h.pixel(255, 115), kNameBoxColour) << "and repaint the name box";
    EXPECT_EQ(readFixtureText(s, 72, 113, 3, 1), "A");
    EXPECT_EQ(readFixtureText(s, 162, 113, 3, 10), "      5000");
}

TEST_F(TopTenScreens, TheVolumeButtonsStepByTwoWithAClick) {
    setTable(h.game(), TopTen{});
    h.world().guy.score = 5000;
    h.menuPresses({Pad::VolumeUp, Pad::VolumeDown, Pad::A});
    ASSERT_TRUE(
        h.call([&] { runTopTenEntry(h.game().pictures, h.game().scores, h.world()); }, 10000));
    EXPECT_EQ(sound.log, "volume 2;play 11/0;volume -2;play 11/0;");
}

TEST_F(TopTenScreens, AMissingEntryPictureEndsTheGame) {
    setTable(h.game(), TopTen{});
    h.world().guy.score = 5000;
    ASSERT_EQ(std::remove(NameEntryPicturePath), 0);
    EXPECT_FALSE(
        h.call([&] { runTopTenEntry(h.game().pictures, h.game().scores, h.world()); }, 10000));
    EXPECT_TRUE(h.ended());
    EXPECT_EQ(h.exitStatus(), 255);
    EXPECT_NE(h.errors().find("Error loading bmp/tentry.png: "), std::string::npos) << h.errors();
}

// The TopTenEntry state: the miss screen or the entry, then the main menu with the score cleared.
class TopTenEntryState : public TopTenScreens {
  protected:
    // Runs the state's pass with the score, answering whichever screen it shows with A. With
    // `onEntry`, called at the first poll of the name entry, a second A answers the miss screen
    // that may follow the entry.
    void offer(uint32_t score, const std::function<void()>& onEntry = {}) {
        World& w = h.world();
        w.gameState = GameState::TopTenEntry;
        w.guy.score = score;
        missShown = false;
        entryShown = false;
        h.watchPolls([&] {
            if (readFixtureText(h.screen(), 70, 70, 5, 13) == "BUCKED OUT OF") missShown = true;
            if (!entryShown && h.pixel(5, 5) == kEntryColour) {
                entryShown = true;
                if (onEntry) onEntry();
            }
        });
        h.tap(Pad::A, h.now() + 700);
        if (onEntry) h.tap(Pad::A, h.now() + 2500);
        ASSERT_TRUE(h.runPasses(1)) << h.errors();
        h.watchPolls({});
        EXPECT_EQ(w.gameState, GameState::MainMenu);
        EXPECT_EQ(w.guy.score, 0u);
    }
    bool missShown = false;
    bool entryShown = false;
};

// Another copy of the game that has filled the table with better scores while this one played.
TopTen betterScores() {
    TopTen table;
    for (ScoreEntry& e : table)
        e = entry("OTHER COPY", 9000);
    return table;
}

void writeTableFile(const TopTen& table) {
    const TopTenImage image = encodeTopTen(table);
    ASSERT_EQ(replaceFileAtomically(TopTenFilePath, image), std::nullopt);
}

// The table is read afresh before the name is asked for: a score another copy has pushed out
// meanwhile gets the miss screen at once, not a name entry in vain.
TEST_F(TopTenEntryState, AScorePushedOutBeforeTheEntryIsNotAskedForAName) {
    setTable(h.game(), TopTen{});
    writeTableFile(betterScores());
    ASSERT_NO_FATAL_FAILURE(offer(5000));
    EXPECT_FALSE(entryShown);
    EXPECT_TRUE(missShown);
    EXPECT_EQ(encodeTopTen(h.game().scores.topTen), encodeTopTen(betterScores()));
}

// Pushed out while the name was spelt: the entry ends, and the miss screen says the score did not
// make it; the table is the other copy's.
TEST_F(TopTenEntryState, AScorePushedOutWhileTheNameIsSpeltSaysItDidNotMakeIt) {
    setTable(h.game(), TopTen{});
    ASSERT_NO_FATAL_FAILURE(offer(5000, [] { writeTableFile(betterScores()); }));
    EXPECT_TRUE(entryShown);
    EXPECT_TRUE(missShown);
    EXPECT_EQ(encodeTopTen(h.game().scores.topTen), encodeTopTen(betterScores()));
    std::ifstream file(TopTenFilePath, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
    const TopTenImage expected = encodeTopTen(betterScores());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), expected.begin(), expected.end()));
}

TEST_F(TopTenEntryState, OnlyAScoreAboveThreeAndAboveTheTenthSlotEnters) {
    TopTen& table = h.game().scores.topTen;
    const struct {
        uint32_t tenth;
        uint32_t score;
        bool enters;
    } cases[] = {{0, 3, false}, {0, 4, true}, {500, 500, false}, {500, 501, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << " against " << c.tenth);
        table = TopTen{};
        for (ScoreEntry& e : table)
            e = entry("OLD", c.tenth + 1000);
        table[9] = entry("TENTH", c.tenth);
        setTable(h.game(), table);
        ASSERT_NO_FATAL_FAILURE(offer(c.score));
        EXPECT_EQ(missShown, !c.enters);
        EXPECT_EQ(h.game().scores.candidate.score, c.score);
        const bool inTable = table[9].score == c.score && nameOf(table[9]) != "TENTH";
        EXPECT_EQ(inTable, c.enters);
    }
}

TEST_F(TopTenEntryState, AfterAnEntryThePendingPressesAreDiscarded) {
    setTable(h.game(), TopTen{});
    // The table's file takes a while to write; a press made meanwhile (X: escape in the main
    // menu) must not reach the menu that follows.
    setAtomicWriteHook([&](int fd, const void* data, size_t count) {
        h.tap(Pad::X, h.now() + 50, 20);
        advanceVirtualTime(200);
        return write(fd, data, count);
    });
    ASSERT_NO_FATAL_FAILURE(offer(5000));
    setAtomicWriteHook({});
    EXPECT_FALSE(missShown);
    EXPECT_EQ(h.game().scores.topTen[0].score, 5000u);

    // The main menu's first cycle has nothing to act on; B in its second chooses the herd.
    h.press(Pad::B, h.now() + kMenuCycleMs + kMenuCycleMs / 2);
    ASSERT_TRUE(h.runPasses(1));
    EXPECT_EQ(h.world().gameState, GameState::HerdMenu);
}

TEST_F(TopTenScreens, TheNewsShowsTheHelpPageThenTheTable) {
    World& w = h.world();
    w.gameState = GameState::News;
    std::vector<uint32_t> pages;
    uint32_t tableShownAt = 0;
    std::string firstRow;
    h.watchPolls([&] {
        const uint32_t centre = h.pixel(160, 120);
        if (pages.empty() || pages.back() != centre) pages.push_back(centre);
        if (centre == kFrameColour && tableShownAt == 0) {
            tableShownAt = h.now();
            firstRow = tableRow(h, 0);
        }
    });
    const uint32_t t = h.now();
    // On the help page: a stick direction and the volume buttons do not leave it.
    h.tap(Pad::Up, t + 700);
    h.tap(Pad::Right, t + 800);
    h.tap(Pad::VolumeUp, t + 900);
    h.tap(Pad::B, t + 1200);
    // On the table: the same, then A.
    h.tap(Pad::Down, t + 2500);
    h.tap(Pad::VolumeDown, t + 2600);
    h.tap(Pad::A, t + 2900);
    ASSERT_TRUE(h.runPasses(1)) << h.errors();
    h.watchPolls({});
    EXPECT_EQ(pages, (std::vector<uint32_t>{kHelpColour, kFrameColour}));
    EXPECT_GT(tableShownAt, t + 1200) << "the help page stayed until B";
    EXPECT_EQ(firstRow, "LONESTAR          900000");
    EXPECT_EQ(sound.log, "volume 8;play 11/0;volume -8;play 11/0;");
    EXPECT_EQ(h.pixel(160, 120), 0x000000u) << "the screen is left black for the menu";
    EXPECT_EQ(w.gameState, GameState::MainMenu);
    EXPECT_GT(h.now(), t + 2900) << "the table stayed until A";
}

}  // namespace
