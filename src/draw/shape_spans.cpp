// Pies and ellipses as rows of spans taken from SDL_gfx once, blended row by row.
#include "draw/shape_spans.h"

#include "draw/gfx_calls.h"

#include <cstring>
#include <vector>

#include "draw/blend_line.h"

namespace {

enum class Kind { Pie, Ellipse };

struct Span {
    Sint16 dy;  // row from the centre
    Sint16 x1;  // columns from the centre, both drawn
    Sint16 x2;
};

// The kind and the three numbers are the key a shape is found by. Colour and position are no part
// of it, so one entry serves draws of different colours at different places.
struct Shape {
    Kind kind;
    Sint16 a, b, c;  // radius, start and end angles; or the two radii
    std::vector<Span> spans;
};

// A pointer returned by find holds only until the next shape is added or dropShapes runs, since
// the vector may move its entries.
std::vector<Shape> gShapes;

const Shape* find(Kind kind, Sint16 a, Sint16 b, Sint16 c) {
    for (const Shape& s : gShapes) {
        if (s.kind == kind && s.a == a && s.b == b && s.c == c) return &s;
    }
    return nullptr;
}

void drawWithGfx(SDL_Surface* s, Kind kind, Sint16 x, Sint16 y, const Shape& shape, Uint32 colour) {
    if (kind == Kind::Pie) {
        filledPieColor(s, x, y, shape.a, shape.b, shape.c, colour);
    } else {
        filledEllipseColor(s, x, y, shape.a, shape.b, colour);
    }
}

// Spans are stored relative to the centre, so adding x and y places them. Each cast keeps the low
// byte after the shift: 0x5BD75560 splits into 0x5B, 0xD7, 0x55 and alpha 0x60.
void drawSpans(SDL_Surface* s, const Shape& shape, Sint16 x, Sint16 y, Uint32 colour) {
    const auto r = static_cast<Uint8>(colour >> 24);
    const auto g = static_cast<Uint8>(colour >> 16);
    const auto b = static_cast<Uint8>(colour >> 8);
    const auto a = static_cast<Uint8>(colour);
    const LineBlender blender(s, r, g, b, a);
    for (const Span& span : shape.spans) {
        blender.line(static_cast<Sint16>(x + span.x1), static_cast<Sint16>(x + span.x2),
                     static_cast<Sint16>(y + span.dy));
    }
}

SDL_Surface* scratch(const SDL_Surface* screen, int size) {
    const SDL_PixelFormat* f = screen->format;
    return SDL_CreateRGBSurface(SDL_SWSURFACE, size, size, f->BitsPerPixel, f->Rmask, f->Gmask,
                                f->Bmask, f->Amask);
}

// Compares only the pixels of each row, since the padding up to the pitch may differ. Both
// surfaces must have the same size and format.
bool samePixels(SDL_Surface* p, SDL_Surface* q) {
    for (int y = 0; y < p->h; ++y) {
        if (std::memcmp(static_cast<Uint8*>(p->pixels) + y * p->pitch,
                        static_cast<Uint8*>(q->pixels) + y * q->pitch,
                        static_cast<size_t>(p->w * p->format->BytesPerPixel)) != 0) {
            return false;
        }
    }
    return true;
}

// Any bytes will do under the probe, as long as they vary.
void paintPattern(SDL_Surface* s) {
    // Each byte depends only on its position, so two surfaces painted separately start out
    // identical and a later difference comes from the drawing.
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int i = 0; i < s->w * s->format->BytesPerPixel; ++i) {
            row[i] = static_cast<Uint8>(i * 7 + y * 13);
        }
    }
}

