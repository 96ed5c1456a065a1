// Loading the sheet pictures: the sprite sheet gets its colour key.
#include "shell/sheet_pictures.h"

#include "draw/alpha_pictures.h"
#include "draw/blend_line.h"
#include "draw/fog_memo.h"
#include "draw/keyed_runs.h"
#include "draw/mother_ship.h"
#include "draw/picture_file.h"
#include "draw/range_strip.h"
#include "draw/saucer_sprites.h"
#include "draw/shape_spans.h"
#include "draw/sheet_forms.h"
#include "draw/wide_vectors.h"
#include "platform/diag.h"
#include "platform/process.h"

namespace {

// A picture the game cannot do without: its loss ends the game with the file named.
SDL_Surface* loadNeededPicture(const char* path) {
    SDL_Surface* picture = loadPicture(path);
    if (picture == nullptr) {
        diag("Error loading %s: %s\n", path, SDL_GetError());
        endProcess(255);
    }
    return picture;
}

bool sameFormat(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
    return a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask && a->Amask == b->Amask;
}

}  // namespace

void loadSheetPictures(PictureSet& pictures, const World& w) {
    // The sheet in the screen's format, and mirrored, so that a sprite is copied run by run.
    PreparedPaths& p = pictures.prepared;
    pictures.sheet =
        prepareSheet(loadNeededPicture("bmp/truck.png"), pictures.screen, 255, 85, 213);
    p.sheetInScreenFormat = sameFormat(pictures.sheet->format, pictures.screen->format);
    p.keyedRuns = prepareKeyedRuns(pictures.sheet);
    p.mirroredSheet =
        addMirroredCopy(pictures.sheet) && prepareKeyedRuns(mirroredCopyOf(pictures.sheet));
    pictures.fog = loadNeededPicture("bmp/fog.png");
    pictures.panel = loadNeededPicture("bmp/door.png");
    pictures.ship = loadNeededPicture("bmp/boss.png");
    // The pictures with their own transparency and the fork streaks blend by loops made for the
    // screen's format, which give SDL's and SDL_gfx's pixels.
    p.fogBlend = prepareAlphaPicture(pictures.fog, pictures.screen);
    p.shipBlend = prepareAlphaPicture(pictures.ship, pictures.screen);
    p.lineBlend = prepareLineBlend(pictures.screen);
    p.beamShapes = prepareBeams(pictures.screen, w);
    p.shipShapes = prepareShipShapes(pictures.screen, w);
    // The range's columns drawn once, side by side, from the sheet as the frames draw them.
    p.rangeStrip = prepareRangeStrip(pictures.screen, pictures.sheet, w);
    p.fogMemo = prepareFogMemo(pictures.screen);
}

std::string describePreparedPaths(const PreparedPaths& p, bool& all) {
    const std::pair<const char*, bool> paths[] = {
        {"sheet-in-screen-format", p.sheetInScreenFormat},
        {"keyed-runs", p.keyedRuns},
        {"mirrored-sheet", p.mirroredSheet},
        {"fog-blend", p.fogBlend},
        {"ship-blend", p.shipBlend},
        {"line-blend", p.lineBlend},
        {"beam-shapes", p.beamShapes},
        {"ship-shapes", p.shipShapes},
        {"range-strip", p.rangeStrip},
        {"fog-memo", p.fogMemo},
    };
    std::string text;
    all = true;
    for (const auto& [name, used] : paths) {
        text += text.empty() ? "" : ", ";
        text += used ? name : std::string(name) + " (FALLBACK)";
        all = all && used;
    }
    return text + "; blend loops: " + wideLoopsInUse();
}

const char* wideLoopsInUse() {
#if defined(SAUCER_WIDE_VECTOR_CLONES)
    return __builtin_cpu_supports("avx2") ? "x86-64 AVX2 clone" : "x86-64 baseline clone";
#elif defined(__x86_64__)
    return "x86-64 baseline";
#elif defined(__aarch64__)
    return "AArch64, Advanced SIMD";
#elif defined(__ARM_NEON)
    return "32-bit ARM, NEON";
#elif defined(__arm__)
    return "32-bit ARM, no vector unit";
#else
    return "plain";
#endif
}

void freeSheetPictures(PictureSet& pictures) {
    dropFogMemo();
    dropRangeStrip();
    dropKeyedRuns(mirroredCopyOf(pictures.sheet));
    dropMirroredCopy(pictures.sheet);
    dropKeyedRuns(pictures.sheet);
    dropAlphaPicture(pictures.fog);
    dropAlphaPicture(pictures.ship);
    dropShapes();
    for (SDL_Surface** picture :
         {&pictures.sheet, &pictures.fog, &pictures.panel, &pictures.ship}) {
        SDL_FreeSurface(*picture);
        *picture = nullptr;
    }
}
