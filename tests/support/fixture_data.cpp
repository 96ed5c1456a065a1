// A small, plain data set for tests.
#include "support/fixture_data.h"

#include <SDL/SDL.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kSpriteCount = 183;
constexpr int kCell = 40;  // every sprite sits in its own 40 x 40 cell of the sheet
constexpr int kCellsPerRow = 16;

// Frame size of a sprite: families of eight grow by lane; the rest are fixed.
void spriteSize(int n, int& w, int& h) {
    // Sprite 8 is lane 1 and measures 10 x 7; sprite 15 is lane 8 and measures 24 x 14. Sprites
    // outside the families count as lane 4, so they measure 16 x 10 unless a case below overrides
    // it.
    const int lane = (n >= 8 && n < 160) ? (n - 8) % 8 + 1 : 4;
    w = 8 + 2 * lane;
    h = 6 + lane;
    // From 120 x 50 for sprite 160 up to 144 x 68 for sprite 166, which still fits the 160 x 80
    // boss picture.
    if (n >= 160 && n <= 166) {  // the mother ship lives on its own picture
        w = 120 + 4 * (n - 160);
        h = 50 + 3 * (n - 160);
    }
    if (n == kFixtureBackdrop || n == kFixtureFill) {
        w = 32;
        h = 32;
    }
    if (n == kFixtureSurface) {
        w = 32;
        h = 16;
    }
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

void writeSpriteFile(const fs::path& path) {
    // The header holds the highest sprite number, 182, not the count of 183.
    std::string text = "#:" + std::to_string(kSpriteCount - 1) + "\n";
    for (int n = 0; n < kSpriteCount; ++n) {
        int w, h;
        spriteSize(n, w, h);
        // These sprites are cut from the top-left corner of their picture, not from a numbered
        // cell of the sheet.
        const bool onShip = (n >= 160 && n <= 166) || (n >= 175 && n <= 178);
        const int x = onShip ? 0 : (n % kCellsPerRow) * kCell;
        const int y = onShip ? 0 : (n / kCellsPerRow) * kCell;
        const bool animated = (n >= 56 && n <= 87) || (n >= 104 && n <= 119) || n == 179;
        const int frames = animated ? 2 : 1;
        // The ship's box is its hit box; the fork in hand is placed by its box offset.
        const int boxX = onShip ? 10 : 0;
        const int boxY = onShip ? 10 : (n >= 144 && n <= 151 ? -8 : 0);
        text += "s:" + std::to_string(boxX) + "," + std::to_string(boxY) + "," + std::to_string(w) +
                "," + std::to_string(h) + ",0," + std::to_string(frames) + ",0\n";
        // Both frames of an animated sprite name the same rectangle, so a change of frame never
        // changes what is drawn.
        for (int f = 0; f < frames; ++f) {
            text += "q:" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) +
                    "," + std::to_string(h) + "\n";
        }
    }
    writeText(path, text);
}

void writeRangeFile(const fs::path& path, const FixtureLayout& l) {
    std::string text = "#:" + std::to_string(l.floorY) + "," + std::to_string(l.segmentCount) +
                       "," + std::to_string(l.groundY) + "," + std::to_string(l.pastureY) + "," +
                       std::to_string(l.slopeStep) + "," + std::to_string(l.segmentWidth) + ",0," +
                       std::to_string(kFixtureBackdrop) + "\n";
    // Every segment gets the same record, which makes the range uniform from end to end. The
    // number of records must match the count in the header.
    for (int i = 0; i < l.segmentCount; ++i) {
        text +=
            "r:1," + std::to_string(kFixtureSurface) + "," + std::to_string(kFixtureFill) + "\n";
    }
    writeText(path, text);
}

SDL_Surface* makePicture(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
    return s;
}

// Takes over the surface and frees it, so a caller can pass a new picture straight in but must not
// use it afterwards.
void savePicture(SDL_Surface* s, const fs::path& path) {
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
}

// Each sprite cell gets its own colour so tests can tell pictures apart on the screen.
void writeSheet(const fs::path& path) {
    // Twelve rows of sixteen cells hold 192 sprites, enough for all 183. The fill is the colour
    // key that shows where no sprite is.
    SDL_Surface* s = makePicture(kCellsPerRow * kCell, 12 * kCell, 255, 85, 213);
    // Ascending order matters: the ship's sizes are larger than a cell and spill to the right and
    // down, over cells with higher numbers. Those are painted later, so their own rectangles come
    // out whole.
    for (int n = 0; n < kSpriteCount; ++n) {
        int w, h;
        spriteSize(n, w, h);
        SDL_Rect r{static_cast<Sint16>((n % kCellsPerRow) * kCell),
                   static_cast<Sint16>((n / kCellsPerRow) * kCell), static_cast<Uint16>(w),
                   static_cast<Uint16>(h)};
        // Red alone identifies the sprite, since the numbers stay below 256. Sprite 100, for
        // example, is (100, 155, 40).
        SDL_FillRect(s, &r,
                     SDL_MapRGB(s->format, static_cast<uint8_t>(n), static_cast<uint8_t>(255 - n),
                                static_cast<uint8_t>(40 + n % 100)));
    }
    savePicture(s, path);
}

// Glyph widths, heights and strip rows of the seven text styles, and how many glyphs each strip
// holds (the digits-only strip has the ten digits and a space).
struct FontStrip {
    int w, h, y, glyphs;
};
// Glyphs stand side by side without gaps, so glyph g starts at column g x w. The widest strips end
// at column 296, short of the cursor box, and no two strips share a row.
constexpr FontStrip kFontStrips[7] = {{8, 8, 0, 37},   {8, 8, 10, 37},  {5, 8, 128, 11},
                                      {8, 11, 20, 37}, {7, 10, 31, 37}, {8, 11, 41, 37},
                                      {7, 10, 53, 37}};

