// The forms prepared at start-up for quick drawing (the sheet in the screen's format with its
// opaque runs, its mirrored copy, the range drawn once side by side, the blend loops for the
// fog, the ship, the streaks and the boxes, the fog's band remembered over a still view) draw
// exactly the pixels that the pictures as loaded draw through SDL and SDL_gfx.
#include <SDL/SDL_gfxPrimitives.h>
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "draw/alpha_pictures.h"
#include "draw/blend_line.h"
#include "draw/blit.h"
#include "draw/fog_memo.h"
#include "draw/keyed_runs.h"
#include "draw/range_strip.h"
#include "draw/range_view.h"
#include "draw/sheet_forms.h"
#include "draw_fixture.h"
#include "rules/random.h"
#include "shell/boss_states.h"
#include "shell/play_state.h"
#include "support/autopilot.h"
#include "support/harness.h"
#include "support/new_game.h"

namespace {

// The first differing pixel of two surfaces of one format, or -1 when they are the same.
long firstDifference(SDL_Surface* a, SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w; ++x) {
            if (std::memcmp(ra + x * 3, rb + x * 3, 3) != 0) return long{y} * a->w + x;
        }
    }
    return -1;
}

// --- The sheet's runs and its mirrored copy, on the synthetic sheet ---

class PreparedSheet : public DrawFixture {
  protected:
    ~PreparedSheet() override { unprepare(); }

    void prepare() {
        ASSERT_TRUE(prepareKeyedRuns(sheet.get()));
        ASSERT_TRUE(addMirroredCopy(sheet.get()));
        ASSERT_TRUE(prepareKeyedRuns(mirroredCopyOf(sheet.get())));
    }
    void unprepare() {
        dropKeyedRuns(mirroredCopyOf(sheet.get()));
        dropMirroredCopy(sheet.get());
        dropKeyedRuns(sheet.get());
    }

    struct Case {
        SDL_Rect src;
        SDL_Rect dst;
    };
    // Draws every case plain and mirrored, prepared or not, onto a blank screen.
    SurfacePtr drawCases(const std::vector<Case>& cases, bool prepared) {
        if (prepared) {
            prepare();
        } else {
            unprepare();
        }
        SurfacePtr out = makeSurface24(320, 240);
        fillSurface(out.get(), kBlank);
        for (const Case& c : cases) {
            SDL_Rect landed{};
            results.push_back(blitPlainLanded(sheet.get(), c.src, out.get(), c.dst, landed));
            results.push_back(landed.w);
            results.push_back(landed.h);
            SDL_Rect below = c.dst;
            below.y = static_cast<Sint16>(below.y + 100);
            results.push_back(blitMirrored(sheet.get(), c.src, out.get(), below));
        }
        return out;
    }

    std::vector<int> results;
};

TEST_F(PreparedSheet, RunsAndTheMirroredCopyDrawWhatColumnsAndTheKeyDraw) {
    const Rect16 cow = world.sprites.firstFrame(64);
    const Rect16 fork = world.sprites.firstFrame(144);
    const auto at = [](int x, int y) { return SDL_Rect{Sint16(x), Sint16(y), 0, 0}; };
    const std::vector<Case> cases = {
        {toSdlRect(cow), at(100, 20)},                               // wholly on screen
        {toSdlRect(cow), at(-7, 30)},                                // past the left edge
        {toSdlRect(cow), at(309, 40)},                               // past the right edge
        {toSdlRect(cow), at(150, -5)},                               // above the top edge
        {toSdlRect(cow), at(150, 235)},                              // below the bottom edge
        {toSdlRect(fork), at(60, 60)},                               // another sprite
        {SDL_Rect{1014, 0, 20, 12}, at(200, 10)},                    // past the sheet's right edge
        {SDL_Rect{-6, 0, 20, 12}, at(230, 10)},                      // left of the sheet
        {SDL_Rect{cow.x, Sint16(cow.y + 3), cow.w, 5}, at(10, 80)},  // a cut of rows
        {SDL_Rect{cow.x, cow.y, 0, 12}, at(20, 20)},                 // no width
        {SDL_Rect{0, 0, 400, 60}, at(-40, 0)},  // many sprites, colour key between
        {toSdlRect(cow), at(400, 20)},          // wholly off screen
    };
    const SurfacePtr byColumns = drawCases(cases, false);
    const std::vector<int> plainResults = results;
    results.clear();
    const SurfacePtr byRuns = drawCases(cases, true);
    EXPECT_EQ(results, plainResults) << "the same results and landed sizes";
    EXPECT_EQ(firstDifference(byColumns.get(), byRuns.get()), -1);
    EXPECT_NE(firstDifference(byColumns.get(), makeSurface24(320, 240).get()), -1)
        << "something was drawn";
}

