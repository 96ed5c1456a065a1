// A fingerprint of the world state.
#include "rules/digest.h"

namespace {

class Fnv {
  public:
    // Takes the low byte first by shifting, so the machine's byte order does not change the
    // result: 0x0102 over 2 bytes goes in as 02, then 01.
    void add(uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            hash_ ^= (v >> (8 * i)) & 0xFF;
            hash_ *= 1099511628211ull;
        }
    }
    void add16(int16_t v) { add(static_cast<uint16_t>(v), 2); }
    void addMover(const Mover& m) {
        for (int16_t v :
             {m.x, m.y, m.z, m.sprite, m.state, m.dir, m.frame, m.reserved, m.speed, m.timer})
            add16(v);
    }
    uint64_t value() const { return hash_; }

  private:
    // A nonzero start lets leading zero bytes change the hash; from 0 they would leave it at 0.
    uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

// Each byte is mixed into the running hash, so the order of fields counts: moving, adding or
// dropping one changes the digest of an unchanged world.
uint64_t worldDigest(const World& w) {
    Fnv f;
    const Guy& g = w.guy;
    for (int16_t v : {g.level, g.status, g.statusTimer, g.dir, g.steer, g.x, g.y, g.z, g.sprite})
        f.add16(v);
    f.add(g.score, 4);
    f.add16(w.herdSize);
    for (const Cow& c : w.cows())
        f.addMover(c);
    // Takes the whole table, not just activeSaucers().
    for (const Saucer& s : w.saucers)
        f.addMover(s);
    // Free slots count too, with the position and reach their last flight left behind.
    for (const Fork& k : w.forks) {
        for (int16_t v : {k.x, k.y, k.reach, k.z, k.state, k.dir})
            f.add16(v);
    }
    const Boss& b = w.boss;
    for (int16_t v : {b.x, b.y, b.z, b.sprite, b.state, b.dir, b.speed, b.timer, w.bossHealth})
        f.add16(v);
    f.add16(w.vport.x);
    f.add(w.clock, 4);
    f.add(w.guySpeed, 2);
    f.add(w.guyBoost, 2);
    for (int16_t v : {w.beamReach, w.zapPeriod, w.zapCount, w.zapTimer, w.flyaway.x, w.flyaway.y,
                      w.gameState, w.moving, w.fireRequest, w.fireUp, w.volumeStep, w.beamFlip,
                      w.figureCount, w.lightPhase, w.wreckPhase})
        f.add16(v);
    for (const Point16& p : w.zapPoints) {
        f.add16(p.x);
        f.add16(p.y);
    }
    return f.value();
}
