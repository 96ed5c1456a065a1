// The ranges of the loaded records. Positions are clamped to the nearest place on the range or
// the screen; a state that is no state of its record becomes the one that lets play go on.
#include "rules/loaded_game_bounds.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int16_t kFirstLevel = 1;
constexpr int16_t kMotherShipLevel = 6;
constexpr int16_t kScreenWidth = 320;
constexpr int16_t kLastColumn = kScreenWidth - 1;
constexpr int16_t kLastRow = 239;
// Saucers fly no lower, and the sinking wreck comes no lower than the Guy.
constexpr int16_t kLowestFlyingRow = 224;
// A saucer turns down at row 15 or above and rises at most 8 rows a frame.
constexpr int16_t kHighestSaucerRow = 8;
constexpr int16_t kGuyLeftmost = 16;  // the Guy's screen columns on the mother-ship level
constexpr int16_t kGuyRightmost = 304;
constexpr int16_t kLongestGuyStatus = 18;  // a grab; a stun lasts 9
constexpr int16_t kSteerBits = Steer::Right | Steer::Left | Steer::Up | Steer::Down;
constexpr int16_t kLastLane = 8;
constexpr int16_t kLastBossStep = 7;
constexpr int16_t kBossPictureBase = 159;  // flying pictures 160 to 166, by depth step
constexpr int16_t kWreckPicture = 178;
constexpr int16_t kParkedBossX = 320;  // beside the screen, where it waits for its arrival
constexpr int16_t kFullBossHealth = 160;
constexpr int16_t kBossHealthStep = 5;  // a fork takes 5 and a zap gives 25
constexpr int16_t kFastestBoss = 15;
constexpr int16_t kLongestBossTimer = 76;  // the arrival
constexpr int16_t kFastestSaucer = 8;
constexpr int16_t kLongestSaucerCourse = 70;
constexpr int16_t kSaucerFall = 8;
constexpr int16_t kFastestCow = 1;
constexpr int16_t kLongestCowCourse = 230;
constexpr int16_t kNeverAgain = -1;  // the timer of a saucer that will not fly again
constexpr int16_t kBossParked = 0;   // the ship's state before its first arrival

int16_t clampTo(int16_t v, int lo, int hi) {
    return static_cast<int16_t>(std::clamp<int>(v, lo, hi));
}

bool isOneOf(int16_t v, std::initializer_list<int16_t> values) {
    return std::find(values.begin(), values.end(), v) != values.end();
}

int16_t lastSprite(const World& w) {
    return w.sprites.entries.empty() ? 0 : static_cast<int16_t>(w.sprites.entries.size() - 1);
}

int16_t lastX(const World& w) {
    return std::max<int16_t>(w.lastX(), 0);
}

// A frame counter within the frame count of the sprite it animates.
int16_t boundFrame(const World& w, int16_t frame, int16_t sprite) {
    const int16_t count = w.sprites.at(sprite).frameCount;
    return count > 0 ? clampTo(frame, 0, count - 1) : 0;
}

// A keypad direction, or standing.
int16_t boundDir(int16_t dir) {
    return dir >= Dir::DownLeft && dir <= Dir::UpRight ? dir : Dir::Stand;
}

bool onMotherShipLevel(const World& w) {
    return w.guy.level == kMotherShipLevel;
}

void boundGuy(World& w) {
    Guy& g = w.guy;
    // Levels 1 to 5 are the saucer waves, 6 the mother ship; nothing comes after it.
    g.level = clampTo(g.level, kFirstLevel, kMotherShipLevel);
    const bool battle = onMotherShipLevel(w);
    // Only the mother ship's zaps stun.
    const bool known = g.status == GuyStatus::Free || g.status == GuyStatus::CarriedOff ||
                       (battle && g.status == GuyStatus::Stunned);
    if (!known) g.status = GuyStatus::Free;
    // A countdown longer than a grab would hold the Guy for minutes; a negative one wraps.
    g.statusTimer = clampTo(g.statusTimer, 0, kLongestGuyStatus);
    if (g.dir != Dir::Left) g.dir = Dir::Right;
    g.steer = static_cast<int16_t>(g.steer & kSteerBits);
    // Range x on the waves; on the mother-ship level a screen column within the Guy's bounds.
    g.x = battle ? clampTo(g.x, kGuyLeftmost, kGuyRightmost) : clampTo(g.x, 0, lastX(w));
    g.y = clampTo(g.y, 0, kLastRow);
    g.z = clampTo(g.z, 1, kLastLane);
    // The drawing picks the truck's picture afresh; the rules only measure this one.
    g.sprite = clampTo(g.sprite, 0, lastSprite(w));
}

// Each flag is on or off; anything but 0 counts as on. The fourth word is never read.
void boundFlags(SoundFlags& f) {
    for (int16_t* flag : {&f.audioOn, &f.noiseOn, &f.musicOn})
        *flag = *flag != 0 ? 1 : 0;
}

// The view is a fixed 320 x 240 window that only moves along the range, and stands at 0 on
// the mother-ship level.
void boundView(World& w) {
    Vport& v = w.vport;
    v.x = onMotherShipLevel(w) ? 0 : clampTo(v.x, 0, lastX(w));
    v.y = 0;
    v.w = 320;
    v.h = 240;
}

