// The exit path's release of the world tables.
#include "rules/free_world.h"

#include <utility>

namespace {

// clear() keeps a vector's memory; swapping with an empty one gives it back.
template <typename T>
void release(std::vector<T>& table) {
    std::vector<T>().swap(table);
}

}  // namespace

void freeWorld(World& w) {
    release(w.range.segments);
    for (Sprite& s : w.sprites.entries)
        release(s.frames);
    release(w.sprites.entries);
    w.sprites.spriteCount = 0;
    w.herd.reset();
    w.herdSize = 0;
}