TEST_F(PreparedSheet, APictureIsDrawnFromTheRunsOnlyOnItsOwnFormat) {
    prepare();
    SurfacePtr other(SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 64, 24, 0xFF, 0xFF00, 0xFF0000, 0));
    SDL_Rect landed{};
    EXPECT_FALSE(blitKeyedRuns(sheet.get(), SDL_Rect{0, 0, 8, 8}, other.get(), SDL_Rect{}, landed));
    EXPECT_TRUE(blitKeyedRuns(sheet.get(), SDL_Rect{0, 0, 8, 8}, screen.get(), SDL_Rect{}, landed));
    unprepare();
    EXPECT_FALSE(
        blitKeyedRuns(sheet.get(), SDL_Rect{0, 0, 8, 8}, screen.get(), SDL_Rect{}, landed));
}

// --- The blend loops against SDL's and SDL_gfx's own pixels ---

SurfacePtr patternedScreen() {
    SurfacePtr s = makeSurface24(320, 240);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            putPixel(s.get(), x, y,
                     Rgb{Uint8(x * 7 + y), Uint8(255 - x - y * 3), Uint8(x * y + 11)});
        }
    }
    return s;
}

TEST(BlendLine, DrawsWhatHlineRgbaDraws) {
    SurfacePtr byGfx = patternedScreen();
    SurfacePtr byLoop = patternedScreen();
    ASSERT_TRUE(prepareLineBlend(byLoop.get()));
    struct Line {
        Sint16 x1, x2, y;
        Uint8 a;
    };
    const Line lines[] = {
        {10, 200, 5, 192},    {200, 10, 6, 200},    // either way round
        {-30, 40, 7, 208},    {300, 400, 8, 216},   // cut at the left and the right edges
        {-9, -2, 9, 224},     {330, 340, 10, 232},  // wholly off the sides
        {5, 5, 11, 240},      {0, 319, 239, 248},   // one pixel; the whole bottom row
        {0, 319, 240, 100},   {0, 319, -1, 100},    // below and above the screen
        {20, 60, 12, 255},    {20, 60, 13, 0},      // opaque and clear
        {310, 319, 239, 150}, {0, 4, 239, 90},      // short lines at the end of the pixels
        {300, 317, 238, 170},                       // one block and a few pixels more
    };
    SurfacePtr byBlender = patternedScreen();
    for (const Line& l : lines) {
        hlineRGBA(byGfx.get(), l.x1, l.x2, l.y, 245, 71, 13, l.a);
        blendHLine(byLoop.get(), l.x1, l.x2, l.y, 245, 71, 13, l.a);
        LineBlender(byBlender.get(), 245, 71, 13, l.a).line(l.x1, l.x2, l.y);
    }
    EXPECT_EQ(firstDifference(byGfx.get(), byLoop.get()), -1);
    EXPECT_EQ(firstDifference(byGfx.get(), byBlender.get()), -1) << "one colour's lines at once";
}