void boundBoss(World& w) {
    Boss& b = w.boss;
    const bool battle = onMotherShipLevel(w);
    if (!isOneOf(b.state, {kBossParked, BossState::CarryingGuy, BossState::Flying,
                           BossState::FlyingHit, BossState::Wrecked})) {
        b.state = battle ? BossState::Flying : kBossParked;
    }
    // A battle goes on with a ship in the air.
    if (battle && b.state == kBossParked) b.state = BossState::Flying;

    // Only multiples of 5 come down to exactly 0, which ends the battle.
    const int16_t health = clampTo(w.bossHealth, 0, kFullBossHealth);
    w.bossHealth = static_cast<int16_t>(health - health % kBossHealthStep);

    // The sinking wreck may drift past the left edge; on the waves the ship may still be parked.
    b.x = clampTo(b.x, -kScreenWidth, battle ? kLastColumn : kParkedBossX);
    b.y = clampTo(b.y, 0, kLowestFlyingRow);
    if (!isOneOf(b.dir, {0, Dir::DownLeft, Dir::Down, Dir::Stand, Dir::Up})) b.dir = Dir::Up;
    b.speed = clampTo(b.speed, 0, kFastestBoss);
    // A timer below 0 would not run out again for 65536 frames.
    b.timer = clampTo(b.timer, 0, kLongestBossTimer);

    if (b.state == kBossParked) {
        // Not yet arrived: the arrival gives depth and picture afresh.
        b.z = clampTo(b.z, 0, kLastBossStep);
        b.sprite = clampTo(b.sprite, 0, lastSprite(w));
        return;
    }
    // The ship's lights are looked up by depth step, and the ship that carries the Guy off
    // is drawn with the picture it holds, so depth and picture must agree.
    b.z = clampTo(b.z, 1, kLastBossStep);
    const bool wreckPicture = b.state == BossState::Wrecked && b.sprite == kWreckPicture;
    if (!wreckPicture) b.sprite = static_cast<int16_t>(b.z + kBossPictureBase);
}

void boundSaucer(World& w, Saucer& s, bool inWave) {
    if (!isOneOf(s.state, {SaucerState::Idle, SaucerState::Beaming, SaucerState::Hunting,
                           SaucerState::Down, SaucerState::Hit})) {
        s.state = SaucerState::Hunting;
    }
    // The wave's own slots are never idle: the wave ends only when all of them are down.
    if (inWave && s.state == SaucerState::Idle) s.state = SaucerState::Hunting;

    s.x = clampTo(s.x, 0, lastX(w));
    s.y = clampTo(s.y, kHighestSaucerRow, kLowestFlyingRow);
    s.z = clampTo(s.z, 1, kLastLane);
    s.sprite = clampTo(s.sprite, 0, lastSprite(w));
    s.dir = boundDir(s.dir);
    s.frame = boundFrame(w, s.frame, s.sprite);
    s.speed = clampTo(s.speed, 0, kFastestSaucer);
    // A flying saucer's timer must run out to give it a new course; a falling one lands
    // within its 8 frames; idle and downed ones never count.
    if (s.state == SaucerState::Hit) {
        s.timer = clampTo(s.timer, 0, kSaucerFall);
    } else if (s.state == SaucerState::Hunting || s.state == SaucerState::Beaming) {
        s.timer = clampTo(s.timer, 0, kLongestSaucerCourse);
    } else {
        s.timer = clampTo(s.timer, kNeverAgain, kLongestSaucerCourse);
    }
}

// The eleventh slot is stored but never read, so it is left as it came.
void boundSaucers(World& w) {
    const int waveSize = onMotherShipLevel(w) ? 0 : 2 * w.guy.level;
    const std::span<Saucer> slots = w.activeSaucers();
    for (size_t j = 0; j < slots.size(); ++j)
        boundSaucer(w, slots[j], static_cast<int>(j) < waveSize);
}

void boundCow(World& w, Cow& c) {
    if (!isOneOf(c.state,
                 {CowState::Taken, CowState::InBeam, CowState::RunOver, CowState::Grazing})) {
        c.state = CowState::Grazing;
    }
    c.x = clampTo(c.x, 0, lastX(w));
    c.y = clampTo(c.y, 0, kLastRow);
    c.z = clampTo(c.z, 1, kLastLane);
    c.sprite = clampTo(c.sprite, 0, lastSprite(w));
    c.dir = boundDir(c.dir);
    c.frame = boundFrame(w, c.frame, c.sprite);
    c.speed = clampTo(c.speed, 0, kFastestCow);
    // A walking cow's timer must run out to give it a new course. A lost cow never walks
    // again, so its timer is never read.
    const bool walking = c.state == CowState::Grazing || c.state == CowState::InBeam;
    if (walking) c.timer = clampTo(c.timer, 0, kLongestCowCourse);
}

}  // namespace

void keepLoadedGameInBounds(World& w) {
    // The level first: the bounds of the others depend on it.
    boundGuy(w);
    boundFlags(w.soundFlags);
    boundView(w);
    boundBoss(w);
    boundSaucers(w);
    for (Cow& c : w.cows())
        boundCow(w, c);
}
