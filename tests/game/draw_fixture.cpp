// The synthetic sheet, catalogue, range and screen shared by the drawing tests.
#include "draw_fixture.h"

#include <cstddef>
#include <cstring>
#include <ostream>

namespace {

// Builds the world the drawing tests render from, and reads screen pixels back as places on the
// sheet. The constructor makes both surfaces, then paints the entity and range pictures through
// defineSprite, which packs them left to right in rows and enters their rectangles in the
// catalogue. The packing position only moves forward, so defining a sprite again uses new sheet
// space. Once a test has drawn, probe turns a pixel's colour back into sprite, frame, row and
// column.
constexpr int kSheetSize = 1024;
constexpr int kFrameRows = 64;

// Which sprite numbers a family covers and how its pictures are sized.
struct Family {
    int first;
    int last;
    int width;
    int height;
    int frameCount;
    Box16 box;
};

// The ranges follow on from 0 to 179 without gaps or overlaps. An overlap would let the later
// family replace the earlier one's catalogue entry, and numbers from 180 up belong to the range
// pictures.
constexpr Family kFamilies[] = {
    {0, 0, kGuyW, kGuyH, 1, {}},                // the truck on an unknown slope
    {1, 7, 10, 10, 1, {}},                      // unused numbers
    {8, 31, kGuyW, kGuyH, 1, {}},               // the truck on flat, rising, falling ground
    {32, 39, kGuyShadowW, kGuyShadowH, 1, {}},  // the truck's shadow
    {40, 47, kSaucerShadowW, kSaucerShadowH, 1, {}},
    {48, 55, kHitSaucerW, kHitSaucerH, 2, {}},    // hit saucer, odd height
    {56, 63, kSaucerW, kSaucerH, 2, {}},          // saucer
    {64, 87, kCowW, kCowH, 3, {}},                // cows walking sideways
    {88, 103, kCowShadowW, kCowShadowH, 1, {}},   // cow shadows
    {104, 119, kUpDownCowW, kCowH, 3, {}},        // cows walking up and down
    {120, 127, kCowW, kCowH, 2, {}},              // cows in a beam
    {128, 135, kCowW, kCowH, 2, {}},              // taken cows
    {136, 143, kCowW, kCowH, 1, {}},              // run-over cows
    {144, 151, kForkW, kForkH, 1, kForkBox},      // fork in hand
    {152, 159, kHitShadowW, kHitShadowH, 1, {}},  // hit-saucer shadow
    {160, 179, 10, 10, 1, {}},                    // mother-ship pictures, unused here
};

// Rows are stepped by pitch, not by width times 3, because SDL may pad each row. Coordinates are
// not checked, so callers must stay inside the surface.
Uint8* pixelAddress(SDL_Surface* s, int x, int y) {
    return static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
}

}  // namespace

SurfacePtr makeSurface24(int width, int height) {
    SurfacePtr s(SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 24, 0xFF0000, 0xFF00, 0xFF, 0));
    if (!s) ADD_FAILURE() << "cannot make a surface: " << SDL_GetError();
    return s;
}

Rgb pixelAt(SDL_Surface* s, int x, int y) {
    // Only three of the four bytes are copied in, so the top one has to start at zero.
    Uint32 v = 0;
    std::memcpy(&v, pixelAddress(s, x, y), 3);  // little-endian 24-bit pixel
    Rgb c;
    SDL_GetRGB(v, s->format, &c.r, &c.g, &c.b);
    return c;
}

void putPixel(SDL_Surface* s, int x, int y, Rgb c) {
    const Uint32 v = SDL_MapRGB(s->format, c.r, c.g, c.b);
    // Three bytes exactly: a fourth would overwrite the start of the next pixel.
    std::memcpy(pixelAddress(s, x, y), &v, 3);
}

void fillSurface(SDL_Surface* s, Rgb c) {
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, c.r, c.g, c.b));
}

// GoogleTest finds this overload by its name and signature and uses it to print a SheetPixel in
// failure messages.
void PrintTo(const SheetPixel& p, std::ostream* os) {
    if (p.sprite < 0) {
        *os << "blank";
        return;
    }
    *os << "sprite " << p.sprite << " frame " << p.frame << " row " << p.row << " col " << p.col;
}

SheetPixel sheetPixel(int sprite, int frame, int row, int col) {
    return SheetPixel{sprite, frame, row, col};
}

DrawFixture::DrawFixture()
    : sheet(makeSurface24(kSheetSize, kSheetSize)), screen(makeSurface24(320, 240)) {
    // The key colour goes on before any sprite is painted: the gaps between frames and the sprites
    // defined as clear are never painted and rely on it.
    fillSurface(sheet.get(), kColourKey);
    SDL_SetColorKey(sheet.get(), SDL_SRCCOLORKEY,
                    SDL_MapRGB(sheet->format, kColourKey.r, kColourKey.g, kColourKey.b));
    fillSurface(screen.get(), kBlank);
    world.vport.x = 0;
    defineEntitySprites();
    setRange(32, 16, 150);
}

