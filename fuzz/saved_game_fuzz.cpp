// Fuzz target: a saved game of any bytes loaded into a game in progress on the generated game
// data, its values checked in range. One input in 1024 (chosen by its bytes, so a finding always
// repeats) is then played on for a while by the rules and drawn now and then on SDL's dummy
// screen, as the frame of the state it continues in: loading and its bounds get most of the
// executions, and playing and drawing still see loaded values of every kind. The sanitizers catch
// any read or write outside a table or a picture; the checks below catch a loaded value left out
// of its range.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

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

// A new game, with everything a load leaves alone back at its start.
void startNewGameAfresh(World& w) {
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
}

// The same game in progress for every input: a new game after a few frames of play. Those frames
// are played once; every later input starts from them kept as the saved game they make.
void startGameInProgress(World& w) {
    static const std::vector<uint8_t> inProgress = [&] {
        startNewGameAfresh(w);
        playWaveFrames(w, 40);
        return encodeSaveGame(w);
    }();
    startNewGameAfresh(w);
    restoreSaveGame(w, inProgress);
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

// Whether this input is one of the sample that is played and drawn: FNV-1a of its bytes.
bool playedAndDrawn(const uint8_t* data, size_t size) {
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    return hash % 1024 == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Game& game = fuzzGame();
    World& w = game.world;
    startGameInProgress(w);
    restoreSaveGame(w, std::span<const uint8_t>(data, size));
    requireInBounds(w);
    if (!playedAndDrawn(data, size)) return 0;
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