TEST(BlendLine, DrawsBoxesAsBoxRgbaDraws) {
    SurfacePtr byGfx = patternedScreen();
    SurfacePtr byLoop = patternedScreen();
    ASSERT_TRUE(prepareLineBlend(byLoop.get()));
    struct Box {
        Sint16 x1, y1, x2, y2;
        Uint32 colour;
    };
    const Box boxes[] = {
        {80, 15, 241, 22, 0xFFFFFF70},    {241, 22, 80, 15, 0x0000FF50},     // either way round
        {-20, -5, 30, 12, 0x10203090},    {300, 230, 340, 250, 0x90807060},  // cut by the edges
        {100, 40, 100, 60, 0x33445566},   {100, 70, 160, 70, 0x33445566},    // one pixel thin
        {120, 100, 200, 140, 0xAABBCCFF}, {120, 150, 200, 170, 0xAABBCC00},  // opaque, clear
        {-30, 100, -10, 120, 0x12345678},                                    // wholly off screen
    };
    for (const Box& b : boxes) {
        boxColor(byGfx.get(), b.x1, b.y1, b.x2, b.y2, b.colour);
        blendBox(byLoop.get(), b.x1, b.y1, b.x2, b.y2, b.colour);
    }
    EXPECT_EQ(firstDifference(byGfx.get(), byLoop.get()), -1);
}

TEST(AlphaPictures, BlendWhatSdlBlendsAndClipAsItClips) {
    // A picture as loaded from a PNG with an alpha channel, every alpha in every colour.
    SurfacePtr picture(SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, 256, 40, 32, 0xFF, 0xFF00,
                                            0xFF0000, 0xFF000000));
    ASSERT_TRUE(picture);
    SDL_SetAlpha(picture.get(), SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 256; ++x) {
            const Uint32 v = SDL_MapRGBA(picture->format, Uint8(x * 3 + y), Uint8(y * 9),
                                         Uint8(255 - x), Uint8(x));
            std::memcpy(static_cast<Uint8*>(picture->pixels) + y * picture->pitch + x * 4, &v, 4);
        }
    }
    SurfacePtr bySdl = patternedScreen();
    SurfacePtr byLoop = patternedScreen();
    ASSERT_TRUE(prepareAlphaPicture(picture.get(), byLoop.get()));
    const SDL_Rect places[] = {{0, 0, 0, 0},    {-100, 50, 0, 0}, {200, 100, 0, 0},
                               {30, -20, 0, 0}, {10, 220, 0, 0},  {400, 10, 0, 0}};
    const SDL_Rect cut{-10, 5, 300, 20};  // starts left of the picture and ends right of it
    for (SDL_Rect at : places) {
        for (const SDL_Rect& src : {SDL_Rect{0, 0, 256, 40}, cut}) {
            SDL_Rect sdlAt = at;
            SDL_Rect from = src;
            SDL_BlitSurface(picture.get(), &from, bySdl.get(), &sdlAt);
            SDL_Rect landed{};
            blitPlainLanded(picture.get(), src, byLoop.get(), at, landed);
            EXPECT_EQ(landed.w, sdlAt.w) << at.x << "," << at.y;
            EXPECT_EQ(landed.h, sdlAt.h) << at.x << "," << at.y;
        }
    }
    dropAlphaPicture(picture.get());
    EXPECT_EQ(firstDifference(bySdl.get(), byLoop.get()), -1);
}

// --- The range drawn once side by side, against the columns drawn each frame ---

class RangeStrip : public DrawFixture {
  protected:
    ~RangeStrip() override { dropRangeStrip(); }

    // The range seen from each view, drawn onto a blank screen; `copied` tells which views
    // came from the prepared picture.
    std::vector<SurfacePtr> drawViews(const std::vector<int16_t>& views,
                                      std::vector<bool>& copied) {
        std::vector<SurfacePtr> shots;
        for (int16_t x : views) {
            world.vport.x = x;
            shots.push_back(makeSurface24(320, 240));
            fillSurface(shots.back().get(), kBlank);
            copied.push_back(copyRangeStrip(shots.back().get(), sheet.get(), world));
            drawRange(shots.back().get(), sheet.get(), world);
        }
        return shots;
    }

