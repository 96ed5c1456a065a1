// The top-ten table on the screen, and the name entry that puts a finished game's score in it.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <string>

#include "draw/picture_set.h"
#include "files/topten_table.h"
#include "rules/world.h"

class PadCycle;

constexpr const char* TopTenFramePath = "bmp/frame.png";
// The name entry's picture as the keys name the controls, and as the pad names them.
constexpr const char* NameEntryPicturePath = "bmp/tentry.png";
constexpr const char* PadNameEntryPicturePath = "bmp/tentry-pad.png";

// Where the name and the score are spelt on the name entry's picture, and its fill colour.
constexpr SDL_Rect NameBox{70, 109, 192, 16};
constexpr SDL_Color NameBoxColour{222, 222, 221, 0};

// The table's rows: style 4 from x 10, one every 15 pixels down from y 26.
constexpr int16_t TopTenRowX = 10;
constexpr int16_t TopTenRowTop = 26;
constexpr int16_t TopTenRowStep = 15;

// The top-ten table and the name entry's state, kept for the whole run.
struct TopTenState {
    // The top-ten table, as in its file.
    TopTen topTen{};
    // The name entry keeps its name, its cursor and the shoulder buttons for the whole run, so
    // each entry starts from the name spelt last time.
    ScoreEntry candidate = startingCandidate();
    int16_t nameCursor = 0;
    int16_t lHeld = 0;
    int16_t rHeld = 0;
    // The name just confirmed found the table, read afresh, full of better scores.
    bool pushedOut = false;
};

// What one step of the name entry asks of the entry.
namespace NameStep {
constexpr int16_t Quit = -1;
constexpr int16_t GoOn = 0;
constexpr int16_t Confirmed = 1;
}  // namespace NameStep

// One row of the table: the name padded to 14 characters, a space, the score right-aligned in
// 9 digits: 24 characters. A ten-digit score takes the name's fourteenth place, so its row keeps
// the gap and the 24 characters and its last digit stays in the column.
std::string topTenRow(const ScoreEntry& entry);

// The frame picture with a row for every slot whose score is not 0, presented. Empty slots
// leave their row empty; the rows do not close up.
void showTopTen(PictureSet& pictures, const TopTen& table);

// The filled rows of the table, without the picture behind them or the flip.
void drawTopTenRows(PictureSet& pictures, const TopTen& table);

// Offers the score of the game just over.
void setCandidateScore(TopTenState& scores, const World& w);

// When the score beats the table as its file holds it now (above 3 and above the tenth slot),
// lets the player spell a name and stores it: returns 1 once the name is in the table and its
// file. Returns 0 at once when the score does not qualify, and once the name is spelt when
// another copy of the game has pushed the score out meanwhile. L and R both held as a step ends
// leave the game through the exit path.
int16_t runTopTenEntry(PictureSet& pictures, TopTenState& scores, World& w);

// Enters a finished game's score under the name spelt last, without asking, when it qualifies:
// for a game that has to end before its name entry. Returns whether it went in.
bool enterScoreUnasked(PictureSet& pictures, TopTenState& scores, const World& w);

// One 160 ms step of the name entry: draws the name and the score, reads the pad and acts on
// one press (a held button repeats every step). Returns a NameStep value.
int16_t editNameStep(PictureSet& pictures, TopTenState& scores, World& w, PadCycle& pad);
