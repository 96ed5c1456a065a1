// The ranges of the picture-picking fields, each as wide as the values the game itself writes
// there, and where those fields lie in the saved game.
#include "rules/loaded_game_bounds.h"

#include <algorithm>

#include "rules/savegame_layout.h"

namespace {

// File offsets of the fields that pick pictures: in the Guy and the mother ship (from where the
// file's blocks start), and within a saucer or cow record.
constexpr std::size_t kGuyAt = SavedClockBytes;
constexpr std::size_t kBossAt = kGuyAt + SavedGuyBytes + SavedFlagsBytes + SavedVportBytes;
constexpr std::size_t kSaucersAt = kBossAt + SavedBossBytes + SavedHealthBytes;
constexpr std::size_t kGuyZAt = kGuyAt + 24;
constexpr std::size_t kGuySpriteAt = kGuyAt + 26;
constexpr std::size_t kBossZAt = kBossAt + 4;
constexpr std::size_t kBossSpriteAt = kBossAt + 6;
constexpr std::size_t kMoverZAt = 4;
constexpr std::size_t kMoverSpriteAt = 6;
constexpr std::size_t kMoverFrameAt = 12;

// The Guy's lane is 0 until his first step; the ship's step is 0 until it first arrives.
constexpr int16_t kLastLane = 8;
constexpr int16_t kLastBossStep = 7;
// The largest picture number the game puts in a record (the mother ship's wreck). A smaller
// catalogue may lack it; the game then draws nothing for it, loaded or not.
constexpr int16_t kLastRecordPicture = 178;

int16_t clampTo(int16_t v, int lo, int hi) {
    return static_cast<int16_t>(std::clamp<int>(v, lo, hi));
}

// What is known of the loaded game's bytes and of the catalogue the pictures come from.
class Bounds {
  public:
    Bounds(const World& w, std::size_t bytesLoaded) : loaded_(bytesLoaded) {
        lastSprite_ = static_cast<int>(w.sprites.entries.size()) - 1;
        for (const Sprite& s : w.sprites.entries)
            mostFrames_ = std::max<int>(mostFrames_, s.frameCount);
    }

    // Whether the field at this file offset was loaded, even in part.
    bool reached(std::size_t at) const { return at < loaded_; }

    void lane(int16_t& z, std::size_t at, int lo, int hi) const {
        if (reached(at)) z = clampTo(z, lo, hi);
    }

    // A picture number of the catalogue or one the game gives a record is kept; any other goes
    // to the nearest end of the catalogue.
    void picture(int16_t& sprite, std::size_t at) const {
        if (!reached(at)) return;
        if (sprite >= 0 && (sprite <= lastSprite_ || sprite <= kLastRecordPicture)) return;
        sprite = clampTo(sprite, 0, std::max(lastSprite_, 0));
    }

    // The drawing advances a frame within its sprite's count, so the game never holds one
    // past the largest count in the catalogue; another starts the animation over.
    void frame(int16_t& frame, std::size_t at) const {
        if (reached(at) && (frame < 0 || frame >= std::max(mostFrames_, 1))) frame = 0;
    }

    void mover(Mover& m, std::size_t at) const {
        lane(m.z, at + kMoverZAt, 1, kLastLane);
        picture(m.sprite, at + kMoverSpriteAt);
        frame(m.frame, at + kMoverFrameAt);
    }

  private:
    std::size_t loaded_;
    int lastSprite_ = -1;
    int mostFrames_ = 0;
};

}  // namespace

void keepLoadedGameInBounds(World& w, std::size_t bytesLoaded) {
    const Bounds bounds(w, bytesLoaded);
    bounds.lane(w.guy.z, kGuyZAt, 0, kLastLane);
    bounds.picture(w.guy.sprite, kGuySpriteAt);
    bounds.lane(w.boss.z, kBossZAt, 0, kLastBossStep);
    bounds.picture(w.boss.sprite, kBossSpriteAt);
    // The eleventh saucer slot is stored but never read, so it is left as it came.
    const std::span<Saucer> saucers = w.activeSaucers();
    for (std::size_t j = 0; j < saucers.size(); ++j)
        bounds.mover(saucers[j], kSaucersAt + SavedMoverBytes * j);
    const std::span<Cow> cows = w.cows();
    for (std::size_t i = 0; i < cows.size(); ++i)
        bounds.mover(cows[i], SavedHerdOffset + SavedMoverBytes * i);
}
