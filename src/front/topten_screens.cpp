// The top-ten table and the name entry.
#include "front/topten_screens.h"
#include "draw/picture_file.h"

#include <cstdio>
#include <string>

#include "draw/pictures.h"
#include "draw/text.h"
#include "front/pad_cycle.h"
#include "platform/diag.h"
#include "platform/events.h"
#include "platform/exit_path.h"
#include "platform/pad.h"
#include "platform/process.h"
#include "platform/window.h"
#include "rules/sound_port.h"
#include "shell/game.h"

namespace {

constexpr int16_t kNameX = 72;
constexpr int16_t kScoreX = 162;
constexpr int16_t kEntryTextY = 113;
constexpr int16_t kLastNamePlace = 13;
constexpr int kNameVolumeStep = 2;

// Scores from here on have ten digits.
constexpr uint32_t kTenDigits = 1000000000u;

[[noreturn]] void failEntryPicture() {
    diag("Error loading %s: %s\n", NameEntryPicturePath, SDL_GetError());
    endProcess(255);
}

// The picture as loaded, with no conversion and no colour key.
SDL_Surface* loadEntryPicture() {
    SDL_Surface* picture = loadPicture(NameEntryPicturePath);
    if (picture == nullptr) failEntryPicture();
    return picture;
}

// Up from Z, and from anything that is not a letter, the cycle passes through a space.
char nextLetter(char c) {
    if (c >= 'A' && c < 'Z') return static_cast<char>(c + 1);
    return c == 'Z' ? ' ' : 'A';
}

char previousLetter(char c) {
    if (c > 'A' && c <= 'Z') return static_cast<char>(c - 1);
    return c == 'A' ? ' ' : 'Z';
}

// Follows L and R through every event of a step, releases included, so that only the two held
// at the same moment quit. Returns true when this event makes the pair.
bool trackShoulders(Game& game, const SDL_Event& e) {
    if (e.type != SDL_JOYBUTTONDOWN && e.type != SDL_JOYBUTTONUP) return false;
    const int16_t down = e.type == SDL_JOYBUTTONDOWN ? 1 : 0;
    if (e.jbutton.button == Pad::L) {
        game.lHeld = down;
        return down && game.rHeld;
    }
    if (e.jbutton.button == Pad::R) {
        game.rHeld = down;
        return down && game.lHeld;
    }
    return false;
}

void drawNameAndScore(Game& game) {
    char name[ScoreNameBytes + 1];
    std::snprintf(name, sizeof name, "%-14s", std::string(nameOf(game.candidate)).c_str());
    drawText(game.pictures.font, game.pictures.screen, kNameX, kEntryTextY, name, game.nameCursor,
             Style::NameEntry);
    char score[16];
    std::snprintf(score, sizeof score, " %9lu", static_cast<unsigned long>(game.candidate.score));
    drawText(game.pictures.font, game.pictures.screen, kScoreX, kEntryTextY, score, -1,
             Style::NameEntry);
    presentScreen(game.pictures.screen);
}

void storeEntry(Game& game) {
    if (auto failure = insertTopTen(game.topTen, game.candidate, game.world.guy.score)) {
        diag("Cannot keep the top ten: %s\n", failure->c_str());
    }
}

// The game whose name is being entered; typed letters are spelt from its character under the
// cursor.
const Game* gEntryGame = nullptr;

char characterAtCursor() {
    if (gEntryGame == nullptr) return 0;
    return gEntryGame->candidate.name[static_cast<std::size_t>(gEntryGame->nameCursor)];
}

void fillNameBox(SDL_Surface* screen) {
    SDL_Rect box = NameBox;
    const SDL_Color c = NameBoxColour;
    SDL_FillRect(screen, &box, SDL_MapRGB(screen->format, c.r, c.g, c.b));
}

}  // namespace

