// The handheld's pad: 19 controls, each a button of joystick 0.
#pragma once

#include <cstdint>

namespace Pad {
// The eight directions run counter-clockwise from Up, so even numbers are straight, odd ones
// diagonal.
constexpr uint8_t Up = 0;
constexpr uint8_t UpLeft = 1;
constexpr uint8_t Left = 2;
constexpr uint8_t DownLeft = 3;
constexpr uint8_t Down = 4;
constexpr uint8_t DownRight = 5;
constexpr uint8_t Right = 6;
constexpr uint8_t UpRight = 7;
constexpr uint8_t Start = 8;
constexpr uint8_t Select = 9;
constexpr uint8_t L = 10;
constexpr uint8_t R = 11;
constexpr uint8_t A = 12;
constexpr uint8_t B = 13;
constexpr uint8_t Y = 14;
constexpr uint8_t X = 15;
constexpr uint8_t VolumeUp = 16;
constexpr uint8_t VolumeDown = 17;
constexpr uint8_t Click = 18;
// One past the highest number: the replay reader refuses buttons above ButtonCount - 1. Recordings
// store these numbers, so renumbering changes what old ones press.
constexpr int ButtonCount = 19;
}  // namespace Pad
