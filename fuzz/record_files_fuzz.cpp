// Fuzz target: the three record files (range, sprite catalogue, sound list) from one input.
// The first byte picks the file kind; the rest is the file's text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/range_file.h"
#include "files/sound_manifest.h"
#include "files/sprite_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
        case 0: {
            Range range;
            if (!parseRange(text, range)) {
                // A range the loader accepts must be safe to walk from end to end.
                for (int x = -1; x <= range.header.lastX + 1; x += 7)
                    (void)range.segmentAt(x);
            }
            break;
        }
        case 1: {
            SpriteCatalogue catalogue;
            if (!parseSprites(text, catalogue)) {
                for (int n = -1; n <= catalogue.spriteCount + 1; ++n) {
                    (void)catalogue.frameWidth(n);
                    (void)catalogue.frame(n, catalogue.at(n).frameCount);
                }
            }
            break;
        }
        default: {
            SoundManifest manifest;
            (void)parseSoundManifest(text, manifest);
            break;
        }
    }
    return 0;
}
