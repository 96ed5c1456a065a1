// The browser's entry: the game's own, with the page told of every event poll (the browser test
// takes its screenshots there), of the screen the keys act on and the game's state whenever they
// change (the touch pad and the key handling follow them), of the menu on the screen, its
// buttons and its highlight (a tap on a button chooses it), of the game's holds while the player
// is away (the page shows its own "paused" sign and silences the sound), and, every 100 loop
// passes, of the world's digest and the screen's checksum, the same checks the desktop keeps for
// its recorded runs.
#include <emscripten.h>

#include <cinttypes>
#include <cstdio>

#include "platform/events.h"
#include "platform/hold.h"
#include "platform/input_map.h"
#include "platform/shown_menu.h"
#include "shell/entry.h"
#include "shell/game.h"
#include "shell/kept_runs.h"
#include "shell/loop.h"

namespace {

// clang-format off
EM_JS(void, saucer_polled, (double poll), {
    if (Module.saucerPolled) Module.saucerPolled(poll);
});

EM_JS(void, saucer_screen_shown, (int screen), {
    if (Module.saucerScreenShown) Module.saucerScreenShown(screen);
});

EM_JS(void, saucer_state_changed, (int state), {
    if (Module.saucerStateChanged) Module.saucerStateChanged(state);
});

EM_JS(void, saucer_menu_shown, (int left, int top, int width, int height, int spacing, int count,
                                int selected), {
    if (Module.saucerMenuShown) {
        Module.saucerMenuShown({ left: left, top: top, width: width, height: height, spacing: spacing,
                                 count: count, selected: selected });
    }
});

EM_JS(void, saucer_menu_gone, (void), {
    if (Module.saucerMenuShown) Module.saucerMenuShown(null);
});

EM_JS(void, saucer_held, (int held), {
    if (Module.saucerHeld) Module.saucerHeld(held !== 0);
});

EM_JS(void, saucer_digest, (int pass, const char* world, const char* screen), {
    if (Module.saucerDigest) Module.saucerDigest(pass, UTF8ToString(world), UTF8ToString(screen));
});
// clang-format on

int gPasses = 0;
int gShownScreen = -1;
int gShownState = -1;

void tellPoll() {
    const int screen = static_cast<int>(inputScreen());
    if (screen != gShownScreen) {
        gShownScreen = screen;
        saucer_screen_shown(screen);
    }
    saucer_polled(static_cast<double>(pollCount()));
}

void tellMenu(const ShownMenu* menu) {
    if (menu == nullptr) {
        saucer_menu_gone();
        return;
    }
    saucer_menu_shown(menu->left, menu->top, menu->width, menu->height, menu->spacing, menu->count,
                      menu->selected);
}

void tellPass(const Game& game) {
    if (game.world.gameState != gShownState) {
        gShownState = game.world.gameState;
        saucer_state_changed(gShownState);
    }
    if (++gPasses % kCheckEvery != 0) return;
    const PassCheck check = checkPass(game);
    char world[17];
    char screen[17];
    std::snprintf(world, sizeof world, "%016" PRIx64, check.world);
    std::snprintf(screen, sizeof screen, "%016" PRIx64, check.screen);
    saucer_digest(gPasses, world, screen);
}

}  // namespace

// Whether a key (SDL's number) means anything on the screen shown: the page keeps the browser's
// own use of the keys the game leaves alone (F11, Tab outside play).
extern "C" EMSCRIPTEN_KEEPALIVE int saucer_key_used(int key) {
    const KeyBinding b = bindingForKey(static_cast<SDLKey>(key), inputScreen());
    return b.dir != StickDir::None || b.button >= 0 || b.typed != 0 || b.tapButton >= 0;
}

int main(int argc, char** argv) {
    setPollObserver(tellPoll);
    setPassObserver(tellPass);
    setMenuListener(tellMenu);
    setHoldObserver([](bool held) { saucer_held(held ? 1 : 0); });
    return runProgram(argc, argv);
}
