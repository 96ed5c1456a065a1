// Fuzz target: a saved game of any bytes loaded into a game in progress, then played on for a
// while by the rules. The sanitizers catch any read outside a table; the checks below catch a
// loaded value left out of its range.
#include <cstddef>
#include <cstdint>
#include <span>

#include "../tests/core/live_game.h"
#include "rules/savegame.h"

namespace {

void require(bool holds) {
    if (!holds) __builtin_trap();
}

bool within(int v, int lo, int hi) {
    return lo <= v && v <= hi;
}

void requireInBounds(const World& w) {
    const int lastSprite = static_cast<int>(w.sprites.entries.size()) - 1;
    require(within(w.guy.level, 1, 6));
    require(within(w.guy.z, 1, 8) && within(w.guy.sprite, 0, lastSprite));
    require(within(w.boss.z, 0, 7) && within(w.boss.sprite, 0, lastSprite));
    for (const Saucer& s : w.activeSaucers())
        require(within(s.x, 0, w.lastX()) && within(s.z, 1, 8) && within(s.sprite, 0, lastSprite));
    for (const Cow& c : w.cows())
        require(within(c.x, 0, w.lastX()) && within(c.z, 1, 8) && within(c.sprite, 0, lastSprite));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TestWorld t;
    playGameToLevel(t, 1, 2);
    restoreSaveGame(t.w, std::span<const uint8_t>(data, size));
    requireInBounds(t.w);
    for (int frame = 0; frame < 200; ++frame) {
        if (t.w.guy.level == 6) {
            playBattleFrames(t.w, 1);
        } else {
            t.w.gameState = GameState::Play;
            playWaveFrames(t.w, 1);
        }
        requireInBounds(t.w);
    }
    return 0;
}
