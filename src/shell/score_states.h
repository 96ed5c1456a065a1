// The loop's states around the top-ten table: the news screen and the end of a game's entry.
#pragma once

struct Game;

// The news screen, then the main menu.
void newsPass(Game& game);

// The finished game's score is offered to the table; the score is cleared and the main menu
// follows either way.
void topTenEntryPass(Game& game);