    // Every view drawn with the prepared picture shows what the columns draw without it.
    void expectViewsAsByColumns(const std::vector<int16_t>& views,
                                const std::vector<bool>& copies) {
        std::vector<bool> copied, unused;
        const std::vector<SurfacePtr> prepared = drawViews(views, copied);
        dropRangeStrip();
        const std::vector<SurfacePtr> byColumns = drawViews(views, unused);
        EXPECT_EQ(copied, copies);
        for (size_t i = 0; i < views.size(); ++i) {
            EXPECT_EQ(firstDifference(prepared[i].get(), byColumns[i].get()), -1)
                << "view " << views[i];
        }
    }
};

TEST_F(RangeStrip, EveryViewShowsWhatTheColumnsDraw) {
    setSegment(3, Slope::Rising, 140, kFirstSurfaceSprite + 3);
    setSegment(15, Slope::Falling, 160, kFirstSurfaceSprite + 15);
    ASSERT_TRUE(prepareRangeStrip(screen.get(), sheet.get(), world));
    // 16 segments of 32: the last starts at 480, the ring ends at 511.
    expectViewsAsByColumns(
        {0, 5, 31, 32, 100, 470, 480, 495, 511, 512, 600, -1, -300},
        {true, true, true, true, true, true, true, true, true, false, false, false, false});
}

TEST_F(RangeStrip, AColumnThatLeavesPixelsUndrawnOrReachesPastItsWidthIsNotPrepared) {
    // A clear surface over the gap between the last backdrop tile (to row 159) and the fill
    // (from row 166) leaves rows 160 to 165 as they were.
    setSegment(7, Slope::Flat, 150, kClearSurfaceSprite);
    EXPECT_FALSE(prepareRangeStrip(screen.get(), sheet.get(), world));
    setSegment(7, Slope::Flat, 150, kFirstSurfaceSprite + 7);
    ASSERT_TRUE(prepareRangeStrip(screen.get(), sheet.get(), world));

    constexpr int16_t kWideSurface = 250;
    defineSprite(kWideSurface, 40, kSurfaceHeight);
    setSegment(7, Slope::Flat, 150, kWideSurface);
    EXPECT_FALSE(prepareRangeStrip(screen.get(), sheet.get(), world));
    expectViewsAsByColumns({200, 220}, {false, false});
}

TEST_F(RangeStrip, ARangeChangedSinceItWasPreparedOrAnotherScreenIsDrawnByColumns) {
    ASSERT_TRUE(prepareRangeStrip(screen.get(), sheet.get(), world));
    world.vport.x = 200;
    SurfacePtr clipped = makeSurface24(320, 240);
    SDL_Rect clip{0, 0, 319, 240};
    SDL_SetClipRect(clipped.get(), &clip);
    EXPECT_FALSE(copyRangeStrip(clipped.get(), sheet.get(), world)) << "a clipped screen";
    EXPECT_FALSE(copyRangeStrip(makeSurface24(320, 241).get(), sheet.get(), world))
        << "a screen of another size";

    setSegment(4, Slope::Flat, 120, kFirstSurfaceSprite + 4);  // seen in views from 0 to 159
    expectViewsAsByColumns({100, 200}, {false, true});

    ASSERT_TRUE(prepareRangeStrip(screen.get(), sheet.get(), world));
    for (Rect16& frame : world.sprites.entries[kFillSprite].frames)
        frame.h = 20;  // the fill is in every view
    expectViewsAsByColumns({0, 200}, {false, false});
}

// --- The fog remembered over a view that stands still ---

