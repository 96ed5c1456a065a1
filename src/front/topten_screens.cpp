// The top-ten table and the name entry.
#include "front/topten_screens.h"
#include "draw/picture_file.h"

#include <cstdio>
#include <string>

#include "draw/pictures.h"
#include "draw/text.h"
#include "front/failure_notice.h"
#include "front/pad_cycle.h"
#include "platform/diag.h"
#include "platform/events.h"
#include "platform/exit_path.h"
#include "platform/pad.h"
#include "platform/pad_event.h"
#include "platform/process.h"
#include "platform/window.h"
#include "platform/wording.h"
#include "rules/sound_port.h"

namespace {

constexpr int16_t kNameX = 72;
constexpr int16_t kScoreX = 162;
constexpr int16_t kEntryTextY = 113;
constexpr int16_t kLastNamePlace = 13;
constexpr int kNameVolumeStep = 2;

// Scores from here on have ten digits.
constexpr uint32_t kTenDigits = 1000000000u;

// The picture in the wording shown now, as loaded, with no conversion and no colour key.
SDL_Surface* loadEntryPicture() {
    const char* path = wordedPicture(NameEntryPicturePath, PadNameEntryPicturePath);
    SDL_Surface* picture = loadPicture(path);
    if (picture == nullptr) endOnBrokenPicture(path);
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

// Follows L and R through every event of a step, releases included: the entry quits when both
// are held as the step ends.
void trackShoulders(TopTenState& scores, const SDL_Event& e) {
    if (e.type != SDL_JOYBUTTONDOWN && e.type != SDL_JOYBUTTONUP) return;
    const int16_t down = e.type == SDL_JOYBUTTONDOWN ? 1 : 0;
    if (e.jbutton.button == Pad::L) scores.lHeld = down;
    if (e.jbutton.button == Pad::R) scores.rHeld = down;
}

void drawNameAndScore(PictureSet& pictures, const TopTenState& scores) {
    char name[ScoreNameBytes + 1];
    std::snprintf(name, sizeof name, "%-14s", std::string(nameOf(scores.candidate)).c_str());
    drawText(pictures.font, pictures.screen, kNameX, kEntryTextY, name, scores.nameCursor,
             Style::NameEntry);
    char score[16];
    std::snprintf(score, sizeof score, " %9lu", static_cast<unsigned long>(scores.candidate.score));
    drawText(pictures.font, pictures.screen, kScoreX, kEntryTextY, score, -1, Style::NameEntry);
    presentScreen(pictures.screen);
}

void tell(const TopTenLines& lines) {
    for (const std::string& line : lines)
        diag("%s\n", line.c_str());
}

// Enters the name with the score; another copy of the game may have pushed the score out of the
// table since the entry opened. A score that could not be written, nor kept to be written later,
// is shown on the screen as well.
void storeEntry(PictureSet& pictures, TopTenState& scores, const World& w,
                const ScoreEntry& entry) {
    const TopTenInsertion insertion = insertTopTen(scores.topTen, entry, w.guy.score);
    tell(insertion.lines);
    if (insertion.failed) showFailureNotice(pictures, {"COULD NOT WRITE", "THE TOP TEN"});
    scores.pushedOut = !insertion.entered;
}

// The name as Return stores it: without the spaces after its last letter (the first place
// stays, so a name is never empty). The name being spelt keeps them, under its cursor.
ScoreEntry withoutTrailingSpaces(const ScoreEntry& candidate) {
    ScoreEntry entry = candidate;
    std::size_t n = nameOf(entry).size();
    while (n > 1 && entry.name[n - 1] == ' ')
        entry.name[--n] = 0;
    return entry;
}

// Moves the cursor one place left (-1) or right (+1) within the name's 14; the place it lands on
// becomes a space.
void moveCursor(TopTenState& scores, int step) {
    const int to = scores.nameCursor + step;
    if (to < 0 || to > kLastNamePlace) return;
    scores.nameCursor = static_cast<int16_t>(to);
    scores.candidate.name[static_cast<std::size_t>(to)] = ' ';
}

// A key typed on the desktop: a letter or a space goes where the cursor is and the cursor moves
// on, Return confirms, Escape quits.
int16_t typeKey(PictureSet& pictures, TopTenState& scores, const World& w, char key) {
    if (key == TypedKey::Quit) return NameStep::Quit;
    if (key == TypedKey::Confirm) {
        storeEntry(pictures, scores, w, withoutTrailingSpaces(scores.candidate));
        return NameStep::Confirmed;
    }
    scores.candidate.name[static_cast<std::size_t>(scores.nameCursor)] = key;
    moveCursor(scores, 1);
    return NameStep::GoOn;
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

void showTopTen(PictureSet& pictures, const TopTen& table) {
    showPicture(pictures.screen, TopTenFramePath);
    drawTopTenRows(pictures, table);
    presentScreen(pictures.screen);
}

void drawTopTenRows(PictureSet& pictures, const TopTen& table) {
    for (std::size_t i = 0; i < TopTenSlots; ++i) {
        const ScoreEntry& entry = table[i];
        if (entry.score == 0) continue;
        const auto y = static_cast<int16_t>(TopTenRowTop + TopTenRowStep * static_cast<int>(i));
        drawText(pictures.font, pictures.screen, TopTenRowX, y, topTenRow(entry).c_str(), -1,
                 Style::Table);
    }
}

void setCandidateScore(TopTenState& scores, const World& w) {
    scores.candidate.score = w.guy.score;
}

bool enterScoreUnasked(PictureSet& pictures, TopTenState& scores, const World& w) {
    if (!qualifies(scores.topTen, w.guy.score)) return false;
    storeEntry(pictures, scores, w, scores.candidate);
    return !scores.pushedOut;
}

int16_t runTopTenEntry(PictureSet& pictures, TopTenState& scores, World& w) {
    // The table as other copies of the game may have filled it since: no name is asked for a
    // score that has no place in it any more.
    refreshTopTen(scores.topTen);
    if (!qualifies(scores.topTen, w.guy.score)) return 0;
    scores.pushedOut = false;
    SDL_Surface* picture = loadEntryPicture();
    Wording worded = wording();
    const InputScreen shown = inputScreen();
    setInputScreen(InputScreen::NameEntry);
    PadCycle pad;
    // The first pass paints the whole picture; later passes only the name box, unless the
    // player has turned from the keys to the pad or back, which brings the other picture.
    constexpr SDL_Rect kWhole{0, 0, 320, 240};
    SDL_Rect part = kWhole;
    for (;;) {
        if (wording() != worded) {
            worded = wording();
            SDL_FreeSurface(picture);
            picture = loadEntryPicture();
            part = kWhole;
        }
        SDL_Rect src = part;
        SDL_Rect dst = part;
        if (SDL_BlitSurface(picture, &src, pictures.screen, &dst) != 0) {
            diag("BlitSurface error: %s\n", SDL_GetError());
            SDL_FreeSurface(picture);
            picture = loadEntryPicture();
        }
        part = NameBox;
        fillNameBox(pictures.screen);
        const int16_t step = editNameStep(pictures, scores, w, pad);
        if (step == NameStep::GoOn) continue;
        setInputScreen(shown);
        SDL_FreeSurface(picture);
        if (step == NameStep::Quit) exitToLauncher();
        return scores.pushedOut ? 0 : 1;
    }
}

int16_t editNameStep(PictureSet& pictures, TopTenState& scores, World& w, PadCycle& pad) {
    drawNameAndScore(pictures, scores);

    SDL_Event press;
    const bool pressed = pad.read(press, [&](const SDL_Event& e) { trackShoulders(scores, e); });
    if (scores.lHeld && scores.rHeld) return NameStep::Quit;
    if (!pressed) return NameStep::GoOn;
    if (const char key = typedKeyOf(press)) return typeKey(pictures, scores, w, key);

    char& c = scores.candidate.name[static_cast<std::size_t>(scores.nameCursor)];
    switch (press.jbutton.button) {
        case Pad::Up:
            c = nextLetter(c);
            break;
        case Pad::Down:
            c = previousLetter(c);
            break;
        case Pad::Left:
            moveCursor(scores, -1);
            break;
        case Pad::Right:
            moveCursor(scores, 1);
            break;
        case Pad::A:
            storeEntry(pictures, scores, w, scores.candidate);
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
