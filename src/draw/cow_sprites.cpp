// Cow pictures chosen by state, direction, slope and depth lane.
#include "draw/cow_sprites.h"

#include "draw/blit.h"
#include "draw/placement.h"
#include "rules/geometry.h"

namespace {

// Sprite numbers for one grazing cow, both already offset by its z.
struct CowPictures {
    int16_t body;
    int16_t shadow;
};

// Up and Down are settled before the slope is looked up; every other direction, Stand included,
// goes by the ground under the cow. With z = 2 on a Rising slope the body is 81 and the shadow 89.
CowPictures grazingPictures(const World& w, const Cow& cow) {
    const int16_t z = cow.z;
    if (cow.dir == Dir::Down) return {wrap16(z + 111), wrap16(z + 95)};
    if (cow.dir == Dir::Up) return {wrap16(z + 103), wrap16(z + 95)};
    const int16_t slope = effectiveSlope(w, cow.x, facesLeft(cow.dir));
    if (slope == Slope::Flat) return {wrap16(z + 63), wrap16(z + 87)};
    if (slope == Slope::Rising) return {wrap16(z + 79), wrap16(z + 87)};
    return {wrap16(z + 71), wrap16(z + 87)};
}

// Advances the cow's animation on its body sprite (a standing cow rests on frame 0) and
// draws that frame centred on the cow, shifted by dx.
void drawCowBody(SDL_Surface* screen, SDL_Surface* sheet, World& w, Cow& cow, int16_t dx,
                 bool mirrored) {
    // Reads cow.sprite, so the caller must set the sprite first.
    cow.frame = cow.dir == Dir::Stand ? 0 : nextFrame(w, cow.frame, cow.sprite);
    const Rect16& picture = w.sprites.frame(cow.sprite, cow.frame);
    // The width is asked for by sprite, not by frame, so the left edge does not depend on which
    // frame is showing.
    const int16_t bx = wrap16(screenX(w, cow.x) - w.sprites.frameWidth(cow.sprite) / 2 + dx);
    const int16_t by = wrap16(cow.y - picture.h / 2);
    drawPicture(sheet, toSdlRect(picture), screen, SDL_Rect{bx, by, 0, 0}, mirrored);
}

void drawCowShadow(SDL_Surface* screen, SDL_Surface* sheet, const World& w, const Cow& cow,
                   int16_t shadow) {
    const Rect16& picture = w.sprites.firstFrame(shadow);
    const bool left = facesLeft(cow.dir);
    const int16_t sx = wrap16(screenX(w, cow.x) - picture.w / 2);
    // A mirrored blit lands one pixel right of its x, so with sx = 90 a left-facing shadow lands
    // at 89 and any other at 93.
    const int16_t x = wrap16(left ? sx - 2 : sx + 3);
    const int16_t y = wrap16(cow.y + picture.h / 2 + (left ? 1 : 0));
    drawPicture(sheet, toSdlRect(picture), screen, SDL_Rect{x, y, 0, 0}, left);
}

bool onLayer(const World& w, const Cow& cow, int layer) {
    // A cow level with the guy belongs to layer 0, so no cow falls in both layers or in neither
    // while the heights stay put.
    return layer == 0 ? cow.y <= w.guy.y : cow.y > w.guy.y;
}

bool isLost(const Cow& cow) {
    return cow.state == CowState::Taken || cow.state == CowState::RunOver;
}

}  // namespace

void drawLostCows(SDL_Surface* screen, SDL_Surface* sheet, World& w) {
    for (Cow& cow : w.cows()) {
        // The view test uses the sprite the cow already holds, before a new one is chosen; a cow
        // out of view keeps its sprite and frame.
        if (!isLost(cow) || !spriteInView(w, cow.x, cow.sprite)) continue;
        cow.sprite = wrap16(cow.z + (cow.state == CowState::Taken ? 127 : 135));
        drawCowBody(screen, sheet, w, cow, 0, facesLeft(cow.dir));
    }
}

void drawHerdLayer(SDL_Surface* screen, SDL_Surface* sheet, World& w, int layer) {
    for (Cow& cow : w.cows()) {
        if (isLost(cow) || !onLayer(w, cow, layer) || !spriteInView(w, cow.x, cow.sprite)) continue;
        if (cow.state == CowState::InBeam) {
            // A beamed cow turns the other way at every drawing; the toggle is shared, so
            // several beamed cows alternate within one frame.
            cow.sprite = wrap16(cow.z + 119);
            const bool mirrored = w.beamFlip != 0;
            drawCowBody(screen, sheet, w, cow, -2, mirrored);
            // Flipped only after a beamed cow is drawn, so those skipped above do not disturb the
            // alternation.
            w.beamFlip = toggled(w.beamFlip);
            continue;
        }
        const CowPictures pictures = grazingPictures(w, cow);
        cow.sprite = pictures.body;
        // The shadow goes first so that the body covers it where they overlap.
        drawCowShadow(screen, sheet, w, cow, pictures.shadow);
        drawCowBody(screen, sheet, w, cow, 0, facesLeft(cow.dir));
    }
}
