// The pictures and sounds that follow the page's first bundle (tools/web/site_data.py packs
// them). The bundle holds a stand-in for each, with the name of the site's file that brings it;
// the page fetches those files in order while the game runs (web/page/loading.js). A picture
// stand-in is the picture's own PNG header followed by a `laTe` chunk with that name; a sound's
// is a WAV of the sound's format with a `late` chunk and no samples (web/mixer.cpp reads those).
#pragma once

#include <string>
#include <vector>

// How long the game sleeps between two looks at a file it waits for.
constexpr int LaterWaitStepMs = 20;

// The name of the file a stand-in picture points to, or "" for a real picture.
std::string laterPictureName(const std::vector<unsigned char>& png);

// Waits for a later file as long as the network takes, the page going on meanwhile, and gives
// its bytes; false, with SDL's error set, when it could not be loaded.
bool awaitLaterFile(const std::string& name, std::vector<unsigned char>& bytes);
