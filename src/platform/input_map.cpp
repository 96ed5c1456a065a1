// The keyboard and gamepad maps of the desktop build.
#include "platform/input_map.h"

#include "platform/pad.h"

KeyBinding bindingForKey(SDLKey key) {
    switch (key) {
        case SDLK_UP:
        case SDLK_KP8:
            return {StickDir::Up, -1};
        case SDLK_DOWN:
        case SDLK_KP2:
            return {StickDir::Down, -1};
        case SDLK_LEFT:
        case SDLK_KP4:
            return {StickDir::Left, -1};
        case SDLK_RIGHT:
        case SDLK_KP6:
            return {StickDir::Right, -1};
        case SDLK_KP7:
            return {StickDir::None, Pad::UpLeft};
        case SDLK_KP9:
            return {StickDir::None, Pad::UpRight};
        case SDLK_KP1:
            return {StickDir::None, Pad::DownLeft};
        case SDLK_KP3:
            return {StickDir::None, Pad::DownRight};
        case SDLK_a:
        case SDLK_SPACE:
            return {StickDir::None, Pad::A};
        case SDLK_b:
            return {StickDir::None, Pad::B};
        case SDLK_x:
        case SDLK_LSHIFT:
        case SDLK_ESCAPE:
            return {StickDir::None, Pad::X};
        case SDLK_y:
            return {StickDir::None, Pad::Y};
        case SDLK_l:
            return {StickDir::None, Pad::L};
        case SDLK_r:
            return {StickDir::None, Pad::R};
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return {StickDir::None, Pad::Start};
        case SDLK_BACKSPACE:
        case SDLK_TAB:
            return {StickDir::None, Pad::Select};
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            return {StickDir::None, Pad::VolumeUp};
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return {StickDir::None, Pad::VolumeDown};
        default:
            return {};
    }
}

KeyBinding bindingForControllerButton(int button) {
    // sdl12-compat numbers a game controller's buttons in SDL2's fixed order.
    switch (button) {
        case 0:  // A (bottom face button)
            return {StickDir::None, Pad::A};
        case 1:  // B
            return {StickDir::None, Pad::B};
        case 2:  // X
            return {StickDir::None, Pad::X};
        case 3:  // Y
            return {StickDir::None, Pad::Y};
        case 4:  // back
            return {StickDir::None, Pad::Select};
        case 6:  // start
            return {StickDir::None, Pad::Start};
        case 7:  // left stick click
            return {StickDir::None, Pad::Click};
        case 9:  // left shoulder
            return {StickDir::None, Pad::L};
        case 10:  // right shoulder
            return {StickDir::None, Pad::R};
        case 11:
            return {StickDir::Up, -1};
        case 12:
            return {StickDir::Down, -1};
        case 13:
            return {StickDir::Left, -1};
        case 14:
            return {StickDir::Right, -1};
        default:
            return {};
    }
}

uint8_t padButtonFor(StickDir dir) {
    switch (dir) {
        case StickDir::Up:
            return Pad::Up;
        case StickDir::Down:
            return Pad::Down;
        case StickDir::Left:
            return Pad::Left;
        case StickDir::Right:
            return Pad::Right;
        case StickDir::None:
            break;
    }
    return Pad::Up;
}
