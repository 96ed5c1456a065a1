// Bounds-safe access to the sprite catalogue.
#include "files/sprites.h"

#include <cstddef>

namespace {
// Looks up sprites and frames by number, with shared zero-filled constants standing in for numbers
// outside the tables.
const Sprite kEmptySprite{};
const Rect16 kEmptyRect{};
}  // namespace

const Sprite& SpriteCatalogue::at(int n) const {
    if (n < 0 || static_cast<std::size_t>(n) >= entries.size()) return kEmptySprite;
    return entries[static_cast<std::size_t>(n)];
}

const Rect16& SpriteCatalogue::frame(int n, int k) const {
    // A bad `n` gives a sprite without frames, so every `k` then fails the check below.
    const Sprite& s = at(n);
    if (k < 0 || static_cast<std::size_t>(k) >= s.frames.size()) return kEmptyRect;
    return s.frames[static_cast<std::size_t>(k)];
}
