// The sprite file: a header with the sprite count, then each sprite followed by its frames.
#include "files/sprite_file.h"

#include <new>
#include <string>

#include "files/record_reader.h"
#include "files/record_values.h"
#include "files/world_file.h"

namespace {

// Turns sprite records into a catalogue in a single pass, with position giving each record its
// number. The header must come first because it sizes the table; a sprite record then fills the
// next entry and sizes its frame list, and the frame records after it go to that sprite until
// another begins. A refused record returns its reason as text, an accepted one nothing.
constexpr int HeaderValues = 1;
constexpr int SpriteValues = 7;
constexpr int SpriteValuesWithSpare8 = 8;
constexpr int FrameValues = 4;

// Fills the catalogue in record order: sprites by `s` records, their frames by `q` records.
class CatalogueBuilder {
  public:
    RecordVerdict take(const Record& r) {
        if (r.kind == '#') return takeHeader(r.body);
        if (r.kind == 's') return takeSprite(r.body);
        if (r.kind == 'q') return takeFrame(r.body);
        return std::nullopt;  // c and r records belong to the range file
    }
    bool hasHeader() const { return hasHeader_; }
    SpriteCatalogue& result() { return catalogue_; }

  private:
    RecordVerdict takeHeader(std::string_view body) {
        if (hasHeader_) return "second header record";
        int16_t v[HeaderValues];
        if (auto refusal = readRecordValues("header", body, v)) return refusal;
        catalogue_.spriteCount = v[0];
        // The count is already cut to 16 bits, so 40000 arrives here as -25536 and is refused
        // before it can size the table.
        if (catalogue_.spriteCount < 0)
            return "negative sprite count " + std::to_string(catalogue_.spriteCount);
        // A count of 2 makes three entries, numbers 0 to 2; those no record fills stay empty
        // sprites.
        catalogue_.entries.assign(static_cast<std::size_t>(catalogue_.spriteCount) + 1, Sprite{});
        hasHeader_ = true;
        return std::nullopt;
    }

    RecordVerdict takeSprite(std::string_view body) {
        if (!hasHeader_) return "sprite record before the header";
        if (sprites_ >= catalogue_.entries.size())
            return "more than " + std::to_string(catalogue_.entries.size()) + " sprite records";
        int16_t v[SpriteValuesWithSpare8];
        int found = 0;
        // Seven values are enough and an eighth is optional. With seven, v[7] is never set, so
        // `found` must be checked before it is read.
        if (auto refusal = readRecordValues("sprite", body, v, SpriteValues, found)) return refusal;
        Sprite& s = catalogue_.entries[sprites_];
        s.box = {v[0], v[1], v[2], v[3]};
        s.spare5 = static_cast<uint16_t>(v[4]);
        s.frameCount = v[5];
        if (s.frameCount < 0) return "negative frame count " + std::to_string(s.frameCount);
        // The negative check has to come first: the signed count is converted to an unsigned size
        // here.
        s.frames.assign(static_cast<std::size_t>(s.frameCount) + 1, Rect16{});
        s.spare7 = static_cast<uint16_t>(v[6]);
        s.spare8 = found >= SpriteValuesWithSpare8 ? static_cast<uint16_t>(v[7]) : 0;
        ++sprites_;
        // Frame slots start again at 0 for the new sprite.
        frames_ = 0;
        return std::nullopt;
    }

    RecordVerdict takeFrame(std::string_view body) {
        if (!hasHeader_) return "frame record before the header";
        if (sprites_ == 0) return "frame record before the first sprite record";
        // The latest sprite is one below the next number, hence the check for zero above.
        Sprite& s = catalogue_.entries[sprites_ - 1];
        if (frames_ >= s.frames.size())
            return "more than " + std::to_string(s.frames.size()) + " frame records for sprite " +
                   std::to_string(sprites_ - 1);
        int16_t v[FrameValues];
        if (auto refusal = readRecordValues("frame", body, v)) return refusal;
        // Width and height go back to unsigned: 40000 was held as -25536 and becomes 40000 again.
        s.frames[frames_] = {v[0], v[1], static_cast<uint16_t>(v[2]), static_cast<uint16_t>(v[3])};
        ++frames_;
        return std::nullopt;
    }

    SpriteCatalogue catalogue_;
    bool hasHeader_ = false;
    std::size_t sprites_ = 0;  // sprites defined so far: the next `s` record's number
    std::size_t frames_ = 0;   // frames set for the latest sprite: the next `q` record's slot
};

}  // namespace

std::optional<FileFault> parseSprites(std::string_view text, SpriteCatalogue& catalogue) {
    return buildWorldFile<CatalogueBuilder>(text, SpriteFilePath, "fatal error allocating sprite",
                                            catalogue);
}

std::optional<FileFault> loadSprites(SpriteCatalogue& catalogue) {
    return loadWorldFile(SpriteFilePath, catalogue, parseSprites);
}
