// The pictures shown only later in a run, checked when the game starts.
#pragma once

// Loads every picture the game shows after its start (the end of a game, the news, the name
// entry, the way out) and lets it go again. A missing or damaged one does not stop the game: it
// is named in a warning line, and the game ends (status 255) only when it is to be shown.
void checkLaterPictures();

// A picture that fails when it is to be shown ends the game only once a finished game's score
// is in the top ten: the score goes in under the name spelt last.
void enterScoreOnBrokenPicture();
