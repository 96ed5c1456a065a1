// The mother ship: arrival, battle, zaps and defeat.
#include "rules/battle.h"

#include "rules/forks.h"
#include "rules/geometry.h"
#include "rules/guy.h"
#include "rules/random.h"
#include "rules/sound_port.h"

namespace {

// The ship's course codes run against the keypad's: 8 takes it down the screen, 2 up.
constexpr int16_t kShipSinking = 8;
constexpr int16_t kShipRising = 2;
constexpr int16_t kShipHalted = 5;  // over the Guy it grabbed
constexpr int16_t kShipWrecked = 1;

constexpr int16_t kFullHealth = 160;
constexpr int16_t kHealPerBolt = 25;
constexpr int16_t kShipPictures = 159;  // depth step + this = the ship's picture
constexpr int16_t kWreckPicture = 178;
constexpr int kScreenWidth = 320;

constexpr int16_t kArrivalFrames = 76;
constexpr int16_t kArrivalSpeed = 5;
constexpr int16_t kArrivalSinkUntilStep = 4;  // sinks while its depth step is this or less
constexpr int kArrivalSink = 2;
constexpr int kArrivalSlide = 6;

constexpr int kLowestRow = 180;  // past it the ship turns up
constexpr int kHighestRow = 9;   // at or above it the ship turns down
constexpr int16_t kCourseFrames = 69;
constexpr int16_t kBigDraw = 9999;  // the zap draws 1 to this and keeps a remainder
constexpr int kSpeedChoices = 12;
constexpr int kSlowestSpeed = 4;

constexpr int16_t kZapFrames = 4;
constexpr int16_t kStrikeFrame = 3;  // the strike lands when the zap timer reaches this
constexpr int kPeriodChoices = 24;
constexpr int kShortestPeriod = 8;
constexpr int kStrikeColumns = 172;
constexpr int kStrikeRows = 40;
constexpr int kOriginLeft = 57;  // the bolts split up to this far left of the ship
constexpr int kBendRows = 80;
constexpr int kBendColumns = 114;
constexpr int kBendLeft = 57;
constexpr int16_t kStunFrames = 9;
constexpr int16_t kCarryFrames = 18;
constexpr int kRayLeft = 16;  // the ray starts this far in from the ship's left edge

constexpr int16_t kDefeatFrames = 30;  // counted after the first defeat frame
constexpr uint32_t kDefeatBonus = 5000000;
constexpr int16_t kWreckDepth = 2;
constexpr int kFlyawayStart = 18;  // rows above the ship where the rising piece starts
constexpr int kWreckStopsAtColumn = 64;
constexpr int kWreckDrift = 7;
constexpr int kWreckSink = 4;
constexpr int16_t kShadowOpen = 88;
constexpr int16_t kShadowClosed = 23;
constexpr int kShadowStep = 4;
constexpr int kFlyawayRise = 8;

int16_t shipPicture(int16_t depth) {
    return wrap16(depth + kShipPictures);
}

// A fresh draw of 1 to 9999, reduced mod n.
int bigDrawMod(int n) {
    return randomUpTo(kBigDraw) % n;
}

// The bolts that land on the Guy: each heals the ship and stuns him afresh.
void strike(World& w) {
    Guy& g = w.guy;
    const int gw = w.sprites.frameWidth(g.sprite);
    const int gh = w.sprites.frameHeight(g.sprite);
    const Box box{wrap16(g.x - gw / 2), wrap16(g.y - gh / 2), wrap16(g.x + gw / 2),
                  wrap16(g.y + gh / 2)};
    for (int i = 0; i < w.zapCount && i < ZapPointCount; ++i) {
        const Point16& p = w.zapPoints[static_cast<size_t>(i)];
        if (!pointInBox(p.x, p.y, box)) continue;
        w.bossHealth = wrap16(w.bossHealth + kHealPerBolt);
        g.status = GuyStatus::Stunned;
        w.boss.timer = kCarryFrames;
        if (w.bossHealth > kFullHealth) w.bossHealth = kFullHealth;
        g.statusTimer = kStunFrames;
        playSound(w, Sound::Zapped);
    }
}

// The ship bobs on the right edge on random courses and grabs the Guy under it.
void flyShip(World& w) {
    Boss& b = w.boss;
    b.timer = wrap16(b.timer - 1);
    if (b.timer == -1) {
        b.timer = randomUpTo(kCourseFrames);
        b.speed = wrap16(randomUpTo(1000) % kSpeedChoices + kSlowestSpeed);
        b.dir = b.dir == kShipRising ? kShipSinking : kShipRising;
    }
    b.z = bossDepth(b.y);
    b.sprite = shipPicture(b.z);

    int16_t y = wrap16(b.dir == kShipSinking ? b.y + b.speed : b.y - b.speed);
    if (y > kLowestRow) {
        b.dir = kShipRising;
        y = wrap16(kLowestRow - b.speed);
    } else if (y <= kHighestRow) {
        y = wrap16(b.speed + 10);
        b.dir = kShipSinking;
    }
    const int fw = w.sprites.frameWidth(b.sprite);
    const int fh = w.sprites.frameHeight(b.sprite);
    b.y = y;
    b.x = wrap16(kScreenWidth - fw);

    const Box ray{wrap16(b.x + kRayLeft), wrap16(b.y + fh), wrap16(b.x + fw),
                  wrap16(b.y + fh + fh / 2)};
    if (!pointInBox(w.guy.x, w.guy.y, ray)) return;
    b.dir = kShipHalted;
    w.guy.statusTimer = kCarryFrames;
    b.state = BossState::CarryingGuy;
    b.timer = kCarryFrames;
    w.guy.status = GuyStatus::CarriedOff;
    stopSound(w, Sound::ShipMusic);
    playSound(w, Sound::Grabbed);
}

}  // namespace

