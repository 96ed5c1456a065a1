// ALSA's library writes lines of its own to standard error when it finds no sound card ("ALSA
// lib confmisc.c:...: cannot find card '0'"). The game says in one line of its own that it plays
// on in silence, so on the desktop ALSA is kept quiet while the sound device is sought.
#pragma once

// Gives ALSA's library a handler that writes nothing (true), or its own back (false). Does
// nothing where ALSA is not installed, and on the handheld.
void quietAlsa(bool quiet);
