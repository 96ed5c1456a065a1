// Drawing the menus and reading the pad while one is shown.
#include "front/menu.h"

#include <cstring>

#include "front/pad_cycle.h"
#include "platform/pad.h"
#include "platform/shown_menu.h"
#include "platform/window.h"
#include "platform/wording.h"
#include "rules/geometry.h"
#include "rules/sound_port.h"

namespace {

// Sizes a column of buttons from the longest item, paints it, and turns pad presses into a
// selection. runMenu loops: drawMenu repaints and presents the lot, then one PadCycle read waits
// about 160 ms and yields at most one press to act on. Because each pass redraws, a moved
// selection or a change of input wording shows on the next pass without being tracked. drawMenu
// also reports where the faces stand, and runMenu withdraws that report on return.
constexpr int16_t kGlyphW = 8;  // menus use styles 0 and 1, both 8 pixels wide
constexpr int16_t kItemSpacing = 32;
// A button's face: where it stands from the button's corner, and how tall it is.
constexpr int16_t kFaceDx = 13;
constexpr int16_t kFaceDy = -5;
constexpr int kFaceH = 21;
constexpr SDL_Rect kHelpBand{0, 216, 320, 14};

Uint32 grey(SDL_Surface* surface, Uint8 level) {
    return SDL_MapRGB(surface->format, level, level, level);
}

// Width and height must not be negative: the cast to Uint16 would turn -1 into 65535.
void fill(SDL_Surface* surface, int16_t x, int16_t y, int w, int h, Uint32 colour) {
    SDL_Rect r{x, y, static_cast<Uint16>(w), static_cast<Uint16>(h)};
    SDL_FillRect(surface, &r, colour);
}

// The next selection after an up or a down, wrapping at both ends.
int16_t stepUp(int16_t selection, int16_t count) {
    return selection <= 0 ? wrap16(count - 1) : wrap16(selection - 1);
}
// With three items, 2 steps to 0; a selection already past the end lands on 0 too.
int16_t stepDown(int16_t selection, int16_t count) {
    return selection >= count - 1 ? 0 : wrap16(selection + 1);
}

}  // namespace

void drawButton(Font& font, SDL_Surface* surface, int16_t x, int16_t y, const char* text,
                int16_t selected, int16_t width) {
    const int n = static_cast<int>(std::strlen(text));
    const int faceW = width - kGlyphW;
    // The order of the three fills matters, as each covers part of the one before: the shadow
    // shows 5 pixels to the right of and below the face, and the black inside leaves a one-pixel
    // frame.
    fill(surface, wrap16(x + 18), wrap16(y + 4), faceW, 17, grey(surface, selected ? 128 : 64));
    fill(surface, wrap16(x + kFaceDx), wrap16(y + kFaceDy), faceW, kFaceH,
         grey(surface, selected ? 255 : 192));
    fill(surface, wrap16(x + 14), wrap16(y - 4), faceW - 2, 19, grey(surface, 0));
    const int16_t textX = wrap16(x + kGlyphW + (width - kGlyphW * n) / 2 + 2);
    drawText(font, surface, textX, wrap16(y + 1), text, -1, selected);
}

void drawMenu(Font& font, SDL_Surface* surface, const char* const* items, int16_t selected,
              int16_t count, const MenuHelp& helpLine) {
    int16_t longest = 0;
    for (int16_t i = 0; i < count; ++i) {
        const auto n = static_cast<int16_t>(std::strlen(items[i]));
        if (n > longest) longest = n;
    }
    const int16_t b = wrap16(longest * kGlyphW);
    // The face starts 13 right of x and is b + 17 wide, so this centres it near 160. Eight letters
    // give b 64, x 108 and width 89, with the face over 121 to 201.
    const int16_t x = wrap16(148 - (b + 17) / 2);
    const int16_t firstY = wrap16(120 - 16 * count);
    const int16_t width = wrap16(b + 25);
    int16_t y = firstY;
    for (int16_t i = 0; i < count; ++i) {
        drawButton(font, surface, x, y, items[i], i == selected ? 1 : 0, width);
        y = wrap16(y + kItemSpacing);
    }
    // SDL_FillRect takes a non-const rectangle and may clip it in place, so it gets a copy.
    // Clearing the band removes the previous help line before another wording is drawn.
    SDL_Rect band = kHelpBand;
    SDL_FillRect(surface, &band, grey(surface, 0));
    const char* line = wording() == Wording::Pad ? helpLine.pad : helpLine.keys;
    drawText(font, surface, 32, 219, line, -1, Style::Menu);
    presentScreen(surface);
    // Where the faces stand, for a front end that lets the player tap them.
    tellMenuShown(ShownMenu{wrap16(x + kFaceDx), wrap16(firstY + kFaceDy), wrap16(width - kGlyphW),
                            kFaceH, kItemSpacing, count, selected});
}

int16_t runMenu(World& w, Font& font, SDL_Surface* surface, const char* const* items, int16_t start,
                int16_t count, const MenuHelp& helpLine) {
    int16_t selection = start > count - 1 ? 0 : start;
    // However the menu returns, its buttons are gone from the screen's meaning.
    struct GoneOnReturn {
        ~GoneOnReturn() { tellMenuGone(); }
    } gone;
    PadCycle pad;
    SDL_Event press;
    for (;;) {
        drawMenu(font, surface, items, selection, count, helpLine);
        // A typed key also comes back from read as a press, so the type is checked before jbutton
        // is used.
        if (!pad.read(press) || press.type != SDL_JOYBUTTONDOWN) continue;
        switch (press.jbutton.button) {
            case Pad::Up:
            case Pad::R:
            case Pad::Y:
                selection = stepUp(selection, count);
                break;
            case Pad::Down:
            case Pad::L:
            case Pad::A:
                selection = stepDown(selection, count);
                break;
            case Pad::Select:
            case Pad::B:
            case Pad::Click:
                return selection;
            case Pad::X:
                // With three items, 0 to 2 are choices and 4 is the escape; 3 is not returned
                // here.
                return wrap16(count + 1);
            case Pad::Start:
                w.gameState = GameState::Play;
                break;
            case Pad::VolumeUp:
                changeVolume(w, 4);
                playSound(w, Sound::Click, 0);
                break;
            case Pad::VolumeDown:
                changeVolume(w, -4);
                playSound(w, Sound::Click, 0);
                break;
            default:
                break;
        }
    }
}
