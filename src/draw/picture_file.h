// Reading the game's pictures (PNG, or BMP), with their size checked before any pixel memory is
// had.
#pragma once

#include <SDL/SDL.h>

#include <cstddef>
#include <cstdint>

// The most a picture may hold: the game's pictures are a screen or a sheet of sprites (the
// largest, the sprite sheet, has about 315,000 pixels), and 16 MB of pixels is a quarter of
// what the handheld has in all. A side longer than 16383 pixels would not fit SDL's 16-bit row
// pitch at 4 bytes a pixel.
constexpr uint32_t LargestPictureSide = 16383;
constexpr uint32_t LargestPicturePixels = 2048 * 2048;

enum class PictureFormat { Unknown, Png, Bmp };

struct PictureSize {
    PictureFormat format = PictureFormat::Unknown;
    uint32_t width = 0;
    uint32_t height = 0;
};

// The bytes at the start of a picture file that give its format and size.
constexpr std::size_t PictureHeaderBytes = 26;

// The format and size the first bytes of a picture file declare: a PNG's signature and IHDR
// chunk, or a BMP's file and info headers. Unknown when they are neither.
PictureSize readPictureSize(const uint8_t* bytes, std::size_t count);

// Loads the picture at path. A file that is neither a PNG nor a BMP, or declares no pixels or more
// than the game can use, is refused before it is decoded. nullptr on failure, with the reason in
// SDL_GetError() (libpng's own where it gave one; it writes nothing to standard error).
SDL_Surface* loadPicture(const char* path);
