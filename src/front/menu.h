// The menus: a column of framed buttons over the range, the selected one lit, and a help line
// at the bottom. One operation shows any list of items and waits for the player's choice.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

#include "draw/text.h"
#include "platform/input_map.h"
#include "rules/world.h"

// One item: shadow, face and black inside, then its text centred on the face. selected (0 or 1)
// is also the text style.
void drawButton(Font& font, SDL_Surface* surface, int16_t x, int16_t y, const char* text,
                int16_t selected, int16_t width);

// Every item centred on the screen, the help line in the wording shown now (the keys' or the
// pad's), then the screen is presented.
void drawMenu(Font& font, SDL_Surface* surface, const char* const* items, int16_t selected,
              int16_t count, const MenuHelp& helpLine);

// Shows the items, opening on start (on 0 when start is past the last item), until the player
// chooses one or escapes. Returns the index chosen, or count + 1 for an escape. START sets the
// game state to Play and leaves the menu open; the volume buttons change the world's volume.
// helpLine is shown at the bottom: what the controls do on the screen the caller shows, in the
// wording of the input last used, changing with it while the menu is shown.
int16_t runMenu(World& w, Font& font, SDL_Surface* surface, const char* const* items, int16_t start,
                int16_t count, const MenuHelp& helpLine);
