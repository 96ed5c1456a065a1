// The menu states of the frame loop: what each menu offers and what its answer does.
#include "shell/menu_states.h"

#include <cstdio>

#include "draw/range_view.h"
#include "front/failure_notice.h"
#include "front/menu.h"
#include "platform/diag.h"
#include "platform/exit_path.h"
#include "rules/savegame.h"
#include "rules/setup.h"
#include "rules/sound_port.h"
#include "shell/allocation_failure.h"
#include "shell/game.h"
#include "shell/message_screens.h"

namespace {

constexpr const char* kMainItems[] = {"DEFEND THE HERD", "CHECK THE NEWS", "OPTIONS"};
constexpr const char* kHerdItems[] = {"GET A NEW HERD", "LOAD SAVED HERD", "SAVE THIS HERD",
                                      "CONTINUE"};

namespace HerdItem {
constexpr int16_t NewHerd = 0;
constexpr int16_t Load = 1;
constexpr int16_t Save = 2;
constexpr int16_t Continue = 3;
}  // namespace HerdItem

// The herd menu opens on CONTINUE once something has been done in it (beyond the last item
// while CONTINUE is not offered, so the menu then opens on the first).
constexpr int16_t kCursorOnContinue = 3;

// A flag toggles as the game's flags do: 0 becomes 1, anything else 0.
void toggle(int16_t& flag) {
    flag = flag == 0 ? 1 : 0;
}

void stopMusic(World& w) {
    stopSound(w, Sound::WaveMusic);
    stopSound(w, Sound::ShipMusic);
}

// The menus stand over the range and its fog band as play left them.
void drawMenuBackground(Game& game) {
    drawRange(game.pictures.screen, game.pictures.sheet, game.world);
    drawFog(game.pictures.screen, game.pictures.sheet, game.pictures.fog);
}

void startWaveMusicIfWanted(World& w, int16_t track) {
    if (w.soundFlags.musicOn) loopSound(w, track);
}

}  // namespace

void mainMenuPass(Game& game, const MenuHelp& helpLine) {
    World& w = game.world;
    stopMusic(w);
    drawMenuBackground(game);
    PictureSet& p = game.pictures;
    switch (runMenu(w, p.font, p.screen, kMainItems, 0, 3, helpLine)) {
        case 0:
            w.gameState = GameState::HerdMenu;
            break;
        case 1:
            w.gameState = GameState::News;
            break;
        case 2:
            w.gameState = GameState::Options;
            break;
        default:
            w.gameState = GameState::Quit;
            break;
    }
}

void herdMenuPass(Game& game, const MenuHelp& helpLine) {
    World& w = game.world;
    stopMusic(w);
    drawMenuBackground(game);
    // The score marks a game in progress: only then can it be continued.
    const int16_t count = w.guy.score != 0 ? 4 : 3;
    PictureSet& p = game.pictures;
    const int16_t choice =
        runMenu(w, p.font, p.screen, kHerdItems, game.herdCursor, count, helpLine);
    switch (choice) {
        case HerdItem::NewHerd:
            if (!startNewGame(w)) failHerdAllocation();
            w.gameState = GameState::Play;
            startWaveMusicIfWanted(w, Sound::WaveMusic);
            break;
        case HerdItem::Load:
            // A herd that cannot be read loads nothing and says so; the point is added all the
            // same.
            if (auto failure = loadGame(w)) diag("Cannot load the herd: %s\n", failure->c_str());
            ++w.guy.score;
            break;
        case HerdItem::Save:
            // A save that fails leaves the old file as it was; the game says so and goes on.
            if (auto failure = saveGame(w)) {
                diag("Cannot save the herd: %s\n", failure->c_str());
                showFailureNotice(game.pictures, {"COULD NOT SAVE", "THE HERD"});
            }
            ++w.guy.score;
            break;
        case HerdItem::Continue:
            startWaveMusicIfWanted(w, w.guy.level <= 5 ? Sound::WaveMusic : Sound::ShipMusic);
            w.gameState = w.guy.level > 5 ? GameState::BossFight : GameState::Play;
            ++w.guy.score;
            break;
        default:
            w.gameState = GameState::MainMenu;
            return;
    }
    game.herdCursor = kCursorOnContinue;
}

void refillOptionLabels(Game& game) {
    const SoundFlags& f = game.world.soundFlags;
    std::snprintf(game.musicLabel.data(), game.musicLabel.size(), "TURN MUSIC %s",
                  f.musicOn == 0 ? "ON" : "OFF");
    std::snprintf(game.noiseLabel.data(), game.noiseLabel.size(), "TURN NOISE %s",
                  f.noiseOn == 0 ? "ON" : "OFF");
}

void optionsPass(Game& game, const MenuHelp& helpLine) {
    World& w = game.world;
    refillOptionLabels(game);
    drawMenuBackground(game);
    const char* items[] = {game.musicLabel.data(), game.noiseLabel.data()};
    // A flip leaves the state alone, so the menu shows again with the new label; the music
    // itself is started and stopped by the other states.
    PictureSet& p = game.pictures;
    switch (runMenu(w, p.font, p.screen, items, game.optionCursor, 2, helpLine)) {
        case 0:
            game.optionCursor = 0;
            toggle(w.soundFlags.musicOn);
            break;
        case 1:
            game.optionCursor = 1;
            toggle(w.soundFlags.noiseOn);
            break;
        default:
            w.gameState = GameState::MainMenu;
            break;
    }
}

void quitPass(Game& game) {
    showFarewell(game);
    exitToLauncher();
}