// Takes the shape's rows from SDL_gfx drawing it opaque on black, then checks that blending
// those rows gives what SDL_gfx gives for a translucent colour over a pattern.
bool prepare(const SDL_Surface* screen, Kind kind, Sint16 a, Sint16 b, Sint16 c, int extent) {
    if (find(kind, a, b, c) != nullptr) return true;
    if (extent < 0 || extent > 1000) return false;
    // Leaves two spare pixels on each side: extent 48 gives a 101-pixel square with its centre at
    // 50 and the shape within columns 2 to 98.
    const int size = 2 * extent + 5;
    const auto centre = static_cast<Sint16>(extent + 2);
    Shape shape{kind, a, b, c, {}};
    SDL_Surface* mask = scratch(screen, size);
    SDL_Surface* byGfx = scratch(screen, size);
    SDL_Surface* bySpans = scratch(screen, size);
    bool ok = mask != nullptr && byGfx != nullptr && bySpans != nullptr;
    if (ok) {
        SDL_FillRect(mask, nullptr, SDL_MapRGB(mask->format, 0, 0, 0));
        drawWithGfx(mask, kind, centre, centre, shape, 0xFFFFFFFF);
        const Uint32 white = SDL_MapRGB(mask->format, 255, 255, 255);
        const int bpp = mask->format->BytesPerPixel;
        for (int y = 0; y < size; ++y) {
            const auto* row = static_cast<const Uint8*>(mask->pixels) + y * mask->pitch;
            int x = 0;
            while (x < size) {
                const auto covered = [&](int at) {
                    Uint32 v = 0;
                    std::memcpy(&v, row + at * bpp, static_cast<size_t>(bpp));
                    return v == white;
                };
                while (x < size && !covered(x))
                    ++x;
                const int start = x;
                while (x < size && covered(x))
                    ++x;
                // x has stopped one past the run, hence x - 1: with the centre at 50, white
                // columns 40 to 60 become x1 = -10 and x2 = 10. A row with gaps gives several
                // spans that never overlap, so no pixel is blended twice.
                if (x > start) {
                    shape.spans.push_back(Span{static_cast<Sint16>(y - centre),
                                               static_cast<Sint16>(start - centre),
                                               static_cast<Sint16>(x - 1 - centre)});
                }
            }
        }
        // At alpha 0x60 the result depends on the pixel beneath, so a missing pixel, one blended
        // twice or a different rounding shows up in the comparison.
        constexpr Uint32 kProbeColour = 0x5BD75560;
        paintPattern(byGfx);
        paintPattern(bySpans);
        drawWithGfx(byGfx, kind, centre, centre, shape, kProbeColour);
        drawSpans(bySpans, shape, centre, centre, kProbeColour);
        ok = samePixels(byGfx, bySpans);
    }
    SDL_FreeSurface(mask);
    SDL_FreeSurface(byGfx);
    SDL_FreeSurface(bySpans);
    // A rejected shape is not stored, so the fill functions do not find it and go to SDL_gfx.
    if (ok) gShapes.push_back(std::move(shape));
    return ok;
}

bool sameFormat(const SDL_Surface* s, const SDL_PixelFormat* f) {
    const SDL_PixelFormat* g = s->format;
    return g->BytesPerPixel == f->BytesPerPixel && g->Rmask == f->Rmask && g->Gmask == f->Gmask &&
           g->Bmask == f->Bmask;
}

// The format the shapes were prepared for.
SDL_PixelFormat gFormat{};

}  // namespace

bool preparePie(const SDL_Surface* screen, Sint16 radius, Sint16 start, Sint16 end) {
    if (!prepareLineBlend(screen)) return false;
    // One format is held for all shapes and find does not look at it, so shapes kept for one
    // format have to be dropped before preparing for another.
    gFormat = *screen->format;
    return prepare(screen, Kind::Pie, radius, start, end, radius);
}

bool prepareEllipse(const SDL_Surface* screen, Sint16 rx, Sint16 ry) {
    if (!prepareLineBlend(screen)) return false;
    gFormat = *screen->format;
    // The third key is a fixed 0, as in the lookup of fillEllipse. The larger radius sizes the
    // scratch surfaces: radii 12 and 5 give a 29-pixel square.
    return prepare(screen, Kind::Ellipse, rx, ry, 0, rx > ry ? rx : ry);
}

void dropShapes() {
    gShapes.clear();
}

void fillPie(SDL_Surface* surface, Sint16 x, Sint16 y, Sint16 radius, Sint16 start, Sint16 end,
             Uint32 colour) {
    const Shape* shape = find(Kind::Pie, radius, start, end);
    // The spans were checked only in the prepared format, so a surface with another pixel size or
    // other colour masks goes to SDL_gfx even for a known pie.
    if (shape == nullptr || !sameFormat(surface, &gFormat)) {
        filledPieColor(surface, x, y, radius, start, end, colour);
        return;
    }
    drawSpans(surface, *shape, x, y, colour);
}

void fillEllipse(SDL_Surface* surface, Sint16 x, Sint16 y, Sint16 rx, Sint16 ry, Uint32 colour) {
    const Shape* shape = find(Kind::Ellipse, rx, ry, 0);
    if (shape == nullptr || !sameFormat(surface, &gFormat)) {
        filledEllipseColor(surface, x, y, rx, ry, colour);
        return;
    }
    drawSpans(surface, *shape, x, y, colour);
}
