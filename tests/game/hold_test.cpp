// The player going away (the window losing the input focus, hidden or shrunk to an icon) holds
// the game where it stands, silent, until a key, a click or a button brings them back; that press
// reaches nothing, and nothing reaches the rules as a button.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/events.h"
#include "platform/held_picture.h"
#include "platform/hold.h"
#include "recording_sound.h"
#include "rules/digest.h"
#include "support/harness.h"
#include "support/new_game.h"

namespace {

// What the game looked like as the hold began and as it ended.
struct HoldSeen {
    // Counts rather than flags, so a test can tell one hold from two and a hold that never ended
    // from one that did.
    int begun = 0;
    int ended = 0;
    uint64_t digestAtBegin = 0;
    uint64_t digestAtEnd = 0;
    uint32_t begunAt = 0;
    uint32_t endedAt = 0;
    // Sampled while the hold lasts, because the sound plays again by the time a test regains
    // control.
    SDL_audiostatus soundInHold = SDL_AUDIO_STOPPED;
    std::string titleInHold;
};
// watchHold is a plain function given nothing but the flag, so the world it reads and the results
// it leaves are file globals.
HoldSeen gSeen;
const World* gWorld = nullptr;

// Runs at both edges of a hold and takes the world's digest at each. Equal digests mean that
// nothing covered by the digest changed in between.
void watchHold(bool held) {
    const uint64_t digest = worldDigest(*gWorld);
    if (held) {
        ++gSeen.begun;
        gSeen.digestAtBegin = digest;
        gSeen.begunAt = gameTicks();
        gSeen.soundInHold = SDL_GetAudioStatus();
        // SDL hands back a pointer to its own string, or null when no title is set. The title is
        // therefore copied, with null stored as empty.
        char* title = nullptr;
        SDL_WM_GetCaption(&title, nullptr);
        gSeen.titleInHold = title != nullptr ? title : "";
    } else {
        ++gSeen.ended;
        gSeen.digestAtEnd = digest;
        gSeen.endedAt = gameTicks();
    }
}

// A harness in play with the hold watched.
class HoldTest : public ::testing::Test {
  protected:
    // The globals outlive each test, so the last test's results are cleared first. gWorld must be
    // set before the observer goes in, since watchHold dereferences it unchecked.
    void SetUp() override {
        gSeen = HoldSeen{};
        ASSERT_TRUE(startNewHerd(h)) << h.errors();
        ASSERT_TRUE(h.runPasses(20));
        h.world().sound = &sound;
        gWorld = &h.world();
        setHoldObserver(watchHold);
    }
    // The harness dies with the fixture, which would leave the observer reading a world that is
    // gone.
    void TearDown() override { setHoldObserver(nullptr); }

    bool anyForkFlying() {
        for (const Fork& f : h.world().forks)
            if (f.state == ForkState::Flying) return true;
        return false;
    }

    Harness h{onFixtureData()};
    RecordingSound sound;
};

// The cases share one harness, so each must leave the game in play with its sound running for the
// next to start from.
TEST_F(HoldTest, TheGameWaitsWhereItStandsUntilAKeyAndTheKeyReachesNothing) {
    struct Case {
        const char* name;
        uint8_t state;  // what the window lost
    } cases[] = {
        {"input focus lost", SDL_APPINPUTFOCUS},
        {"input and mouse focus lost", SDL_APPINPUTFOCUS | SDL_APPMOUSEFOCUS},
        {"shrunk to an icon", SDL_APPACTIVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gSeen = HoldSeen{};
        sound.log.clear();
        ASSERT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING);
        const uint32_t away = h.now() + 10;
        h.windowFocus(false, c.state, away);
        // The focus returns at 3000 but the key comes at 5000. A hold that ended on focus alone
        // would fail the check on endedAt.
        h.windowFocus(true, c.state, away + 3000);
        // Space throws a fork in play; here it only brings the player back.
        h.key(SDLK_SPACE, true, away + 5000);
        h.key(SDLK_SPACE, false, away + 5100);
        // Waits beyond the release at 5100 and then runs three more passes, giving a leaked press
        // time to show as a fork or a sound.
        ASSERT_TRUE(h.runUntil([&] { return gSeen.ended == 1 && h.now() > away + 5200; }, 8000));
        ASSERT_TRUE(h.runPasses(3));

        EXPECT_EQ(gSeen.begun, 1);
        EXPECT_LT(gSeen.begunAt, away + 100) << "held at once";
        EXPECT_GE(gSeen.endedAt, away + 5000) << "held until the key";
        EXPECT_EQ(gSeen.digestAtEnd, gSeen.digestAtBegin) << "the world moved while held";
        EXPECT_EQ(gSeen.soundInHold, SDL_AUDIO_PAUSED);
        EXPECT_NE(gSeen.titleInHold.find("paused"), std::string::npos) << gSeen.titleInHold;
        EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING) << "the sound goes on afterwards";
        EXPECT_EQ(h.world().gameState, GameState::Play) << "no pause into the menus";
        EXPECT_FALSE(anyForkFlying()) << "the key that came back threw a fork";
        EXPECT_EQ(sound.log.find("play 5/"), std::string::npos) << sound.log;
    }
}

