// The news screen: the help picture, then the top-ten table, each held until a button is pressed.
#pragma once

struct Game;

constexpr const char* HelpPicturePath = "bmp/help.png";

// Shows both pages, then leaves the screen black (not presented) for the menu that follows.
void showNews(Game& game);