void putRgb(SDL_Surface* s, int x, int y, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Rect px{static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
    SDL_FillRect(s, &px, SDL_MapRGB(s->format, r, g, b));
}

void writeFont(const fs::path& path) {
    SDL_Surface* s = makePicture(330, 140, 255, 85, 213);
    for (int style = 0; style < 7; ++style) {
        const FontStrip& f = kFontStrips[style];
        // No glyph is wider than 8 pixels, so row x 8 + column is different for each pixel of a
        // glyph. In style 3, glyph 5, row 2, column 4 becomes (243, 5, 20).
        for (int g = 0; g < f.glyphs; ++g)
            for (int row = 0; row < f.h; ++row)
                for (int col = 0; col < f.w; ++col)
                    putRgb(s, g * f.w + col, f.y + row, static_cast<Uint8>(kFontGlyphRed + style),
                           static_cast<Uint8>(g), static_cast<Uint8>(row * 8 + col));
    }
    // A 14 x 14 box in the top right corner. Its red of 250 lies above 246, the highest that a
    // glyph uses, so the two cannot be confused.
    for (int row = 0; row < 14; ++row)
        for (int col = 316; col < 330; ++col)
            putRgb(s, col, row, kFontCursorRed, kFontCursorRed, static_cast<Uint8>(row));
    savePicture(s, path);
}

// Builds a mono 16-bit PCM file at 22050 Hz: a 44-byte header and 64 samples of silence, about 3
// ms.
void writeWav(const fs::path& path) {
    const uint32_t samples = 64;
    const uint32_t dataBytes = samples * 2;
    std::vector<uint8_t> b;
    // WAV numbers are little-endian; writing them byte by byte gives that order on any host.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    // Copies exactly four characters and leaves out the string's terminator.
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 36 + 128 = 164 for a file of 172 bytes.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    // Bytes per second, then bytes per sample frame; both must agree with one channel of 16 bits.
    u32(22050 * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    b.resize(b.size() + dataBytes, 0);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

}  // namespace

void writeFixtureData(const std::string& dir, const FixtureLayout& layout) {
    const fs::path bmp = fs::path(dir) / "bmp";
    const fs::path wav = fs::path(dir) / "wav";
    fs::create_directories(bmp);
    fs::create_directories(wav);
    writeRangeFile(bmp / "range.elf", layout);
    writeSpriteFile(bmp / "sprite.elf");
    writeSheet(bmp / "truck.png");
    savePicture(makePicture(320, 60, 200, 200, 220), bmp / "fog.png");
    savePicture(makePicture(242, 138, 90, 60, 30), bmp / "door.png");
    savePicture(makePicture(160, 80, 60, 60, 70), bmp / "boss.png");
    writeFont(bmp / "alpha.png");
    const char* screens[] = {"brand", "vexlo", "adios",  "abducted", "shithaus",  "semi",
                             "help",  "frame", "tentry", "help-pad", "tentry-pad"};
    // Each screen gets its own red, from 10 to 210 in steps of 20, so one pixel tells which
    // picture is showing. Eleven names fit; the shade would wrap past 255 after a few more.
    uint8_t shade = 10;
    for (const char* name : screens) {
        savePicture(makePicture(320, 240, shade, 0, 0), bmp / (std::string(name) + ".png"));
        shade = static_cast<uint8_t>(shade + 20);
    }
    // Unlike the sprite file's header, this one holds the count: 18 names, sound0 to sound17.
    std::string manifest = "#:18\n";
    for (int n = 0; n < 18; ++n) {
        const std::string name = "sound" + std::to_string(n);
        manifest += "w:" + name + "\n";
        writeWav(wav / (name + ".wav"));
    }
    writeText(wav / "racket.elf", manifest);
}

// Joins the bytes lowest first, then lets SDL undo the surface's channel masks. The coordinates
// are not checked, so they must lie inside the surface.
SDL_Color surfacePixel(SDL_Surface* surface, int x, int y) {
    const int bpp = surface->format->BytesPerPixel;
    const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * bpp;
    uint32_t raw = 0;
    for (int i = 0; i < bpp; ++i)
        raw |= static_cast<uint32_t>(p[i]) << (8 * i);
    SDL_Color c{};
    SDL_GetRGB(raw, surface->format, &c.r, &c.g, &c.b);
    return c;
}

std::string readFixtureText(SDL_Surface* surface, int x, int y, int style, int length) {
    const FontStrip& f = kFontStrips[style];
    std::string text;
    for (int i = 0; i < length; ++i) {
        const SDL_Color c = surfacePixel(surface, x + i * f.w, y - 1);
        // Blue is 0 only at a glyph's top-left pixel, so a text drawn off its place, or in another
        // style, reads as '_' instead of as a letter.
        if (c.r != kFontGlyphRed + style || c.b != 0) {
            text += '_';
        } else if (style == 2) {
            // The digits-only strip has its digits first and the space as glyph 10.
            text += c.g == 10 ? ' ' : static_cast<char>('0' + c.g);
        } else if (c.g < 26) {
            text += static_cast<char>('A' + c.g);
        } else {
            // Glyphs 26 to 35 are the digits and 36 is the space: green 30 reads as '4'.
            text += c.g < 36 ? static_cast<char>('0' + c.g - 26) : ' ';
        }
    }
    return text;
}