std::string topTenRow(const ScoreEntry& entry) {
    char row[48];
    const std::string name(nameOf(entry));
    const auto score = static_cast<unsigned long>(entry.score);
    if (entry.score >= kTenDigits) {
        std::snprintf(row, sizeof row, "%-13.13s %10lu", name.c_str(), score);
    } else {
        std::snprintf(row, sizeof row, "%-14s %9lu", name.c_str(), score);
    }
    return row;
}

void showTopTen(Game& game) {
    showPicture(game.pictures.screen, TopTenFramePath);
    drawTopTenRows(game);
    presentScreen(game.pictures.screen);
}

void drawTopTenRows(Game& game) {
    for (std::size_t i = 0; i < TopTenSlots; ++i) {
        const ScoreEntry& entry = game.topTen[i];
        if (entry.score == 0) continue;
        const auto y = static_cast<int16_t>(TopTenRowTop + TopTenRowStep * static_cast<int>(i));
        drawText(game.pictures.font, game.pictures.screen, TopTenRowX, y, topTenRow(entry).c_str(),
                 -1, Style::Table);
    }
}

void setCandidateScore(Game& game) {
    game.candidate.score = game.world.guy.score;
}

int16_t runTopTenEntry(Game& game) {
    if (!qualifies(game.topTen, game.world.guy.score)) return 0;
    // The entry sees only its own events: a shoulder button let go while another screen was up
    // must not count as held here.
    game.lHeld = 0;
    game.rHeld = 0;
    SDL_Surface* picture = loadEntryPicture();
    const InputScreen shown = inputScreen();
    gEntryGame = &game;
    setNameCursorProbe(characterAtCursor);
    setInputScreen(InputScreen::NameEntry);
    PadCycle pad;
    // The first pass paints the whole picture; later passes only the name box.
    SDL_Rect part{0, 0, 320, 240};
    for (;;) {
        SDL_Rect src = part;
        SDL_Rect dst = part;
        if (SDL_BlitSurface(picture, &src, game.pictures.screen, &dst) != 0) {
            diag("BlitSurface error: %s\n", SDL_GetError());
            SDL_FreeSurface(picture);
            picture = loadEntryPicture();
        }
        part = NameBox;
        fillNameBox(game.pictures.screen);
        const int16_t step = editNameStep(game, pad);
        if (step == NameStep::GoOn) continue;
        setInputScreen(shown);
        SDL_FreeSurface(picture);
        if (step == NameStep::Quit) exitToLauncher();
        return 1;
    }
}

int16_t editNameStep(Game& game, PadCycle& pad) {
    World& w = game.world;
    drawNameAndScore(game);

    bool pair = false;
    SDL_Event press;
    const bool pressed = pad.read(press, [&](const SDL_Event& e) {
        if (trackShoulders(game, e)) pair = true;
    });
    if (pair) return NameStep::Quit;
    if (!pressed) return NameStep::GoOn;

    char& c = game.candidate.name[static_cast<std::size_t>(game.nameCursor)];
    switch (press.jbutton.button) {
        case Pad::Up:
            c = nextLetter(c);
            break;
        case Pad::Down:
            c = previousLetter(c);
            break;
        case Pad::Left:
            if (game.nameCursor > 0) {
                --game.nameCursor;
                game.candidate.name[static_cast<std::size_t>(game.nameCursor)] = ' ';
            }
            break;
        case Pad::Right:
            if (game.nameCursor < kLastNamePlace) {
                ++game.nameCursor;
                game.candidate.name[static_cast<std::size_t>(game.nameCursor)] = ' ';
            }
            break;
        case Pad::L:
        case Pad::R:
            // A shoulder button held on its own repeats; with the other one held it quits.
            if (game.lHeld && game.rHeld) return NameStep::Quit;
            break;
        case Pad::A:
            storeEntry(game);
            return NameStep::Confirmed;
        case Pad::VolumeUp:
        case Pad::VolumeDown:
            changeVolume(
                w, press.jbutton.button == Pad::VolumeUp ? kNameVolumeStep : -kNameVolumeStep);
            playSound(w, Sound::Click, 0);
            break;
        default:
            break;
    }
    return NameStep::GoOn;
}
