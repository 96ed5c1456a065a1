// A small, fully known world for the rule tests: a ring of 100 segments of 32 px, a catalogue
// of 180 sprites with chosen frame sizes, and a sound port that records what the rules play.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "rules/sound_port.h"
#include "rules/world.h"

namespace fixture {

constexpr int16_t SegmentCount = 100;
constexpr int16_t SegmentWidth = 32;
constexpr int16_t LastX = SegmentCount * SegmentWidth - 1;  // 3199
constexpr int16_t FloorY = 240;                             // the Guy's lowest row is 224
constexpr int16_t GroundY = 100;
constexpr int16_t PastureY = 150;  // depth-lane thresholds 126, 142, ..., 222
constexpr int16_t SegmentY = 60;
constexpr int16_t SurfaceSprite = 20;  // 40 high: the Guy's ground is row 80, a cow's edge 100
constexpr int16_t SurfaceHeight = 40;
constexpr int16_t GuySprite = 30;  // 40 wide, 20 high
constexpr int16_t GuyWidth = 40;
constexpr int16_t CowSprite = 71;  // 16 wide
constexpr int16_t CowWidth = 16;
constexpr int16_t SaucerSprite = 56;  // 10 high: the ray covers rows y + 20 to y + 28
constexpr int16_t SaucerHeight = 10;
constexpr int16_t BossSprite = 160;
constexpr Box16 BossBox{20, 30, 100, 60};
constexpr int SpriteTotal = 180;
constexpr uint16_t PlainSize = 16;

// The truck pictures on level ground (depth lane + 7) are 2n high, so each lane has its own.
constexpr uint16_t truckHeight(int16_t lane) {
    return static_cast<uint16_t>(2 * (lane + 7));
}

}  // namespace fixture

// Keeps every sound request as "play n", "loop n", "stop n" or "volume n".
class RecordingSound : public SoundPort {
  public:
    std::vector<std::string> log;

    void play(int16_t n, int16_t repeats) override {
        log.push_back("play " + std::to_string(n) +
                      (repeats != 0 ? " x" + std::to_string(repeats) : ""));
    }
    void loop(int16_t n) override { log.push_back("loop " + std::to_string(n)); }
    void stop(int16_t n) override { log.push_back("stop " + std::to_string(n)); }
    void changeVolume(int step) override { log.push_back("volume " + std::to_string(step)); }
};

inline void setFrameSize(SpriteCatalogue& c, int n, uint16_t width, uint16_t height) {
    Rect16& r = c.entries.at(static_cast<size_t>(n)).frames.at(0);
    r.w = width;
    r.h = height;
}

// Sets the ground row and surface picture of the segments from first to last, inclusive.
inline void setSegments(Range& r, int first, int last, int16_t y, int16_t surface) {
    for (int i = first; i <= last; ++i) {
        RangeSegment& s = r.segments.at(static_cast<size_t>(i));
        s.y = y;
        s.surface = surface;
    }
}

inline Range makeTestRange() {
    using namespace fixture;
    Range r;
    r.header.segmentCount = SegmentCount;
    r.header.lastX = LastX;
    r.header.floorY = FloorY;
    r.header.groundY = GroundY;
    r.header.pastureY = PastureY;
    r.header.segmentWidth = SegmentWidth;
    r.segments.resize(static_cast<size_t>(SegmentCount) + 1);
    for (int i = 0; i <= SegmentCount; ++i) {
        RangeSegment& s = r.segments[static_cast<size_t>(i)];
        s.slope = Slope::Flat;
        s.x = static_cast<int16_t>(i * SegmentWidth);
    }
    setSegments(r, 0, SegmentCount, SegmentY, SurfaceSprite);
    return r;
}

inline SpriteCatalogue makeTestCatalogue() {
    using namespace fixture;
    SpriteCatalogue c;
    c.spriteCount = SpriteTotal;
    c.entries.resize(static_cast<size_t>(SpriteTotal) + 1);
    for (Sprite& s : c.entries) {
        s.frameCount = 1;
        s.frames.assign(2, Rect16{0, 0, PlainSize, PlainSize});
    }
    setFrameSize(c, SurfaceSprite, 32, SurfaceHeight);
    setFrameSize(c, GuySprite, GuyWidth, 20);
    setFrameSize(c, CowSprite, CowWidth, 12);
    setFrameSize(c, SaucerSprite, 24, SaucerHeight);
    for (int16_t lane = 1; lane <= 8; ++lane)
        setFrameSize(c, lane + 7, PlainSize, truckHeight(lane));
    c.entries.at(BossSprite).box = BossBox;
    return c;
}

// The world every rule test starts from: the Guy parked at (1600, 200) facing right on level
// 1, no herd, every saucer idle, every fork free, sounds recorded.
struct TestWorld {
    World w;
    RecordingSound sound;

    TestWorld() {
        w.range = makeTestRange();
        w.sprites = makeTestCatalogue();
        w.sound = &sound;
        w.gameState = GameState::Play;
        w.guy.level = 1;
        w.guy.x = 1600;
        w.guy.y = 200;
        w.guy.z = 6;
        w.guy.dir = Dir::Right;
        w.guy.sprite = fixture::GuySprite;
        w.vport.x = 1400;
    }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // Gives the world a herd of these cows (and the zero record after them).
    void giveHerd(std::initializer_list<Cow> cows) {
        w.herdSize = static_cast<int16_t>(cows.size());
        w.herd.reset(new Cow[cows.size() + 1]());
        size_t i = 0;
        for (const Cow& c : cows)
            w.herd[i++] = c;
    }
    Cow& cow(size_t i) { return w.herd[i]; }
    Saucer& saucer(size_t slot) { return w.saucers.at(slot); }
};

// A grazing cow standing still at (x, y) that keeps its course for a while.
inline Cow standingCow(int16_t x, int16_t y) {
    Cow c;
    c.x = x;
    c.y = y;
    c.sprite = fixture::CowSprite;
    c.state = CowState::Grazing;
    c.dir = Dir::Stand;
    c.speed = 1;
    c.timer = 50;
    return c;
}

// A hunting saucer hovering at (x, y) that keeps its course for a while.
inline Saucer hoveringSaucer(int16_t x, int16_t y) {
    Saucer s;
    s.x = x;
    s.y = y;
    s.sprite = fixture::SaucerSprite;
    s.state = SaucerState::Hunting;
    s.dir = Dir::Stand;
    s.speed = 4;
    s.timer = 50;
    return s;
}
