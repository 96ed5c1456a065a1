// The whole range ring drawn once, and frames that copy their view out of it.
#include "draw/range_strip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "draw/range_column.h"

namespace {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;

// What the picture was drawn from; a frame uses it only while all of it is unchanged.
struct Strip {
    SDL_Surface* picture = nullptr;
    const SDL_Surface* sheet = nullptr;
    RangeHeader header;
    Rect16 backdrop{};
    std::vector<RangeSegment> segments;  // segmentCount entries
    std::vector<Rect16> fills;           // each segment's fill and surface pictures
    std::vector<Rect16> surfaces;
    int columnsOnScreen = 0;  // whole segments across the screen
};

Strip gStrip;

bool sameRect(const Rect16& a, const Rect16& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameSegment(const RangeSegment& a, const RangeSegment& b) {
    return a.slope == b.slope && a.x == b.x && a.y == b.y && a.surface == b.surface &&
           a.fill == b.fill;
}

bool sameHeader(const RangeHeader& a, const RangeHeader& b) {
    return std::memcmp(&a, &b, sizeof(RangeHeader)) == 0;
}

bool sameFormat(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
    return a->BytesPerPixel == b->BytesPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask && a->Amask == b->Amask && a->palette == nullptr &&
           b->palette == nullptr;
}

SDL_Surface* like(const SDL_Surface* screen, int w, int h) {
    const SDL_PixelFormat* f = screen->format;
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask,
                                f->Amask);
}

void paint(SDL_Surface* s, int byte) {
    std::memset(s->pixels, byte, static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h));
}

bool sameRows(const SDL_Surface* a, const SDL_Surface* b) {
    // Rows of the same width and format.
    const size_t bytes = static_cast<size_t>(a->w) * a->format->BytesPerPixel;
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, bytes) != 0) {
            return false;
        }
    }
    return true;
}

// The segment in strip column k is drawn from what it was drawn from when prepared.
bool unchanged(const World& w, int k) {
    const auto i = static_cast<size_t>(k % gStrip.header.segmentCount);
    const RangeSegment& seg = w.range.segment(static_cast<int>(i));
    return sameSegment(seg, gStrip.segments[i]) &&
           sameRect(w.sprites.firstFrame(seg.fill), gStrip.fills[i]) &&
           sameRect(w.sprites.firstFrame(seg.surface), gStrip.surfaces[i]);
}

}  // namespace

bool prepareRangeStrip(const SDL_Surface* screen, SDL_Surface* sheet, const World& w) {
    dropRangeStrip();
    const RangeHeader& h = w.range.header;
    const int width = h.segmentWidth;
    const int count = h.segmentCount;
    if (width <= 0 || count <= 0 || static_cast<int>(w.range.segments.size()) < count ||
        screen->format->palette != nullptr) {
        return false;
    }
    const int onScreen = kScreenWidth / width;
    // Past the last segment the ring starts again: a view starting at the last one reaches as
    // far as two more columns beyond a screen's worth.
    const int columns = count + onScreen + 2;
    if (onScreen <= 0 || columns * width > INT16_MAX) return false;

    Strip s;
    s.sheet = sheet;
    s.header = h;
    s.backdrop = w.sprites.firstFrame(h.backdrop);
    s.columnsOnScreen = onScreen;
    for (int i = 0; i < count; ++i) {
        const RangeSegment& seg = w.range.segment(i);
        s.segments.push_back(seg);
        s.fills.push_back(w.sprites.firstFrame(seg.fill));
        s.surfaces.push_back(w.sprites.firstFrame(seg.surface));
        // A wider surface reaches into the next column, which a column drawn later covers.
        if (s.surfaces.back().w > width) return false;
    }

    // Each column is drawn alone over black and over white; the two must come out the same.
    // Past the last segment the columns repeat the first ones.
    SDL_Surface* picture = like(screen, columns * width, kScreenHeight);
    SDL_Surface* overBlack = like(screen, width, kScreenHeight);
    SDL_Surface* overWhite = like(screen, width, kScreenHeight);
    bool covered = picture != nullptr && overBlack != nullptr && overWhite != nullptr;
    const size_t columnBytes = static_cast<size_t>(width) * screen->format->BytesPerPixel;
    for (int k = 0; k < count && covered; ++k) {
        paint(overBlack, 0x00);
        paint(overWhite, 0xFF);
        drawRangeColumn(overBlack, sheet, w, w.range.segment(k), 0, 0);
        drawRangeColumn(overWhite, sheet, w, w.range.segment(k), 0, 0);
        covered = sameRows(overBlack, overWhite);
        for (int y = 0; y < kScreenHeight && covered; ++y) {
            const auto* from = static_cast<const Uint8*>(overBlack->pixels) + y * overBlack->pitch;
            auto* row = static_cast<Uint8*>(picture->pixels) + y * picture->pitch;
            for (int copy = k; copy < columns; copy += count)
                std::memcpy(row + static_cast<size_t>(copy) * columnBytes, from, columnBytes);
        }
    }
    SDL_FreeSurface(overBlack);
    SDL_FreeSurface(overWhite);
    if (!covered) {
        SDL_FreeSurface(picture);
        return false;
    }
    s.picture = picture;
    gStrip = std::move(s);
    return true;
}

bool copyRangeStrip(SDL_Surface* screen, const SDL_Surface* sheet, const World& w) {
    const Strip& s = gStrip;
    if (s.picture == nullptr || sheet != s.sheet || screen->w != kScreenWidth ||
        screen->h != kScreenHeight || !sameFormat(screen->format, s.picture->format)) {
        return false;
    }
    const SDL_Rect& box = screen->clip_rect;
    if (box.x != 0 || box.y != 0 || box.w != kScreenWidth || box.h != kScreenHeight) return false;
    const RangeHeader& h = w.range.header;
    if (!sameHeader(h, s.header) || !sameRect(w.sprites.firstFrame(h.backdrop), s.backdrop)) {
        return false;
    }

    // The plain views: from the first segment to the last, the first column cut by `off`.
    const int width = h.segmentWidth;
    const int viewX = w.vport.x;
    if (viewX < 0 || viewX / width >= h.segmentCount) return false;
    const int first = viewX / width;
    const int off = viewX - first * width;
    const int columns = off > 0 ? s.columnsOnScreen + 2 : s.columnsOnScreen;
    for (int c = 0; c < columns; ++c) {
        if (!unchanged(w, first + c)) return false;
    }

    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return false;
    const int bpp = screen->format->BytesPerPixel;
    const size_t bytes = static_cast<size_t>(std::min(kScreenWidth, columns * width - off) * bpp);
    const auto* from = static_cast<const Uint8*>(s.picture->pixels) + viewX * bpp;
    auto* to = static_cast<Uint8*>(screen->pixels);
    for (int y = 0; y < kScreenHeight; ++y) {
        std::memcpy(to + y * screen->pitch, from + y * s.picture->pitch, bytes);
    }
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
    return true;
}

void dropRangeStrip() {
    SDL_FreeSurface(gStrip.picture);
    gStrip = Strip{};
}
