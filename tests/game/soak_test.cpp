// The scripted player plays whole games one after another on different seeds, in one process,
// through the menus: the heap must not grow from game to game. ctest plays a few games;
// scripts/soak.sh plays fifty under the sanitizers (SAUCER_SOAK_GAMES sets the number).
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/events.h"
#include "rules/random.h"
#include "support/autopilot.h"
#include "support/harness.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SAUCER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SAUCER_ASAN 1
#endif
#ifdef SAUCER_ASAN
// Exported by the AddressSanitizer runtime; GCC ships no header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes held on the heap right now (under AddressSanitizer, its own count).
size_t heapInUse() {
#ifdef SAUCER_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

int gamesToPlay() {
    const char* n = std::getenv("SAUCER_SOAK_GAMES");
    return n ? std::max(2, std::atoi(n)) : 3;
}

bool gameOver(int16_t state) {
    return state == GameState::TopTenEntry || state == GameState::MainMenu;
}

// One game from the main menu: "DEFEND THE HERD", "GET A NEW HERD", then the scripted player
// until the game ends (won, lost to abduction, or the herd lost). Returns the end state.
int16_t playOneGame(Harness& h, Autopilot::ShipPlan plan) {
    h.menuPresses({Pad::B});
    if (!h.runPasses(1)) return GameState::Quit;
    h.menuPresses({Pad::B});
    if (!h.runPasses(1)) return GameState::Quit;
    Autopilot pilot(h);
    pilot.setShipPlan(plan);
    h.runUntil([&] { return gameOver(h.world().gameState); }, 60 * 60 * 1000,
               [&] { pilot.drive(); });
    return h.world().gameState;
}

// Leaves the end of a game for the main menu again, and drops the game's scripted presses, so
// that what is measured is the game's heap and not the script's.
void backToTheMainMenu(Harness& h) {
    h.world().gameState = GameState::MainMenu;
    h.game().herdCursor = 0;
    clearScript();
}

TEST(Soak, WholeGamesOneAfterAnotherDoNotGrowTheHeap) {
    const int games = gamesToPlay();
    Harness h;
    ASSERT_TRUE(h.startUpToMenu()) << h.errors();
    std::vector<size_t> heapAfter;
    int won = 0;
    int abducted = 0;
    for (int game = 0; game < games; ++game) {
        // Each game on a seed of its own; every third one the player drives into the ray.
        seedRandom(1000u + static_cast<unsigned>(game));
        const auto plan =
            game % 3 == 2 ? Autopilot::ShipPlan::GetCaught : Autopilot::ShipPlan::Fight;
        const int16_t end = playOneGame(h, plan);
        ASSERT_TRUE(gameOver(end)) << "game " << game << " stopped in state " << end << "\n"
                                   << h.errors();
        won += h.world().guy.level == 6 && h.world().bossHealth <= 0;
        abducted += h.world().guy.status == GuyStatus::CarriedOff;
        backToTheMainMenu(h);
        heapAfter.push_back(heapInUse());
    }
    EXPECT_EQ(h.errors().find("BlitSurface"), std::string::npos) << h.errors();
    // The first game warms the libraries' caches up; from then on the heap stays put.
    constexpr size_t kSlack = 64 * 1024;
    for (size_t i = 1; i < heapAfter.size(); ++i)
        EXPECT_LE(heapAfter[i], heapAfter[0] + kSlack) << "after game " << i;
    EXPECT_GT(won, 0) << "the scripted player should win some of the games";
    std::printf("soak: %d games, %d won, %d lost to abduction; heap after each game:", games, won,
                abducted);
    for (size_t bytes : heapAfter)
        std::printf(" %zu", bytes);
    std::printf("\n");
}

}  // namespace
