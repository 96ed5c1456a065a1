// The news screen: the help picture, then the top-ten table, each held until a button is pressed.
#pragma once

#include "draw/picture_set.h"
#include "files/topten_table.h"
#include "rules/world.h"

// The help page as the keys name the controls, and as the pad names them.
constexpr const char* HelpPicturePath = "bmp/help.png";
constexpr const char* PadHelpPicturePath = "bmp/help-pad.png";

// Shows both pages (the help page in the wording shown now), then leaves the screen black (not
// presented) for the menu that follows. The volume buttons change the world's volume while a page
// is held.
void showNews(PictureSet& pictures, const TopTen& table, World& w);
