// The picture loader of the browser build and the handheld packages (web/image.cpp), built here
// on the desktop's SDL 1.2 in place of SDL_image: PNG pictures of every colour type come out with
// their colours in the two layouts SDL_image gives, and what is no picture is refused by name.
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/scratch_dir.h"

namespace {

constexpr int kWidth = 3;
constexpr int kHeight = 2;

// A PNG picture of kWidth x kHeight pixels with `channels` bytes each (grey, grey and alpha, RGB,
// RGBA), as stb_image_write encodes it.
std::vector<uint8_t> png(int channels, const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> bytes;
    const auto append = [](void* to, void* data, int size) {
        const auto* from = static_cast<const uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(to)->insert(
            static_cast<std::vector<uint8_t>*>(to)->end(), from, from + size);
    };
    EXPECT_NE(stbi_write_png_to_func(append, &bytes, kWidth, kHeight, channels, pixels.data(),
                                     kWidth * channels),
              0);
    return bytes;
}

using Rgba = std::array<Uint8, 4>;

// The colour of every pixel of `s`, row by row, as SDL reads it through the surface's format.
std::vector<Rgba> colours(SDL_Surface* s) {
    std::vector<Rgba> found;
    const int bytes = s->format->BytesPerPixel;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * bytes;
            Uint32 value = 0;
            for (int i = bytes - 1; i >= 0; --i)
                value = value << 8 | p[i];
            Rgba c{};
            SDL_GetRGBA(value, s->format, &c[0], &c[1], &c[2], &c[3]);
            found.push_back(c);
        }
    }
    return found;
}

struct Case {
    const char* name;
    int channels;
    // The layout SDL_image gives: 24-bit without alpha, 32-bit with it, red in the first byte.
    int bitsPerPixel;
    Uint32 alphaMask;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class PictureLoader : public testing::TestWithParam<Case> {};

TEST_P(PictureLoader, ReadsEveryPixelInSdlImagesLayout) {
    const Case& c = GetParam();
    // Every byte of every pixel differs, so a channel read from the wrong place shows.
    std::vector<uint8_t> pixels;
    std::vector<Rgba> expected;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        std::array<uint8_t, 4> px{
            static_cast<uint8_t>(10 + 40 * i), static_cast<uint8_t>(20 + 40 * i),
            static_cast<uint8_t>(30 + 40 * i), static_cast<uint8_t>(5 + 50 * i)};
        pixels.insert(pixels.end(), px.begin(), px.begin() + c.channels);
        const bool grey = c.channels <= 2;
        const Uint8 alpha = c.channels == 2 ? px[1] : c.channels == 4 ? px[3] : 255;
        expected.push_back(grey ? Rgba{px[0], px[0], px[0], alpha}
                                : Rgba{px[0], px[1], px[2], alpha});
    }
    const std::vector<uint8_t> file = png(c.channels, pixels);

    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    SDL_Surface* s = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(s->w, kWidth);
    EXPECT_EQ(s->h, kHeight);
    EXPECT_EQ(s->format->BitsPerPixel, c.bitsPerPixel);
    EXPECT_EQ(s->format->Rmask, 0x000000FFu);
    EXPECT_EQ(s->format->Gmask, 0x0000FF00u);
    EXPECT_EQ(s->format->Bmask, 0x00FF0000u);
    EXPECT_EQ(s->format->Amask, c.alphaMask);
    EXPECT_EQ(colours(s), expected);
    SDL_FreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(ColourTypes, PictureLoader,
                         testing::Values(Case{"grey", 1, 24, 0},
                                         Case{"grey_alpha", 2, 32, 0xFF000000u},
                                         Case{"rgb", 3, 24, 0}, Case{"rgba", 4, 32, 0xFF000000u}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(PictureLoaderFiles, ReadsAPictureByNameAndRefusesWhatIsNone) {
    ScratchDir dir;
    writeBytes("grey.png", png(1, std::vector<uint8_t>(kWidth * kHeight, 77)));
    writeBytes("not-a-picture.png", {'n', 'o', 't', ' ', 'a', ' ', 'P', 'N', 'G'});

    SDL_Surface* s = IMG_Load("grey.png");
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(colours(s), std::vector<Rgba>(kWidth * kHeight, Rgba{77, 77, 77, 255}));
    SDL_FreeSurface(s);

    EXPECT_EQ(IMG_Load("not-a-picture.png"), nullptr);
    EXPECT_EQ(std::string(SDL_GetError()).rfind("not-a-picture.png: ", 0), 0u) << SDL_GetError();
    EXPECT_EQ(IMG_Load("missing.png"), nullptr);
    EXPECT_EQ(std::string(SDL_GetError()), "Couldn't open missing.png");
}

}  // namespace
