// The screens between waves and at the end of a game: lines of text on the panel over the
// frozen range, or whole pictures. Each presents itself and returns once a button is pressed.
#pragma once

#include <cstdint>

struct Game;

// The whole pictures of the end of a game and of the way out.
constexpr const char* AbductedPicturePath = "bmp/abducted.png";
constexpr const char* DumpedPicturePath = "bmp/shithaus.png";
constexpr const char* VictoryPicturePath = "bmp/semi.png";
constexpr const char* FarewellPicturePath = "bmp/adios.png";

// No grazing cow is left.
void showLostHerd(Game& game);

// A wave is over; level and score are read as the wave's end has just left them.
void showWaveEnd(Game& game, int16_t cows);

// The score did not make the top ten.
void showTopTenMiss(Game& game);

// The Guy has been carried off: the two end-of-game pictures.
void showAbduction(Game& game);

// The mother ship is beaten: the white flash, the victory picture and the final score.
void showVictory(Game& game);

// The picture shown before the game leaves.
void showFarewell(Game& game);
