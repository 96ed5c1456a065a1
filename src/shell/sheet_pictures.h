// The pictures the frames are drawn from: the sprite sheet, the fog band, the message panel and
// the mother ship, loaded once at start-up and kept for the process.
#pragma once

#include <string>

#include "draw/picture_set.h"
#include "rules/world.h"

// Loads the four pictures into the set and prepares them, and the translucent shapes of the
// frames, for quick drawing on the screen (the sprites must be loaded); a picture that cannot be
// loaded ends the process with the file named.
void loadSheetPictures(PictureSet& pictures, const World& w);

// The prepared paths by name, each one that fell back marked, and the blend loops the processor
// runs; `all` tells whether every path is in use.
std::string describePreparedPaths(const PreparedPaths& p, bool& all);
const char* wideLoopsInUse();

// Frees the four pictures; the handles are left empty.
void freeSheetPictures(PictureSet& pictures);
