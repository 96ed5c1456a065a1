// A save or a top-ten entry that cannot be written is shown on the screen for a moment, in the
// game's own lettering, and the game goes on; a write that works shows nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string>

#include "draw/text.h"
#include "files/topten_table.h"
#include "front/failure_notice.h"
#include "rules/savegame.h"
#include "support/harness.h"
#include "support/new_game.h"

namespace {

// Whether the screen shows `lines` where a notice stands: writing them there again changes
// nothing.
bool showsLines(PictureSet& pictures, std::initializer_list<const char*> lines) {
    SDL_Surface* screen = pictures.screen;
    SDL_Surface* copy = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
    if (copy == nullptr) return false;
    int16_t y = NoticeTextTop;
    for (const char* line : lines) {
        drawText(pictures.font, copy, NoticeTextX, y, line, -1, Style::Message);
        y = static_cast<int16_t>(y + NoticeLineStep);
    }
    bool same = true;
    const auto rowBytes = static_cast<std::size_t>(screen->w * screen->format->BytesPerPixel);
    for (int row = 0; row < screen->h && same; ++row) {
        same = std::memcmp(static_cast<const uint8_t*>(screen->pixels) + row * screen->pitch,
                           static_cast<const uint8_t*>(copy->pixels) + row * copy->pitch,
                           rowBytes) == 0;
    }
    SDL_FreeSurface(copy);
    return same;
}

// When the game, sleeping, first and last showed the lines (0 and 0 when it never did).
struct Seen {
    uint32_t first = 0;
    uint32_t last = 0;
};

void watchFor(Harness& h, std::initializer_list<const char*> lines, Seen& seen) {
    h.watchSleeps([&h, lines, &seen] {
        if (!showsLines(h.game().pictures, lines)) return;
        if (seen.first == 0) seen.first = h.now();
        seen.last = h.now();
    });
}

constexpr std::initializer_list<const char*> kHerdNotSaved{"COULD NOT SAVE", "THE HERD"};
constexpr std::initializer_list<const char*> kTopTenNotWritten{"COULD NOT WRITE", "THE TOP TEN"};

struct SaveCase {
    const char* what;
    bool blocked;  // a directory stands in the file's place, so no write can replace it
};

void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.what;
}

class HerdSave : public ::testing::TestWithParam<SaveCase> {};

TEST_P(HerdSave, IsShownOnTheScreenOnlyWhenItFailsAndTheGameGoesOn) {
    Harness h;
    ASSERT_TRUE(startNewHerd(h)) << h.errors();
    if (GetParam().blocked) std::filesystem::create_directory(SaveGamePath);
    EXPECT_FALSE(showsLines(h.game().pictures, kHerdNotSaved));
    Seen seen;
    watchFor(h, kHerdNotSaved, seen);

    // SAVE THIS HERD from the herd menu.
    h.world().gameState = GameState::HerdMenu;
    h.game().herdCursor = 0;
    h.menuPresses({Pad::Down, Pad::Down, Pad::B});
    ASSERT_TRUE(h.runPasses(1)) << h.errors();
    EXPECT_EQ(h.world().gameState, GameState::HerdMenu);

    const bool said = h.errors().find("Cannot save the herd") != std::string::npos;
    if (GetParam().blocked) {
        EXPECT_TRUE(said) << h.errors();
        ASSERT_NE(seen.first, 0u) << "the failed save was not shown";
        EXPECT_GE(seen.last - seen.first, 1500u) << "the notice was not held for a moment";
    } else {
        EXPECT_FALSE(said) << h.errors();
        EXPECT_EQ(seen.first, 0u) << "a save that worked was shown as failed";
        EXPECT_TRUE(std::filesystem::is_regular_file(SaveGamePath));
    }
    h.watchSleeps({});
}

INSTANTIATE_TEST_SUITE_P(FailureNotice, HerdSave,
                         ::testing::Values(SaveCase{"written", false}, SaveCase{"blocked", true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(FailureNotice, ATopTenThatCannotBeWrittenIsShownAndTheGameGoesOnToTheMainMenu) {
    Harness h;
    std::filesystem::create_directory(TopTenFilePath);
    ASSERT_TRUE(startNewHerd(h)) << h.errors();
    Seen seen;
    watchFor(h, kTopTenNotWritten, seen);

    World& w = h.world();
    w.gameState = GameState::TopTenEntry;
    w.guy.score = 5000;
    h.tap(Pad::A, h.now() + kMenuCycleMs / 2);
    ASSERT_TRUE(h.runPasses(1)) << h.errors();
    h.watchSleeps({});

    EXPECT_NE(h.errors().find("Cannot keep the top ten"), std::string::npos) << h.errors();
    ASSERT_NE(seen.first, 0u) << "the failed entry was not shown";
    EXPECT_GE(seen.last - seen.first, 1500u) << "the notice was not held for a moment";
    EXPECT_EQ(w.gameState, GameState::MainMenu);
    EXPECT_TRUE(std::filesystem::is_directory(TopTenFilePath));
}

}  // namespace