TEST(FogMemo, DrawsWhatTheFogBlendsWhetherTheBandIsRememberedOrNot) {
    // A fog of every alpha, and two screens that always hold the same bytes before the fog.
    SurfacePtr fog(SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, 320, 60, 32, 0xFF, 0xFF00,
                                        0xFF0000, 0xFF000000));
    ASSERT_TRUE(fog);
    SDL_SetAlpha(fog.get(), SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 320; ++x) {
            const Uint32 v = SDL_MapRGBA(fog->format, Uint8(x + y), Uint8(y * 4), Uint8(200 - x),
                                         Uint8(x * 5 + y));
            std::memcpy(static_cast<Uint8*>(fog->pixels) + y * fog->pitch + x * 4, &v, 4);
        }
    }
    SurfacePtr remembered = patternedScreen();
    SurfacePtr blended = patternedScreen();
    ASSERT_TRUE(prepareFogMemo(remembered.get()));
    const auto step = [&](const char* what, const std::function<void(SDL_Surface*)>& change) {
        for (SDL_Surface* s : {remembered.get(), blended.get()})
            change(s);
        drawFogOverStillView(remembered.get(), nullptr, fog.get());
        drawFog(blended.get(), nullptr, fog.get());
        EXPECT_EQ(firstDifference(remembered.get(), blended.get()), -1) << what;
    };
    const auto repaint = [](SDL_Surface* s) {
        SurfacePtr fresh = patternedScreen();
        SDL_BlitSurface(fresh.get(), nullptr, s, nullptr);
    };
    step("the first blend", [](SDL_Surface*) {});
    step("the same band again", repaint);
    step("the band's last pixel changed", [&](SDL_Surface* s) {
        repaint(s);
        putPixel(s, 319, 59, Rgb{1, 2, 3});
    });
    step("the same changed band again", [&](SDL_Surface* s) {
        repaint(s);
        putPixel(s, 319, 59, Rgb{1, 2, 3});
    });
    step("a clipped screen", [&](SDL_Surface* s) {
        repaint(s);
        SDL_Rect clip{40, 10, 200, 200};
        SDL_SetClipRect(s, &clip);
    });
    step("the clip taken away", [&](SDL_Surface* s) {
        repaint(s);
        SDL_SetClipRect(s, nullptr);
    });
    step("the fog over the fog", [](SDL_Surface*) {});
    dropFogMemo();
    step("no memo", repaint);
}

// --- Whole frames of a played game on the game's own data ---

// What drawing a frame changes in the world, so that a frame can be drawn twice alike.
struct DrawnState {
    explicit DrawnState(const World& w)
        : herd(w.cows().begin(), w.cows().end()),
          saucers(w.saucers),
          guy(w.guy),
          beamFlip(w.beamFlip),
          figureCount(w.figureCount),
          lightPhase(w.lightPhase),
          wreckPhase(w.wreckPhase),
          zapPeriod(w.zapPeriod),
          zapTimer(w.zapTimer),
          zapCount(w.zapCount),
          zapPoints(w.zapPoints),
          zapOrigin(w.zapOrigin),
          zapBends(w.zapBends) {}
    void restore(World& w) const {
        std::copy(herd.begin(), herd.end(), w.cows().begin());
        w.saucers = saucers;
        w.guy = guy;
        w.beamFlip = beamFlip;
        w.figureCount = figureCount;
        w.lightPhase = lightPhase;
        w.wreckPhase = wreckPhase;
        w.zapPeriod = zapPeriod;
        w.zapTimer = zapTimer;
        w.zapCount = zapCount;
        w.zapPoints = zapPoints;
        w.zapOrigin = zapOrigin;
        w.zapBends = zapBends;
    }
    std::vector<Cow> herd;
    std::array<Saucer, SaucerSlots> saucers;
    Guy guy;
    int16_t beamFlip, figureCount, lightPhase, wreckPhase, zapPeriod, zapTimer, zapCount;
    std::array<Point16, ZapPointCount> zapPoints;
    Point32 zapOrigin;
    std::array<Point32, ZapPointCount> zapBends;
};

