// The saved herd, field by field: one function per record lists its fields in file order, and
// the same list serves the writer and the reader, so the two can never disagree.
#include "rules/savegame.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <type_traits>

#include "files/atomic_file.h"
#include "files/read_prefix.h"
#include "files/regular_file.h"
#include "rules/loaded_game_bounds.h"

namespace {

constexpr int16_t kBeamReachAfterLoad = 88;

// Appends each field little-endian.
class FieldWriter {
  public:
    explicit FieldWriter(std::vector<uint8_t>& out) : out_(out) {}
    template <class T>
    void operator()(const T& value) {
        using U = std::make_unsigned_t<T>;
        const U bits = static_cast<U>(value);
        for (std::size_t b = 0; b < sizeof(T); ++b)
            out_.push_back(static_cast<uint8_t>(bits >> (8 * b)));
    }

  private:
    std::vector<uint8_t>& out_;
};

// Takes each field little-endian from one block's bytes. When the bytes run out inside a
// field, the low bytes that arrived replace the field's low bytes and the rest stay, as a
// byte-wise read into the record leaves them; fields after that keep their values.
class FieldReader {
  public:
    explicit FieldReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    template <class T>
    void operator()(T& value) {
        using U = std::make_unsigned_t<T>;
        U bits = static_cast<U>(value);
        for (std::size_t b = 0; b < sizeof(T) && at_ < bytes_.size(); ++b, ++at_) {
            const U low = static_cast<U>(U{0xFF} << (8 * b));
            bits = static_cast<U>((bits & static_cast<U>(~low)) |
                                  static_cast<U>(static_cast<U>(bytes_[at_]) << (8 * b)));
        }
        value = static_cast<T>(bits);
    }

  private:
    std::span<const uint8_t> bytes_;
    std::size_t at_ = 0;
};

// 28 bytes; offsets from the start of the file.
template <class Io, class G>
void guyFields(Io& io, G& g) {
    io(g.level);        // 4
    io(g.status);       // 6
    io(g.statusTimer);  // 8
    io(g.fill);         // 10: no meaning, whatever the record held
    io(g.score);        // 12: unsigned, 4 bytes
    io(g.reserved1);    // 16
    io(g.reserved2);    // 18
    io(g.dir);          // 20
    io(g.steer);        // 22
    io(g.x);            // 24
    io(g.y);            // 26
    io(g.z);            // 28
    io(g.sprite);       // 30
}

// 8 bytes at 32.
template <class Io, class F>
void flagFields(Io& io, F& f) {
    io(f.audioOn);  // 32
    io(f.noiseOn);  // 34
    io(f.musicOn);  // 36
    io(f.unused);   // 38
}

// 8 bytes at 40.
template <class Io, class V>
void vportFields(Io& io, V& v) {
    io(v.x);  // 40
    io(v.y);  // 42
    io(v.w);  // 44: unsigned
    io(v.h);  // 46: unsigned
}

// 20 bytes at 48.
template <class Io, class B>
void bossFields(Io& io, B& b) {
    io(b.x);          // 48
    io(b.y);          // 50
    io(b.z);          // 52
    io(b.sprite);     // 54
    io(b.state);      // 56
    io(b.dir);        // 58
    io(b.reserved1);  // 60
    io(b.reserved2);  // 62
    io(b.speed);      // 64
    io(b.timer);      // 66
}

// 20 bytes per saucer slot or cow; offsets within the record.
template <class Io, class M>
void moverFields(Io& io, M& m) {
    io(m.x);         // 0
    io(m.y);         // 2
    io(m.z);         // 4
    io(m.sprite);    // 6
    io(m.state);     // 8
    io(m.dir);       // 10
    io(m.frame);     // 12
    io(m.reserved);  // 14
    io(m.speed);     // 16
    io(m.timer);     // 18
}

// Hands the file's blocks in order to `block` (size, fields); stops after the first block for
// which `block` returns false.
template <class W, class Block>
void forEachBlock(W& w, Block&& block) {
    const std::size_t herdBytes = SavedMoverBytes * w.cows().size();
    (void)(block(SavedClockBytes, [&](auto& io) { io(w.clock); }) &&
           block(SavedGuyBytes, [&](auto& io) { guyFields(io, w.guy); }) &&
           block(SavedFlagsBytes, [&](auto& io) { flagFields(io, w.soundFlags); }) &&
           block(SavedVportBytes, [&](auto& io) { vportFields(io, w.vport); }) &&
           block(SavedBossBytes, [&](auto& io) { bossFields(io, w.boss); }) &&
           block(SavedHealthBytes, [&](auto& io) { io(w.bossHealth); }) &&
           block(SavedSaucersBytes,
                 [&](auto& io) {
                     for (auto& s : w.saucers)
                         moverFields(io, s);
                 }) &&
           block(herdBytes, [&](auto& io) {
               for (auto& c : w.cows())
                   moverFields(io, c);
           }));
}

}  // namespace

std::vector<uint8_t> encodeSaveGame(const World& w) {
    std::vector<uint8_t> bytes;
    bytes.reserve(saveGameBytes(static_cast<int16_t>(w.cows().size())));
    FieldWriter out(bytes);
    forEachBlock(w, [&](std::size_t, auto&& fields) {
        fields(out);
        return true;
    });
    return bytes;
}

std::size_t decodeSaveGame(World& w, std::span<const uint8_t> bytes) {
    std::size_t at = 0;
    forEachBlock(w, [&](std::size_t size, auto&& fields) {
        const std::size_t got = std::min(size, bytes.size() - at);
        FieldReader in(bytes.subspan(at, got));
        fields(in);
        at += got;
        return got == size;
    });
    return at;
}

void restoreSaveGame(World& w, std::span<const uint8_t> bytes) {
    keepLoadedGameInBounds(w, decodeSaveGame(w, bytes));
    w.beamReach = kBeamReachAfterLoad;
}

std::optional<std::string> saveGame(const World& w) {
    // Over the start of the file, as the blocks are written into it: bytes a longer file holds
    // past the last cow stay.
    return overwriteFileStart(SaveGamePath, encodeSaveGame(w));
}

std::optional<std::string> loadGame(World& w) {
    std::vector<uint8_t> bytes(saveGameBytes(static_cast<int16_t>(w.cows().size())));
    std::size_t got = 0;
    std::optional<std::string> failure;
    // Any readable file loads. A missing one is left behind empty, but never made through a
    // link whose target is missing; a file that cannot be opened, is no regular file, or lies
    // behind a link another user put in a shared directory, loads nothing.
    const int fd = openOwnFile(SaveGamePath, O_RDONLY);
    if (fd < 0 && errno == ENOENT) {
        const int made = createNewFile(SaveGamePath);
        if (made >= 0) close(made);
    } else if (fd < 0) {
        failure = std::string(SaveGamePath) + ": cannot read: " + whyNot(errno);
    }
    if (fd >= 0) {
        // A read that fails keeps what arrived before it, as a short file does.
        const PrefixRead read = readPrefix(fd, bytes);
        if (read.failed) failure = std::string(SaveGamePath) + ": cannot read: " + whyNot(errno);
        got = read.got;
        close(fd);
    }
    restoreSaveGame(w, std::span<const uint8_t>(bytes).first(got));
    return failure;
}
