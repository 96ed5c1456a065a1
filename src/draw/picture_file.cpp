// Pictures: the declared size is read from the header and checked, then the file decoded.
#include "draw/picture_file.h"

#include <SDL/SDL_image.h>

#include "platform/regular_open.h"
#include "platform/stderr_capture.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t bigEndian32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

uint32_t littleEndian32(const uint8_t* p) {
    return static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[1]) << 8 | p[0];
}

uint32_t littleEndian16(const uint8_t* p) {
    return static_cast<uint32_t>(p[1]) << 8 | p[0];
}

// A PNG: the signature, then the IHDR chunk (length 13) with the width and height.
bool readPng(const uint8_t* b, std::size_t count, PictureSize& size) {
    if (count < 24 || std::memcmp(b, kPngSignature, sizeof kPngSignature) != 0 ||
        bigEndian32(b + 8) != 13 || std::memcmp(b + 12, "IHDR", 4) != 0)
        return false;
    size = {PictureFormat::Png, bigEndian32(b + 16), bigEndian32(b + 20)};
    return true;
}

// A BMP: "BM", then after the file header an info header of 12 bytes (16-bit sizes) or more
// (32-bit sizes, the height negative for rows stored top-down).
bool readBmp(const uint8_t* b, std::size_t count, PictureSize& size) {
    if (count < 26 || b[0] != 'B' || b[1] != 'M') return false;
    if (littleEndian32(b + 14) == 12) {
        size = {PictureFormat::Bmp, littleEndian16(b + 18), littleEndian16(b + 20)};
        return true;
    }
    const auto height = static_cast<int32_t>(littleEndian32(b + 22));
    const uint32_t rows =
        height < 0 ? 0u - static_cast<uint32_t>(height) : static_cast<uint32_t>(height);
    size = {PictureFormat::Bmp, littleEndian32(b + 18), rows};
    return true;
}

bool tooLarge(const PictureSize& size) {
    return size.width > LargestPictureSide || size.height > LargestPictureSide ||
           uint64_t{size.width} * size.height > LargestPicturePixels;
}

// libpng's own reason for a picture it could not read, from the line it wrote ("libpng error:
// IDAT: CRC error"), or "" when it wrote none.
std::string libpngReason(const std::string& said) {
    constexpr std::string_view kError = "libpng error: ";
    const size_t at = said.rfind(kError);
    if (at == std::string::npos) return {};
    const size_t from = at + kError.size();
    return said.substr(from, said.find_first_of("\r\n", from) - from);
}

// Closes the file on every way out.
struct ClosedRW {
    SDL_RWops* rw;
    ~ClosedRW() {
        if (rw) SDL_RWclose(rw);
    }
};

}  // namespace

PictureSize readPictureSize(const uint8_t* bytes, std::size_t count) {
    PictureSize size;
    if (!readPng(bytes, count, size) && !readBmp(bytes, count, size)) return {};
    return size;
}

SDL_Surface* loadPicture(const char* path) {
    const ClosedRW file{openRegularRW(path)};
    if (file.rw == nullptr) return nullptr;
    uint8_t header[PictureHeaderBytes] = {};
    const int got = SDL_RWread(file.rw, header, 1, PictureHeaderBytes);
    const PictureSize size = readPictureSize(header, got > 0 ? static_cast<std::size_t>(got) : 0);
    if (size.format == PictureFormat::Unknown) {
        SDL_SetError("not a PNG picture");
        return nullptr;
    }
    if (size.width == 0 || size.height == 0 || tooLarge(size)) {
        char why[80];
        std::snprintf(why, sizeof why, "%u x %u pixels, %s", static_cast<unsigned>(size.width),
                      static_cast<unsigned>(size.height),
                      tooLarge(size) ? "more than the game can use" : "an empty picture");
        SDL_SetError("%s", why);
        return nullptr;
    }
    if (SDL_RWseek(file.rw, 0, RW_SEEK_SET) != 0) return nullptr;
    // libpng says what it finds wrong on standard error, ahead of the game's own line: its
    // reason goes into that one line instead, and its warnings about a picture it still reads
    // are left unsaid.
    SDL_Surface* picture = nullptr;
    const std::string said = catchingStandardError([&] {
        picture =
            size.format == PictureFormat::Png ? IMG_LoadPNG_RW(file.rw) : IMG_LoadBMP_RW(file.rw);
    });
    const std::string reason = libpngReason(said);
    if (picture == nullptr && !reason.empty()) SDL_SetError("%s", reason.c_str());
    return picture;
}
