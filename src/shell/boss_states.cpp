// The three mother-ship frames, each in the order the level needs them.
#include "shell/boss_states.h"

#include "draw/entities.h"
#include "draw/figure.h"
#include "draw/fog_memo.h"
#include "draw/mother_ship.h"
#include "draw/range_view.h"
#include "draw/streaks.h"
#include "rules/battle.h"
#include "rules/forks.h"
#include "rules/guy.h"
#include "rules/sound_port.h"
#include "shell/controls.h"
#include "shell/frame_tail.h"

namespace {

// Must equal the constant of the same name in rules/setup.cpp: finishWave still places saucers at
// level 5 and calls setUpMotherShip at 6, and CONTINUE has to agree.
constexpr int16_t kLastSaucerWave = 5;
constexpr uint16_t kBattleRamp = 2;

// The pad sets volumeStep to 4 or -4 on a press and back to 0 on release, so a held button changes
// the volume once per pass.
void volumeStep(World& w) {
    if (w.volumeStep != 0) changeVolume(w, w.volumeStep);
}

}  // namespace

void arrivalPass(Game& game) {
    World& w = game.world;
    // The clock, the speed and a fire request wait for the battle.
    volumeStep(w);
    pollControls(w);
    updateArrival(w);
    drawRange(game.pictures.screen, game.pictures.sheet, w);
    // Here the fog goes on before the figure; the battle and defeat frames draw it after the
    // figure.
    drawFogOverStillView(game.pictures.screen, game.pictures.sheet, game.pictures.fog);
    drawFigure(game.pictures.screen, game.pictures.sheet, w);
    drawGuy(game.pictures.screen, game.pictures.sheet, w);
    drawMotherShip(game.pictures.screen, game.pictures.ship, game.pictures.sheet, w);
    drawShipLights(game.pictures.screen, w);
    frameTail(game);
}

void drawBattleFrame(Game& game) {
    World& w = game.world;
    drawRange(game.pictures.screen, game.pictures.sheet, w);
    drawFigure(game.pictures.screen, game.pictures.sheet, w);
    drawFogOverStillView(game.pictures.screen, game.pictures.sheet, game.pictures.fog);
    drawGuy(game.pictures.screen, game.pictures.sheet, w);
    drawMotherShip(game.pictures.screen, game.pictures.ship, game.pictures.sheet, w);
    drawShipLights(game.pictures.screen, w);
    drawForks(game.pictures.screen, game.pictures.sheet, w);
}

void battlePass(Game& game) {
    World& w = game.world;
    ++w.clock;
    updateBattle(w);
    rampGuySpeed(w, kBattleRamp);
    // Polling comes after updateBattle, so a new steering command first reaches it on the next
    // pass, while a press of A is served below in this one.
    pollControls(w);
    volumeStep(w);
    // The request is a flag, not a count: two presses read in one poll give one throwFork call.
    if (w.fireRequest) {
        throwFork(w);
        w.fireRequest = 0;
    }
    drawBattleFrame(game);
    frameTail(game);
}

void drawDefeatFrame(Game& game) {
    World& w = game.world;
    drawRange(game.pictures.screen, game.pictures.sheet, w);
    drawFigure(game.pictures.screen, game.pictures.sheet, w);
    drawFogOverStillView(game.pictures.screen, game.pictures.sheet, game.pictures.fog);
    // boss.x counts as the ship's left edge: at x 100 with a frame 80 wide the middle is 140, so a
    // Guy at 139 is drawn and one at 140 is not.
    const int wreckMiddle = w.boss.x + w.sprites.frameWidth(w.boss.sprite) / 2;
    if (wreckMiddle > w.guy.x) drawGuy(game.pictures.screen, game.pictures.sheet, w);
    drawMotherShip(game.pictures.screen, game.pictures.ship, game.pictures.sheet, w);
}

void defeatPass(Game& game) {
    World& w = game.world;
    volumeStep(w);
    pollControls(w);
    updateDefeat(w);
    drawDefeatFrame(game);
    frameTail(game);
}

int16_t continuedPlayState(int16_t level) {
    return level > kLastSaucerWave ? GameState::BossFight : GameState::Play;
}
