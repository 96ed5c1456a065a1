// The pictures shown only later in a run, checked when the game starts.
#pragma once

// Loads every picture the game shows after its start (the end of a game, the news, the name
// entry, the way out) and lets it go again, so that a missing or damaged one is refused at the
// start, with one line naming it and status 255, rather than after a whole game.
void checkLaterPictures();

// From then on a picture that fails all the same (replaced while the game runs) ends the game
// only once a finished game's score is in the top ten: the score goes in under the name spelt
// last.
void enterScoreOnBrokenPicture();