// The pictures as the game loaded them before any preparation: the sheet keyed as loaded.
struct LoadedPictures {
    LoadedPictures() {
        sheet.reset(IMG_Load("bmp/truck.png"));
        fog.reset(IMG_Load("bmp/fog.png"));
        ship.reset(IMG_Load("bmp/boss.png"));
        if (sheet) {
            SDL_SetColorKey(sheet.get(), SDL_SRCCOLORKEY, SDL_MapRGB(sheet->format, 255, 85, 213));
        }
    }
    SurfacePtr sheet, fog, ship;
};

TEST(PreparedFrames, APlayedGameDrawsTheSameWithThePicturesAsLoaded) {
    Harness h;
    ASSERT_TRUE(startNewHerd(h));
    LoadedPictures loaded;
    ASSERT_TRUE(loaded.sheet && loaded.fog && loaded.ship);
    Game& game = h.game();
    ASSERT_NE(mirroredCopyOf(game.pictures.sheet), nullptr) << "start-up prepared the sheet";

    SurfacePtr prepared = makeSurface24(320, 240);
    SurfacePtr preparedAgain = makeSurface24(320, 240);
    SurfacePtr plain = makeSurface24(320, 240);
    int compared[3] = {0, 0, 0};
    int pass = 0;
    const auto drawFrame = [&](SDL_Surface* out, unsigned seed) {
        SDL_Surface* screen = game.pictures.screen;
        game.pictures.screen = out;
        fillSurface(out, kBlank);
        seedRandom(seed);  // the flames flicker and zaps start by the generator
        const int16_t state = game.world.gameState;
        if (state == GameState::Play) drawWaveFrame(game);
        if (state == GameState::BossFight) drawBattleFrame(game);
        if (state == GameState::BossDown) drawDefeatFrame(game);
        game.pictures.screen = screen;
    };
    const auto compareFrame = [&] {
        const int16_t state = game.world.gameState;
        const int kind = state == GameState::Play        ? 0
                         : state == GameState::BossFight ? 1
                         : state == GameState::BossDown  ? 2
                                                         : -1;
        if (kind < 0 || ++pass % 3 != 0) return;
        World& w = game.world;
        const DrawnState before(w);
        drawFrame(prepared.get(), static_cast<unsigned>(pass));
        before.restore(w);
        // Drawn again at once, the mother ship's frames take the fog's band as remembered.
        drawFrame(preparedAgain.get(), static_cast<unsigned>(pass));
        before.restore(w);
        SDL_Surface* kept[3] = {game.pictures.sheet, game.pictures.fog, game.pictures.ship};
        game.pictures.sheet = loaded.sheet.get();
        game.pictures.fog = loaded.fog.get();
        game.pictures.ship = loaded.ship.get();
        drawFrame(plain.get(), static_cast<unsigned>(pass));
        game.pictures.sheet = kept[0];
        game.pictures.fog = kept[1];
        game.pictures.ship = kept[2];
        before.restore(w);
        ASSERT_EQ(firstDifference(prepared.get(), plain.get()), -1)
            << "state " << state << ", level " << w.guy.level << ", pass " << pass;
        ASSERT_EQ(firstDifference(preparedAgain.get(), plain.get()), -1)
            << "drawn again: state " << state << ", level " << w.guy.level << ", pass " << pass;
        ++compared[kind];
    };

    // Through the five waves to the mother ship and its defeat.
    Autopilot pilot(h);
    h.runUntil(
        [&] {
            const int16_t s = h.world().gameState;
            return HasFatalFailure() || s == GameState::BossBeaten || s == GameState::Abducted ||
                   s == GameState::MainMenu;
        },
        30 * 60 * 1000,
        [&] {
            compareFrame();
            pilot.drive();
        });
    EXPECT_GT(compared[0], 100) << "wave frames compared";
    EXPECT_GT(compared[1], 20) << "battle frames compared";
    EXPECT_GT(compared[2], 5) << "defeat frames compared";
}

}  // namespace
