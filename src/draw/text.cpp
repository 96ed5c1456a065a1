// Loading the bitmap font and drawing texts with it.
#include "draw/text.h"
#include "draw/picture_file.h"

#include "platform/diag.h"
#include "platform/process.h"
#include "rules/geometry.h"

namespace {

constexpr int16_t kNoGlyph = -1;
constexpr int16_t kSpaceGlyph = 36;
constexpr int16_t kFirstDigitGlyph = 26;
constexpr int16_t kDigitsOnlyCount = 10;

// The cursor box: 14 rows from (316, 0) to the picture's right edge; the blit asks for more
// width than the picture has and is clipped to it.
constexpr SDL_Rect kCursorBox{316, 0, 328, 14};

SDL_Surface* loadFontPicture() {
    SDL_Surface* picture = loadPicture(FontPicturePath);
    if (picture == nullptr) {
        diag("Error loading %s: %s\n", FontPicturePath, SDL_GetError());
        endProcess(255);
    }
    SDL_SetColorKey(picture, SDL_SRCCOLORKEY, SDL_MapRGB(picture->format, 255, 85, 213));
    return picture;
}

int16_t glyphOf(char c) {
    if (c >= '0' && c <= '9') return static_cast<int16_t>(kFirstDigitGlyph + (c - '0'));
    if (c >= 'A' && c <= 'Z') return static_cast<int16_t>(c - 'A');
    if (c == ' ') return kSpaceGlyph;
    return kNoGlyph;
}

// One blit from the font; a refused blit brings the font picture back in from its file.
void blitFromFont(Font& font, SDL_Rect src, SDL_Surface* surface, int16_t x, int16_t y) {
    SDL_Rect dst{x, y, 0, 0};
    if (SDL_BlitSurface(font.picture, &src, surface, &dst) != 0) reloadFont(font);
}

}  // namespace

void loadFont(Font& font) {
    font.picture = loadFontPicture();
}

void reloadFont(Font& font) {
    SDL_Surface* fresh = loadFontPicture();
    freeFont(font);
    font.picture = fresh;
}

void freeFont(Font& font) {
    if (font.picture == nullptr) return;
    SDL_FreeSurface(font.picture);
    font.picture = nullptr;
}

SDL_Rect glyphRect(int16_t g, int16_t style) {
    const TextStyle& s = TextStyles[static_cast<size_t>(style)];
    return SDL_Rect{wrap16(s.originX + g * s.glyphW), s.originY, static_cast<Uint16>(s.glyphW),
                    static_cast<Uint16>(s.glyphH)};
}

void drawText(Font& font, SDL_Surface* surface, int16_t x, int16_t y, const char* text,
              int16_t cursor, int16_t style) {
    const TextStyle& s = TextStyles[static_cast<size_t>(style)];
    for (int16_t i = 0; text[i] != '\0'; ++i) {
        int16_t g = glyphOf(text[i]);
        if (g == kNoGlyph) continue;  // the cell stays empty; the next character keeps its place
        const int16_t cellX = wrap16(x + i * s.glyphW);
        if (i == cursor) blitFromFont(font, kCursorBox, surface, wrap16(cellX - 2), wrap16(y - 3));
        if (s.glyphCount == kDigitsOnlyCount) g = static_cast<int16_t>(g - kFirstDigitGlyph);
        blitFromFont(font, glyphRect(g, style), surface, cellX, wrap16(y - 1));
    }
}
