// Start-up, in the order the game needs: nothing is drawn or played before its data is loaded.
#include "shell/startup.h"

#include <SDL/SDL.h>
#include "draw/gfx_calls.h"

#include <unistd.h>

#include <ctime>

#include "draw/pictures.h"
#include "files/atomic_file.h"
#include "files/file_lock.h"
#include "files/range_file.h"
#include "files/regular_file.h"
#include "files/sprite_file.h"
#include "front/wait_button.h"
#include "platform/alsa_quiet.h"
#include "platform/clock.h"
#include "platform/diag.h"
#include "platform/exit_path.h"
#include "platform/process.h"
#include "platform/signals.h"
#include "platform/window.h"
#include "platform/wording.h"
#include "rules/random.h"
#include "rules/savegame.h"
#include "rules/setup.h"
#include "rules/sound_port.h"
#include "rules/wave.h"
#include "shell/allocation_failure.h"
#include "shell/picture_check.h"
#include "shell/sheet_pictures.h"

namespace {

constexpr uint32_t kLockWaitMs = 10;

// Without a screen there is no game: say why, and fail if no launcher takes over.
[[noreturn]] void failScreen(const char* why) {
    diag("Cannot open the 320 x 240 screen: %s\n", why);
    exitToLauncher(1);
}

[[noreturn]] void failFile(const FileFault& fault) {
    diag("%s\n", fault.message.c_str());
    endProcess(fault.status);
}

bool startSdl() {
#ifdef SAUCER_HANDHELD
    return SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) == 0;
#else
    // Without sound the desktop game still plays: audio starts on its own, and the sound bank
    // reports a device that cannot be had.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != 0) return false;
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    return true;
#endif
}

// Joystick 0 is the handheld's pad, so there it must open. A desktop may have no gamepad at all,
// which is nothing to report.
void openPad(Game& game) {
#ifndef SAUCER_HANDHELD
    if (SDL_NumJoysticks() == 0) return;
#endif
    game.pad = SDL_JoystickOpen(0);
    if (game.pad == nullptr) diag("Err joystick: %s\n", SDL_GetError());
}

void startUpSteps(Game& game, const StartOptions& options) {
    World& w = game.world;
    setCurrentGame(&game);
    installSignalHandlers();
    installExitActions();
    // Waiting for another copy of the game to let go of the top ten still hears signals.
    setLockWaitHook([] { gameDelay(kLockWaitMs); });

    w.soundFlags.audioOn = 1;
    w.soundFlags.musicOn = 0;
    w.soundFlags.noiseOn = 1;
    seedRandom(options.fixedSeed ? options.seed : static_cast<unsigned>(std::time(nullptr)));

    prepareDesktopVideo();
    if (noDisplayNamed()) failScreen("no display");
    // The game's own line says when it plays on in silence; ALSA's would only repeat it.
    quietAlsa(true);
    if (!startSdl()) {
        diag("Init err: %s.\n", SDL_GetError());
        endProcess(1);
    }
    game.pictures.screen = openGameScreen();
    if (game.pictures.screen == nullptr) failScreen(SDL_GetError());
    openPad(game);
    SDL_ShowCursor(0);

    game.sound.openSound();
    quietAlsa(false);
    w.sound = &game.sound;
    loadFont(game.pictures.font);
    // Data made for a device with no keyboard names the pad, in its pictures and its menus.
    const int marker = openRegularForReading(NoKeyboardMarkerPath);
    setWordingRule(wordingRuleFor(marker >= 0));
    if (marker >= 0) close(marker);
    checkLaterPictures();
    setBrokenPictureAction(enterScoreOnBrokenPicture);
    // A copy of the game killed while it wrote leaves its temporary file; nothing else will.
    for (const char* file : {TopTenFilePath, SaveGamePath}) {
        if (const auto line = removeLeftoverTemporaries(file)) diag("%s\n", line->c_str());
    }
    // Defaults that cannot be written are still shown; the next entry tries the file again.
    for (const std::string& line : loadTopTen(game.scores.topTen))
        diag("%s\n", line.c_str());

    if (auto fault = loadRange(w.range)) failFile(*fault);
    if (auto fault = loadSprites(w.sprites)) failFile(*fault);
    startUpSetup(w);
    w.soundFlags.musicOn = 1;
    w.gameState = GameState::MainMenu;

    showPicture(game.pictures.screen, "bmp/brand.png");
    playSound(w, Sound::Brand, 0);
    waitButton(game.world);

    loadSheetPictures(game.pictures, w);

    showPicture(game.pictures.screen, "bmp/vexlo.png");
    playSound(w, Sound::Click, 0);
    waitButton(game.world);

    updateWave(w);
    if (!makeHerd(w, NewHerdSize)) failHerdAllocation();
    boxColor(game.pictures.screen, 0, 0, 319, 239, 0x000000FF);
    game.herdCursor = 0;
    game.optionCursor = 0;
}

}  // namespace

void startUp(Game& game, const StartOptions& options) {
    endingOnAllocationFailure([&] { startUpSteps(game, options); });
}
