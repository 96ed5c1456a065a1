// Pictures, the message panel, the prompt icon and the fades.
#include <gtest/gtest.h>

#include "draw/pictures.h"
#include "draw_fixture.h"
#include "platform/clock.h"
#include "platform/pacing.h"
#include "support/harness.h"

namespace {

constexpr Rgb kPanelColour{90, 60, 30};
constexpr Rgb kIconColour{10, 200, 30};

TEST(Panels, PanelAndPromptCoverTheirCornersExactly) {
    Harness h(onFixtureData());
    Game& game = h.game();
    SurfacePtr screen = makeSurface24(320, 240);
    SurfacePtr panel = makeSurface24(300, 200);
    SurfacePtr sheet = makeSurface24(520, 250);
    fillSurface(screen.get(), kBlank);
    fillSurface(panel.get(), kPanelColour);
    fillSurface(sheet.get(), kColourKey);
    // The icon fills 25 x 16 pixels from (487, 224), so its opposite corners land on the screen at
    // (292, 222) and (292 + 24, 222 + 15) = (316, 237).
    SDL_Rect icon{487, 224, 25, 16};
    SDL_FillRect(sheet.get(), &icon,
                 SDL_MapRGB(sheet->format, kIconColour.r, kIconColour.g, kIconColour.b));
    SDL_SetColorKey(sheet.get(), SDL_SRCCOLORKEY, SDL_MapRGB(sheet->format, 255, 85, 213));
    game.pictures.screen = screen.get();
    game.pictures.panel = panel.get();
    game.pictures.sheet = sheet.get();

    EXPECT_EQ(drawPanel(game.pictures), 0);
    EXPECT_EQ(drawPrompt(game.pictures), 0);
    // The surfaces are declared after the harness and so are freed before it; clearing the
    // pointers keeps the game from holding freed surfaces while the harness is torn down.
    game.pictures.screen = game.pictures.panel = game.pictures.sheet = nullptr;

    // Each corner is probed on its last covered pixel and one pixel beyond. The panel surface is
    // 300 x 200, yet only columns 38 to 279 and rows 31 to 168 may change.
    const struct {
        int x, y;
        Rgb colour;
    } probes[] = {
        {38, 31, kPanelColour},  {279, 168, kPanelColour}, {37, 31, kBlank},
        {38, 30, kBlank},        {280, 168, kBlank},       {279, 169, kBlank},
        {292, 222, kIconColour}, {316, 237, kIconColour},  {317, 237, kBlank},
        {316, 238, kBlank},      {291, 230, kBlank},
    };
    for (const auto& p : probes)
        EXPECT_EQ(pixelAt(screen.get(), p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST(Fades, StepAlphas) {
    std::vector<uint8_t> black;
    // 0 to 96 in twos gives 49 alphas; with 160 and 224 that makes the 51 steps timed below.
    for (int a = 0; a <= 96; a += 2)
        black.push_back(static_cast<uint8_t>(a));
    black.push_back(160);
    black.push_back(224);
    EXPECT_EQ(std::vector<uint8_t>(BlackFadeAlphas.begin(), BlackFadeAlphas.end()), black);

    ASSERT_EQ(WhiteFadeAlphas.size(), 79u);
    for (size_t i = 0; i < WhiteFadeAlphas.size(); ++i)
        EXPECT_EQ(WhiteFadeAlphas[i], i + 1) << "never an opaque box";
}

TEST(Fades, RunOnTheShared83MsPacingAndEndBlackOrWhite) {
    Harness h(onFixtureData());
    ASSERT_TRUE(h.startUpToMenu());
    Game& game = h.game();
    const struct {
        void (*fade)(SDL_Surface*, FramePacing&);
        Uint8 from;
        Uint8 to;
        uint32_t steps;
    } fades[] = {{fadeToBlack, 255, 0, 51}, {fadeToWhite, 0, 255, 79}};
    for (const auto& f : fades) {
        // Starting from the opposite colour makes the fade cross the whole range.
        SDL_FillRect(game.pictures.screen, nullptr,
                     SDL_MapRGB(game.pictures.screen->format, f.from, f.from, f.from));
        // Every other step sleeps to the deadline set by the step before it.
        game.pacing.deadline = 0;
        const uint32_t start = gameTicks();
        f.fade(game.pictures.screen, game.pacing);
        // The division must come first: 51 / 2 * 83 is 25 sleeps, 2075 ms, as the odd last step
        // only sets a deadline. For 79 steps it is 39 * 83 = 3237 ms.
        EXPECT_EQ(gameTicks() - start, f.steps / 2 * 83) << int(f.to);
        const Rgb end = pixelAt(game.pictures.screen, 160, 120);
        // White's strongest alpha is 79, so only steps blended over one another can come this
        // close to 255.
        EXPECT_NEAR(end.r, f.to, 8) << int(f.to);
        EXPECT_NEAR(end.b, f.to, 8) << int(f.to);
    }
}

}  // namespace
