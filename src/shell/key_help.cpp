// The keys of each screen, printed after the options of --help.
#include "shell/key_help.h"

#include <cstdio>

// Prints the key list in one call. The adjacent literals join into a single format string, so a
// percent sign added to the text must be doubled. The text is fixed and not derived from the input
// mapping, so a changed key has to be changed here too.
void printKeyHelp() {
    std::printf(
        "Keys in play:\n"
        "  arrow keys, keypad  drive (keypad 7 9 1 3: the diagonals)\n"
        "  Space               throw a fork\n"
        "  Left Shift          boost while held\n"
        "  B                   scatter: every cow and saucer changes course\n"
        "  Y, L or R           turn the truck about\n"
        "  Escape or P         pause to the main menu\n"
        "Keys in menus:\n"
        "  Up and Down         move the highlight\n"
        "  Return or Space     choose\n"
        "  Escape or Backspace go back, or leave the game from the main menu (X when paused)\n"
        "Anywhere: + and - louder and quieter, Alt+Enter or F11 window or fullscreen.\n"
        "On the top ten's name entry type the name: Backspace goes back, Return confirms,\n"
        "Escape leaves the game. A gamepad's buttons keep the handheld pad's meaning.\n");
}
