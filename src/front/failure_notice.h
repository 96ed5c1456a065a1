// A file the player had the game write that could not be written (the saved herd, the top ten):
// the message panel over the screen shown, with a few lines in the game's own lettering, held for
// a moment; then the game goes on where it was. Where there is no terminal (a handheld started
// from its menu) this is how the player learns of it.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "draw/picture_set.h"

// The lines stand on the message panel one under the other, as on the message screens.
constexpr int16_t NoticeTextX = 58;
constexpr int16_t NoticeTextTop = 50;
constexpr int16_t NoticeLineStep = 20;
// How long the notice stays: time enough to read two short lines.
constexpr uint32_t NoticeMs = 2000;

// Shows the lines and returns NoticeMs later. Presses made meanwhile wait in the event queue for
// the screen that comes next.
void showFailureNotice(PictureSet& pictures, std::initializer_list<const char*> lines);
