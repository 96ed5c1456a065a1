// IMG_Load and IMG_LoadPNG_RW for the builds without SDL_image: the browser's, where the
// stb_image that emscripten ships decodes the PNG pictures, and the handheld packages' own
// libSDL_image (dist/handheld/libs, with Debian's stb_image). The surfaces are laid out as
// SDL_image lays them out, so the game converts and blits the same surfaces as on the desktop:
// RGB as 24-bit with red in the first byte, RGBA as 32-bit with alpha in the last; grey as RGB
// and grey with alpha as RGBA. In the browser a picture may be a stand-in for a file that follows
// the page's first bundle (later.h): the file is waited for and decoded instead.
#include <SDL/SDL_image.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifdef __EMSCRIPTEN__
#include "later.h"
#endif

namespace {

bool readWhole(const char* path, std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    unsigned char block[65536];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;)
        bytes.insert(bytes.end(), block, block + n);
    const bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}

// The surface SDL_image makes of a PNG picture held in memory; `name` for the error.
SDL_Surface* decodePng(const std::vector<unsigned char>& bytes, const char* name) {
    const auto load = [&bytes](int& w, int& h, int& channels, int wanted) {
        return stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h,
                                     &channels, wanted);
    };
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = load(w, h, channels, 0);
    // Grey pictures are read again as RGB, and grey with alpha as RGBA: the colours SDL_image
    // gives them, in the two layouts below.
    if (pixels && (channels == 1 || channels == 2)) {
        stbi_image_free(pixels);
        channels += 2;
        int fileChannels = 0;
        pixels = load(w, h, fileChannels, channels);
    }
    if (!pixels) {
        SDL_SetError("%s: %s", name, stbi_failure_reason());
        return nullptr;
    }
    const bool withAlpha = channels == 4;
    // Red in the first byte of a pixel, then green, blue and alpha: wasm and ARM are little-endian.
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, channels * 8, 0x000000FF, 0x0000FF00,
                                          0x00FF0000, withAlpha ? 0xFF000000 : 0);
    if (s) {
        const auto row = static_cast<std::size_t>(w * channels);
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, pixels + y * row, row);
    }
    stbi_image_free(pixels);
    return s;
}

// The bytes of the picture itself: those of the file a stand-in points to, once it has come.
bool realPicture(std::vector<unsigned char>& bytes) {
#ifdef __EMSCRIPTEN__
    const std::string later = laterPictureName(bytes);
    if (!later.empty()) return awaitLaterFile(later, bytes);
#else
    (void)bytes;
#endif
    return true;
}

}  // namespace

extern "C" SDL_Surface* IMG_Load(const char* file) {
    std::vector<unsigned char> bytes;
    if (!readWhole(file, bytes)) {
        SDL_SetError("Couldn't open %s", file);
        return nullptr;
    }
    if (!realPicture(bytes)) return nullptr;
    return decodePng(bytes, file);
}

extern "C" SDL_Surface* IMG_LoadPNG_RW(SDL_RWops* src) {
    std::vector<unsigned char> bytes;
    unsigned char block[65536];
    for (int n; (n = SDL_RWread(src, block, 1, sizeof block)) > 0;)
        bytes.insert(bytes.end(), block, block + n);
    if (!realPicture(bytes)) return nullptr;
    return decodePng(bytes, "picture");
}

extern "C" SDL_Surface* IMG_LoadBMP_RW(SDL_RWops* src) {
    return SDL_LoadBMP_RW(src, 0);
}