TEST_F(HoldTest, TheMouseLeavingOrTheFocusComingBackHoldsNothing) {
    // The two halves of the rule: losing mouse focus alone is no absence, and gaining input focus
    // is no loss.
    const uint32_t at = h.now() + 10;
    h.windowFocus(false, SDL_APPMOUSEFOCUS, at);
    h.windowFocus(true, SDL_APPINPUTFOCUS, at + 10);
    ASSERT_TRUE(h.runUntil([&] { return h.now() > at + 500; }, 2000));
    EXPECT_EQ(gSeen.begun, 0);
}

// A key let go while away is let go when play goes on: the truck does not drive on by itself.
TEST_F(HoldTest, KeysLetGoWhileAwayAreLetGoAndAClickBringsThePlayerBack) {
    const uint32_t at = h.now() + 10;
    // Right goes down 200 ms before the focus is lost and comes up 100 ms into the hold, so play
    // itself never sees the release happen.
    h.key(SDLK_RIGHT, true, at);
    h.windowFocus(false, SDL_APPINPUTFOCUS, at + 200);
    h.key(SDLK_RIGHT, false, at + 300);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.state = SDL_PRESSED;
    scriptDeviceEvent(at + 2000, click);
    ASSERT_TRUE(h.runUntil([&] { return gSeen.ended == 1; }, 5000));
    ASSERT_TRUE(h.runPasses(2));
    EXPECT_EQ(h.world().guy.steer & Steer::Right, 0);
    EXPECT_EQ(h.world().moving, 0);
}

TEST_F(HoldTest, ClosingTheWindowWhileAwayLeavesTheGame) {
    const uint32_t at = h.now() + 10;
    h.windowFocus(false, SDL_APPINPUTFOCUS, at);
    h.quitEvent(at + 1000);
    // The pass count is only a ceiling: false means the program ended before completing it.
    EXPECT_FALSE(h.runPasses(100));
    EXPECT_TRUE(h.ended());
    EXPECT_EQ(gSeen.begun, 1) << "the window was closed while the game was held";
    EXPECT_EQ(gSeen.ended, 0);
}

TEST(HeldPicture, TheGamesPictureDarkenedUnderAPauseSignAndTheScreenLeftAlone) {
    SDL_Surface* screen =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    SDL_Surface* held =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 200, 80, 16));
    // Copies whole rows by pitch, padding included, so the later memcmp covers every byte of the
    // surface.
    std::string before(static_cast<const char*>(screen->pixels), 240 * screen->pitch);
    drawHeldPicture(screen, held);
    // Packs a pixel as 0xRRGGBB. The three bytes are joined lowest first, so with these masks blue
    // is at p[0] and red at p[2].
    auto at = [&](SDL_Surface* s, int x, int y) {
        Uint8 r = 0, g = 0, b = 0;
        const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 3;
        SDL_GetRGB(static_cast<Uint32>(p[0] | p[1] << 8 | p[2] << 16), s->format, &r, &g, &b);
        return (r << 16) | (g << 8) | b;
    };
    // 200, 80 and 16 times 3/8 give 75, 30 and 6 with no remainder, so rounding cannot matter.
    EXPECT_EQ(at(held, 10, 10), (75 << 16) | (30 << 8) | 6) << "three eighths of each colour";
    // Columns 145 and 174 lie equally far from the middle of the 320 wide picture, one in each
    // bar.
    EXPECT_EQ(at(held, 145, 120), 0xE8E8E8) << "the left bar";
    EXPECT_EQ(at(held, 174, 120), 0xE8E8E8) << "the right bar";
    EXPECT_EQ(at(held, 160, 120), (75 << 16) | (30 << 8) | 6) << "between the bars";
    EXPECT_EQ(std::memcmp(before.data(), screen->pixels, before.size()), 0);
    SDL_FreeSurface(held);
    SDL_FreeSurface(screen);
}

}  // namespace