void updateArrival(World& w) {
    Boss& b = w.boss;
    b.timer = wrap16(b.timer - 1);
    if (b.timer <= 0) {
        w.bossHealth = kFullHealth;
        w.zapTimer = 0;
        b.y = 0;
        b.x = 0;
        b.timer = kArrivalFrames;
        b.dir = kShipSinking;
        b.speed = kArrivalSpeed;
        b.state = BossState::Flying;
    }
    if (b.timer == 1) w.gameState = GameState::BossFight;
    // The depth step of the last frame decides: the ship stops sinking at step 5.
    if (b.z <= kArrivalSinkUntilStep) b.y = wrap16(b.y + kArrivalSink);
    b.z = bossDepth(b.y);
    b.sprite = shipPicture(b.z);
    if (b.x < kScreenWidth - w.sprites.frameWidth(b.sprite)) b.x = wrap16(b.x + kArrivalSlide);
}

void updateBattle(World& w) {
    stepGuy(w, GuyMode::Screen);

    if (w.zapTimer > 0) {
        w.zapTimer = wrap16(w.zapTimer - 1);
        if (w.zapTimer == kStrikeFrame) strike(w);
    }

    // While it carries the Guy off the ship holds still and its timer stands.
    if (w.boss.state != BossState::CarryingGuy) flyShip(w);

    advanceForks(w);
}

void updateDefeat(World& w) {
    Boss& b = w.boss;
    b.timer = wrap16(b.timer - 1);
    if (b.timer < 0) {
        w.zapTimer = 0;
        w.flyaway = Point16{b.x, wrap16(b.y - kFlyawayStart)};
        b.timer = kDefeatFrames;
        b.dir = kShipWrecked;
        b.state = BossState::Wrecked;
        b.z = kWreckDepth;
        b.sprite = kWreckPicture;
        w.beamReach = kShadowOpen;
    }
    if (b.x + w.sprites.frameWidth(b.sprite) / 2 > kWreckStopsAtColumn) {
        b.x = wrap16(b.x - kWreckDrift);
    }
    if (b.y + w.sprites.frameHeight(b.sprite) / 2 < w.guy.y) b.y = wrap16(b.y + kWreckSink);

    if (w.beamReach <= kShadowClosed) {
        w.beamReach = kShadowClosed;
    } else {
        w.beamReach = wrap16(w.beamReach - kShadowStep);
    }
    if (w.flyaway.y <= 0) {
        w.flyaway.y = 0;
    } else {
        w.flyaway.y = wrap16(w.flyaway.y - kFlyawayRise);
    }

    if (b.timer == 0) {
        w.guy.score += kDefeatBonus;
        w.gameState = GameState::BossBeaten;
    }
}

bool startZap(World& w) {
    if (w.zapPeriod <= 0 || w.clock % static_cast<uint32_t>(w.zapPeriod) != 0) return false;
    if (w.boss.state == BossState::Wrecked) return false;

    w.zapPeriod = wrap16(bigDrawMod(kPeriodChoices) + kShortestPeriod);
    w.zapTimer = kZapFrames;
    // The bolts split off to the left of the ship and bend on their way down to the ground.
    const int originX = w.boss.x - bigDrawMod(kOriginLeft);
    const int originY = w.boss.y + bigDrawMod(kBendRows);
    w.zapOrigin = Point32{originX, originY};
    const int count = bigDrawMod(4);
    w.zapCount = count == 0 ? int16_t{2} : static_cast<int16_t>(count);

    const int strikeTop = w.boss.y + w.sprites.frameHeight(w.boss.sprite);
    for (int i = 0; i < w.zapCount; ++i) {
        const int bendX = bigDrawMod(kBendColumns) + kBendLeft;
        // The first bend hangs from the origin, the others from the first bend.
        const int bendFrom = i == 0 ? originY : w.zapBends[0].y;
        const int bendY = bendFrom + bigDrawMod(kBendRows);
        w.zapBends[static_cast<size_t>(i)] = Point32{bendX, bendY};

        Point16& p = w.zapPoints[static_cast<size_t>(i)];
        p.x = wrap16(bigDrawMod(kStrikeColumns));
        p.y = wrap16(strikeTop + bigDrawMod(kStrikeRows));
    }
    return true;
}
