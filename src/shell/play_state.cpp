// One frame of a saucer wave: rules, drawing, the counts that end waves and games.
#include "shell/play_state.h"

#include "draw/entities.h"
#include "draw/range_view.h"
#include "draw/streaks.h"
#include "rules/counts.h"
#include "rules/forks.h"
#include "rules/guy.h"
#include "rules/setup.h"
#include "rules/sound_port.h"
#include "rules/wave.h"
#include "shell/controls.h"
#include "shell/frame_tail.h"
#include "shell/message_screens.h"
#include "shell/score_line.h"

namespace {

// The last saucer of a wave is down: pay the bonus and set up what comes next.
void endWave(Game& game, int16_t cows) {
    World& w = game.world;
    finishWave(w);
    if (w.guy.level == 6) {
        w.figureCount = 0;
        w.gameState = GameState::BossArrival;
        stopSound(w, Sound::WaveMusic);
        stopSound(w, Sound::ShipMusic);
    }
    showWaveEnd(game, cows);
    // The flags decide whether the track sounds; music off with the noise on still plays it.
    loopSound(w, w.guy.level > 5 ? Sound::ShipMusic : Sound::WaveMusic);
}

}  // namespace

void drawWaveFrame(Game& game) {
    World& w = game.world;
    SDL_Surface* screen = game.pictures.screen;
    SDL_Surface* sheet = game.pictures.sheet;
    drawRange(screen, sheet, w);
    drawLostCows(screen, sheet, w);
    drawWrecks(screen, sheet, w);
    drawHerdLayer(screen, sheet, w, 0);
    drawGuy(screen, sheet, w);
    drawHerdLayer(screen, sheet, w, 1);
    drawSaucers(screen, sheet, game.pictures.fog, w);
    drawFog(screen, sheet, game.pictures.fog);
    drawForks(screen, sheet, w);
}

void playPass(Game& game) {
    World& w = game.world;
    ++w.clock;
    rampGuySpeed(w, 3);
    if (w.volumeStep != 0) changeVolume(w, w.volumeStep);
    pollControls(w);
    updateWave(w);
    if (w.fireRequest) {
        throwFork(w);
        w.fireRequest = 0;
    }
    drawWaveFrame(game);

    const int16_t cows = countCows(w);
    const int16_t left = countSaucers(w);
    drawScoreLine(game, cows, left);
    // The score stays, so the herd menu offers to continue.
    if (cows <= 0) {
        showLostHerd(game);
        w.gameState = GameState::MainMenu;
    }
    // Also after a lost herd in the same frame: the wave still ends, with no cow to pay for.
    if (left <= 0) endWave(game, cows);
    frameTail(game);
}
