// The keys of each screen, printed after the options of --help.
#pragma once

// The keyboard's stand-ins for the pad in play, in the menus and everywhere, in a few lines: what
// the manual page's controls say, for a player at a terminal.
void printKeyHelp();
