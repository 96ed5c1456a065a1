// Some libraries write their own lines straight to standard error: libpng says "libpng error:
// IDAT: CRC error" ahead of the game's line about the same picture, and "libpng warning: ..."
// about a picture the game uses all the same. While a library call runs, what it writes there
// is held back and handed to the game, which says the reason in its own one line or not at all.
#pragma once

#include <functional>
#include <string>

// Runs `work` with standard error caught, and returns what was written there meanwhile (up to
// 64 KB; beyond that it is dropped, never waited on). The game itself writes nothing there
// meanwhile.
std::string catchingStandardError(const std::function<void()>& work);
