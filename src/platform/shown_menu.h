// The menu on the screen, told to a front end that lets the player point at its buttons (the
// browser's page, where a tap on a button moves the highlight there and chooses it with the
// pad's own buttons). The desktop and the handheld listen to nothing; the menus behave the same
// either way.
#pragma once

#include <cstdint>

// The buttons' faces in the screen's pixels: button i's face is width x height at
// (left, top + i x spacing).
struct ShownMenu {
    int16_t left = 0;
    int16_t top = 0;
    int16_t width = 0;
    int16_t height = 0;
    int16_t spacing = 0;
    int16_t count = 0;
    int16_t selected = 0;  // the highlighted button
};

// Hears of every menu drawn, and of its end (nullptr); nullptr listens to nothing.
void setMenuListener(void (*listener)(const ShownMenu* menu));

// A menu has been drawn with these buttons and this highlight.
void tellMenuShown(const ShownMenu& menu);

// The menu shown has returned its answer: nothing on the screen is a menu's button any more.
void tellMenuGone();
