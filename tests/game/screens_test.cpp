// The message screens: their lines, pictures, sounds and what the loop does after them.
#include <gtest/gtest.h>

#include "recording_sound.h"
#include "shell/message_screens.h"
#include "support/harness.h"

namespace {

using Lines = std::vector<std::string>;

// Every different set of lines a screen shows in the message style from (x, top) down, and every
// full-screen picture (by its colour at the centre), in the order the game shows them.
class ScreenWatch {
  public:
    ScreenWatch(Harness& h, int x, int top) : h_(h), x_(x), top_(top) {
        h.watchPolls([this] { look(); });
    }
    std::vector<Lines> texts;
    std::vector<uint32_t> pictures;

  private:
    void look() {
        Lines lines;
        for (int y = top_; y <= top_ + 80; y += 20) {
            std::string line = readFixtureText(h_.screen(), x_, y, 5, 24);
            line.erase(line.find_last_not_of('_') + 1);
            if (!line.empty()) lines.push_back(line);
        }
        if (!lines.empty() && (texts.empty() || texts.back() != lines)) texts.push_back(lines);
        const uint32_t centre = h_.pixel(160, 120);
        if (centre == kAbducted || centre == kOuthouse || centre == kVictory) {
            if (pictures.empty() || pictures.back() != centre) pictures.push_back(centre);
        }
    }
    Harness& h_;
    int x_, top_;

  public:
    // The fixture's pictures are single colours.
    static constexpr uint32_t kAbducted = 0x460000, kOuthouse = 0x5A0000, kVictory = 0x6E0000;
};

class ScreensTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(h.startUpToMenu()) << h.errors();
        h.world().sound = &sound;
    }
    // Plays a frame of the given wave with every one of its saucers down.
    void endWaveAt(int16_t level) {
        World& w = h.world();
        w.gameState = GameState::Play;
        w.guy.level = level;
        for (int i = 0; i < 2 * level; ++i)
            w.saucers[static_cast<size_t>(i)].state = SaucerState::Down;
        scoreBefore = w.guy.score;
        h.tap(Pad::A, h.now() + 700);
        ASSERT_TRUE(h.runPasses(1));
    }
    // How many cows the wave's end paid for.
    std::string paidCows(int16_t finished) {
        const uint32_t paid = (h.world().guy.score - scoreBefore) / (10000u * finished);
        return std::to_string(paid);
    }

    Harness h{onFixtureData()};
    RecordingSound sound;
    uint32_t scoreBefore = 0;
};

TEST_F(ScreensTest, WaveEndAfterTheFirstWaveAnnouncesTheNext) {
    ScreenWatch watch(h, 58, 50);
    endWaveAt(1);
    ASSERT_EQ(watch.texts.size(), 1u);
    EXPECT_NE(paidCows(1), "0");
    EXPECT_EQ(watch.texts[0],
              (Lines{"UP TO LEVEL 2", "BONUS FOR DEFENDER", "OF " + paidCows(1) + " HEAD X 10000",
                     "4 SAUCER ASSAULT", "NEXT SO MOUNT UP"}));
    EXPECT_EQ(h.world().gameState, GameState::Play);
    EXPECT_EQ(sound.log, "play 11/0;loop 6;");
}

TEST_F(ScreensTest, WaveEndAfterTheFifthWaveAnnouncesTheMotherShip) {
    ScreenWatch watch(h, 58, 50);
    endWaveAt(5);
    ASSERT_EQ(watch.texts.size(), 1u);
    EXPECT_EQ(watch.texts[0],
              (Lines{"UP TO LEVEL 6", "BONUS FOR DEFENDER", "OF " + paidCows(5) + " HEAD X 50000",
                     "MOTHER SHIP ARRIVING", "NEXT SO MOUNT UP"}));
    const World& w = h.world();
    EXPECT_EQ(w.gameState, GameState::BossArrival);
    EXPECT_EQ(w.guy.x, 16);
    EXPECT_EQ(w.guy.y, 84);
    EXPECT_EQ(sound.log, "stop 6;stop 17;play 11/0;loop 17;");
}

TEST_F(ScreensTest, AbductionFadesToBlackThenShowsTwoPictures) {
    ScreenWatch watch(h, 58, 50);
    World& w = h.world();
    w.gameState = GameState::Abducted;
    h.game().herdCursor = 3;
    // The fade takes about 2.1 s; each picture then waits half a second before it takes a press.
    h.tap(Pad::A, h.now() + 3000);
    h.tap(Pad::A, h.now() + 4500);
    ASSERT_TRUE(h.runPasses(1));
    EXPECT_EQ(watch.pictures,
              (std::vector<uint32_t>{ScreenWatch::kAbducted, ScreenWatch::kOuthouse}));
    EXPECT_EQ(sound.log, "stop 6;stop 17;play 1/0;play 4/0;");
    EXPECT_EQ(w.gameState, GameState::TopTenEntry);
    EXPECT_EQ(h.game().herdCursor, 0);
}

TEST_F(ScreensTest, VictoryFlashesWhiteThenShowsTheFinalScore) {
    ScreenWatch watch(h, 80, 54);
    World& w = h.world();
    w.gameState = GameState::BossBeaten;
    w.guy.score = 5001234;
    h.game().herdCursor = 3;
    // The fade to white takes about 3.3 s.
    h.tap(Pad::A, h.now() + 4200);
    h.tap(Pad::A, h.now() + 6000);
    ASSERT_TRUE(h.runPasses(1));
    EXPECT_EQ(watch.pictures, std::vector<uint32_t>{ScreenWatch::kVictory});
    ASSERT_EQ(watch.texts.size(), 1u);
    EXPECT_EQ(watch.texts[0], (Lines{"5000000", "BONUS FOR", "ONE TOUGH", "MOTHER SHIP FORKER",
                                     "FINAL SCORE 5001234"}));
    EXPECT_EQ(sound.log, "stop 17;play 10/0;play 8/1;play 11/0;");
    EXPECT_EQ(w.gameState, GameState::TopTenEntry);
    EXPECT_EQ(h.game().herdCursor, 0);
}

TEST_F(ScreensTest, TopTenMissShowsTheScore) {
    ScreenWatch watch(h, 70, 70);
    h.world().guy.score = 4321;
    h.tap(Pad::A, h.now() + 700);
    ASSERT_TRUE(h.call([&] { showTopTenMiss(h.game()); }, 5000));
    ASSERT_EQ(watch.texts.size(), 1u);
    EXPECT_EQ(watch.texts[0], (Lines{"BUCKED OUT OF", "THE TOP TEN", "SCORE 4321"}));
    EXPECT_EQ(sound.log, "play 11/0;");
}

}  // namespace
