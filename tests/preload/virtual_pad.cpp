// A game controller for the real program that needs no device node: preloaded into the game
// (LD_PRELOAD), it attaches one of SDL 2's virtual joysticks of the game-controller kind before
// sdl12-compat starts its joysticks, then moves its stick and presses its buttons as a script
// says. The script (the file named by SAUCER_VIRTUAL_PAD) holds one step a line,
//   MS button N 0|1      (SDL 2's game-controller button N up or down)
//   MS axis N VALUE      (SDL 2's game-controller axis N, -32768 to 32767)
// each taken at the game's first event poll MS milliseconds or more after its first poll, at most
// one a poll. A virtual controller has a state and no queue of events, so each change must meet
// a poll of its own to be seen, as every press of a real one is. Lines it cannot read end the
// game with a line saying why, so that a test does not pass on a script that did nothing.
#include <SDL/SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// SDL 2's calls, taken from the library sdl12-compat runs on (no SDL 2 headers are needed).
struct Sdl2 {
    int (*initSubSystem)(Uint32) = nullptr;
    int (*attachVirtual)(int type, int axes, int buttons, int hats) = nullptr;
    void* (*joystickOpen)(int) = nullptr;
    int (*setButton)(void*, int, Uint8) = nullptr;
    int (*setAxis)(void*, int, Sint16) = nullptr;
    const char* (*getError)() = nullptr;
};

constexpr Uint32 kSdl2InitJoystick = 0x200;
constexpr Uint32 kSdl2InitGameController = 0x2000;
constexpr int kSdl2GameControllerType = 1;  // SDL_JOYSTICK_TYPE_GAMECONTROLLER
constexpr int kAxes = 6;                    // left x, y, right x, y, the two triggers
constexpr int kButtons = 15;                // A to the d-pad's right, in SDL 2's order

struct Step {
    long at;
    bool axis;
    int index;
    int value;
};

Sdl2 gSdl2;
void* gPad = nullptr;
std::vector<Step> gSteps;
bool gStarted = false;

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "virtual pad: %s\n", why.c_str());
    std::_Exit(99);
}

template <typename F>
void bind(void* library, F& to, const char* name) {
    to = reinterpret_cast<F>(dlsym(library, name));
    if (to == nullptr) fail(std::string("SDL 2 has no ") + name);
}

void readScript() {
    const char* path = std::getenv("SAUCER_VIRTUAL_PAD");
    if (path == nullptr) fail("SAUCER_VIRTUAL_PAD names no script");
    std::ifstream in(path);
    if (!in) fail(std::string("cannot read ") + path);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        std::istringstream words(line);
        Step s{};
        std::string kind;
        if (!(words >> s.at >> kind >> s.index >> s.value) || (kind != "button" && kind != "axis"))
            fail("cannot read the step \"" + line + "\"");
        s.axis = kind == "axis";
        gSteps.push_back(s);
    }
}

// SDL 2's joysticks are started and the controller attached and opened, so that sdl12-compat
// finds it among the joysticks it starts next.
void attachPad() {
    // The dummy video driver's window never has the input focus, and SDL 2 passes a
    // controller's events to a program only while one of its windows has, unless told otherwise.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) fail("no SDL 2 to attach a controller to");
    bind(library, gSdl2.initSubSystem, "SDL_InitSubSystem");
    bind(library, gSdl2.attachVirtual, "SDL_JoystickAttachVirtual");
    bind(library, gSdl2.joystickOpen, "SDL_JoystickOpen");
    bind(library, gSdl2.setButton, "SDL_JoystickSetVirtualButton");
    bind(library, gSdl2.setAxis, "SDL_JoystickSetVirtualAxis");
    bind(library, gSdl2.getError, "SDL_GetError");
    if (gSdl2.initSubSystem(kSdl2InitJoystick | kSdl2InitGameController) != 0)
        fail(std::string("SDL 2's joysticks do not start: ") + gSdl2.getError());
    const int index = gSdl2.attachVirtual(kSdl2GameControllerType, kAxes, kButtons, 0);
    if (index < 0) fail(std::string("cannot attach the controller: ") + gSdl2.getError());
    gPad = gSdl2.joystickOpen(index);
    if (gPad == nullptr) fail(std::string("cannot open the controller: ") + gSdl2.getError());
}

using Clock = std::chrono::steady_clock;
Clock::time_point gStart;
size_t gNext = 0;

// The step that is due, if any, before the poll that will see it.
void takeDueStep() {
    if (gNext == gSteps.size() ||
        Clock::now() < gStart + std::chrono::milliseconds(gSteps[gNext].at))
        return;
    const Step& s = gSteps[gNext++];
    if (s.axis) {
        gSdl2.setAxis(gPad, s.index, static_cast<Sint16>(s.value));
    } else {
        gSdl2.setButton(gPad, s.index, static_cast<Uint8>(s.value));
    }
}

template <typename F>
F next(const char* name) {
    auto f = reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
    if (f == nullptr) fail(std::string("no SDL 1.2 ") + name);
    return f;
}

}  // namespace

extern "C" {

int SDL_Init(Uint32 flags) {
    static const auto real = next<int (*)(Uint32)>("SDL_Init");
    if (gPad == nullptr) {
        readScript();
        attachPad();
    }
    return real(flags);
}

// The script's clock starts at the game's first poll, when the first picture waits for a press.
int SDL_PollEvent(SDL_Event* event) {
    static const auto real = next<int (*)(SDL_Event*)>("SDL_PollEvent");
    if (gPad != nullptr) {
        if (!gStarted) gStart = Clock::now();
        gStarted = true;
        takeDueStep();
    }
    return real(event);
}

}  // extern "C"
