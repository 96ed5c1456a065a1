// A sound port that writes down what the game asked of it.
#pragma once

#include <string>

#include "rules/sound_port.h"

class RecordingSound : public SoundPort {
  public:
    void play(int16_t n, int16_t repeats) override {
        log += "play " + std::to_string(n) + "/" + std::to_string(repeats) + ";";
    }
    void loop(int16_t n) override { log += "loop " + std::to_string(n) + ";"; }
    void stop(int16_t n) override { log += "stop " + std::to_string(n) + ";"; }
    void changeVolume(int step) override { log += "volume " + std::to_string(step) + ";"; }

    std::string log;
};
