// A small, plain data set for tests that must not depend on the game's artwork: a flat range,
// a catalogue of numbered rectangles, single-colour pictures (written as BMP, which the picture
// loader recognises whatever the file is called) and short silent sounds.
#pragma once

#include <string>

struct FixtureLayout {
    int segmentCount = 100;
    int segmentWidth = 32;
    int floorY = 232;
    int groundY = 120;
    int pastureY = 130;
    int slopeStep = 8;
};

// Writes bmp/ and wav/ with every file the game reads into dir.
void writeFixtureData(const std::string& dir, const FixtureLayout& layout = {});

// The sprite numbers the fixture's range uses for its backdrop, surface and fill.
constexpr int kFixtureBackdrop = 180;
constexpr int kFixtureSurface = 181;
constexpr int kFixtureFill = 182;
