// Fuzz target: a saved game of any bytes loaded into a game in progress on the generated game
// data, then played on for a while by the rules and drawn now and then on SDL's dummy screen,
// as the frame of the state it continues in. The sanitizers catch any read or write outside a
// table or a picture; the checks below catch a loaded value left out of its range.
#include <cstddef>
#include <cstdint>
#include <span>

#include "../tests/core/live_game.h"
#include "fuzz_game.h"
#include "rules/savegame.h"
#include "shell/boss_states.h"
#include "shell/play_state.h"

namespace {

void require(bool holds) {
    if (!holds) __builtin_trap();
}

bool within(int v, int lo, int hi) {
    return lo <= v && v <= hi;
}

// The fields that pick pictures and table entries; every other value plays on as loaded.
void requireInBounds(const World& w) {
    const int lastSprite = static_cast<int>(w.sprites.entries.size()) - 1;
    require(within(w.guy.z, 0, 8) && within(w.guy.sprite, 0, lastSprite));
    require(within(w.boss.z, 0, 7) && within(w.boss.sprite, 0, lastSprite));
    for (const Saucer& s : w.activeSaucers())
        require(within(s.z, 1, 8) && within(s.sprite, 0, lastSprite));
    for (const Cow& c : w.cows())
        require(within(c.z, 1, 8) && within(c.sprite, 0, lastSprite));
}

// The same game in progress for every input: start-up, a new herd and a few frames of play,
// with everything a load leaves alone back at its start.
void startGameInProgress(World& w) {
    seedRandom(1);
    startUpSetup(w);
    require(startNewGame(w));
    static const World start;
    w.guySpeed = start.guySpeed;
    w.guyBoost = start.guyBoost;
    w.moving = start.moving;
    w.fireRequest = start.fireRequest;
    w.zapPeriod = start.zapPeriod;
    w.zapCount = start.zapCount;
    w.zapTimer = start.zapTimer;
    w.figureCount = start.figureCount;
    w.lightPhase = start.lightPhase;
    w.wreckPhase = start.wreckPhase;
    w.gameState = GameState::Play;
    playWaveFrames(w, 40);
}

void drawFrame(Game& game) {
    const World& w = game.world;
    if (w.guy.level <= 5) {
        drawWaveFrame(game);
    } else if (w.gameState == GameState::BossDown) {
        drawDefeatFrame(game);
    } else {
        drawBattleFrame(game);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Game& game = fuzzGame();
    World& w = game.world;
    startGameInProgress(w);
    restoreSaveGame(w, std::span<const uint8_t>(data, size));
    requireInBounds(w);
    drawFrame(game);
    for (int frame = 1; frame <= 200; ++frame) {
        if (w.gameState == GameState::BossDown) {
            updateDefeat(w);
        } else if (w.gameState == GameState::BossBeaten) {
            break;
        } else if (w.guy.level > 5) {
            w.gameState = GameState::BossFight;
            playBattleFrames(w, 1);
        } else {
            w.gameState = GameState::Play;
            playWaveFrames(w, 1);
        }
        requireInBounds(w);
        if (frame % 50 == 0) drawFrame(game);
    }
    return 0;
}