void DrawFixture::defineSprite(int n, int width, int height, int frameCount, Box16 box,
                               bool clear) {
    const int painted = frameCount > 0 ? frameCount : 1;
    // Each frame is followed by one unpainted column, so three frames of width 20 take 63 pixels.
    // A drawer that reads one column too far gets the key colour, not the next frame.
    const int spanWidth = painted * (width + 1);
    if (packX_ + spanWidth > kSheetSize) {
        packX_ = 0;
        packY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    // Checked after the move to a new row and before the catalogue is touched, so a sprite that
    // does not fit leaves no entry. Taller than kFrameRows, its rows would run into the next
    // frame's green values.
    if (packY_ + height > kSheetSize || spanWidth > kSheetSize || height > kFrameRows) {
        ADD_FAILURE() << "sprite " << n << " does not fit the test sheet";
        return;
    }

    auto& entries = world.sprites.entries;
    if (entries.size() <= static_cast<std::size_t>(n)) entries.resize(n + 1);
    // This is the highest sprite number, not the number of entries: with entries 0 to 179 it is
    // 179.
    world.sprites.spriteCount = static_cast<int16_t>(entries.size() - 1);
    Sprite& sprite = entries[n];
    sprite = Sprite{};
    sprite.frameCount = static_cast<int16_t>(frameCount);
    sprite.box = box;
    // The extra last rectangle stays empty, except when frameCount is 0: then the single painted
    // frame fills it.
    sprite.frames.assign(frameCount + 1, Rect16{});

    for (int f = 0; f < painted; ++f) {
        const int x0 = packX_ + f * (width + 1);
        sprite.frames[f] = Rect16{static_cast<int16_t>(x0), static_cast<int16_t>(packY_),
                                  static_cast<uint16_t>(width), static_cast<uint16_t>(height)};
        if (clear) continue;  // the sheet is colour key already
        for (int row = 0; row < height; ++row) {
            for (int col = 0; col < width; ++col) {
                // Sprite 64, frame 2, row 5, column 7 becomes red 64, green 2 * 64 + 5 = 133, blue
                // 7.
                const Rgb c{static_cast<Uint8>(n), static_cast<Uint8>(f * kFrameRows + row),
                            static_cast<Uint8>(col)};
                putPixel(sheet.get(), x0 + col, packY_ + row, c);
            }
        }
    }
    packX_ += spanWidth;
    if (height > rowHeight_) rowHeight_ = height;
}

void DrawFixture::defineEntitySprites() {
    for (const Family& family : kFamilies) {
        for (int n = family.first; n <= family.last; ++n) {
            defineSprite(n, family.width, family.height, family.frameCount, family.box);
        }
    }
}

void DrawFixture::setRange(int16_t width, int16_t count, int16_t groundY) {
    defineSprite(kBackdropSprite, width, kBackdropHeight);
    defineSprite(kFillSprite, width, kFillHeight);
    defineSprite(kClearSurfaceSprite, width, kSurfaceHeight, 1, {}, true);
    // At most 64 surface pictures keep the numbers within 184 to 247. In a longer range they
    // repeat: segment 70 gets picture 184 + 70 % 64 = 190.
    const int distinctSurfaces = count < 64 ? count : 64;
    for (int i = 0; i < distinctSurfaces; ++i) {
        defineSprite(kFirstSurfaceSprite + i, width, kSurfaceHeight);
    }

    RangeHeader& h = world.range.header;
    h = RangeHeader{};
    h.segmentCount = count;
    h.segmentWidth = width;
    // The last column of the range, counted from 0: 16 segments of width 32 give 511.
    h.lastX = static_cast<int16_t>(count * width - 1);
    h.backdrop = kBackdropSprite;
    world.range.segments.assign(count + 1, RangeSegment{});
    for (int i = 0; i < count; ++i) {
        RangeSegment& seg = world.range.segments[i];
        seg.x = static_cast<int16_t>(i * width);
        seg.fill = kFillSprite;
        setSegment(i, Slope::Flat, groundY,
                   static_cast<int16_t>(kFirstSurfaceSprite + i % distinctSurfaces));
    }
}

void DrawFixture::setSegment(int index, int16_t slope, int16_t y, int16_t surface) {
    // at() throws for an index outside the vector. Only slope, y and surface change; x and fill
    // keep what setRange gave them.
    RangeSegment& seg = world.range.segments.at(index);
    seg.slope = slope;
    seg.y = y;
    seg.surface = surface;
}

void DrawFixture::setHerd(std::initializer_list<Cow> cows) {
    world.herdSize = static_cast<int16_t>(cows.size());
    // Replaces the whole herd, so references to earlier cows become invalid. The one entry past
    // herdSize is value-initialised.
    world.herd = std::make_unique<Cow[]>(cows.size() + 1);
    std::size_t i = 0;
    for (const Cow& cow : cows)
        world.herd[i++] = cow;
}

SheetPixel DrawFixture::probe(int x, int y) const {
    const Rgb c = pixelAt(screen.get(), x, y);
    // Blank has to be tested first, or white would decode as sprite 255. A key-coloured pixel that
    // reached the screen does decode that way: green 85 gives frame 1, row 21.
    if (c == kBlank) return kBlankPixel;
    return SheetPixel{c.r, c.g / kFrameRows, c.g % kFrameRows, c.b};
}

void DrawFixture::expectProbes(const std::vector<Probe>& probes) const {
    for (const Probe& p : probes) {
        EXPECT_EQ(probe(p.x, p.y), p.expected) << "at (" << p.x << ", " << p.y << ")";
    }
}
