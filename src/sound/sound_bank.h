// The game's sounds: every WAV named by wav/racket.elf decoded into memory at start-up, each
// played on a mixing channel of its own under the audio, noise and music flags.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "rules/sound_port.h"
#include "rules/world.h"

struct SoundManifest;

class SoundBank : public SoundPort {
  public:
    // The flags stay where the saved game keeps them; the bank reads them on every call.
    explicit SoundBank(const SoundFlags& flags);
    ~SoundBank() override;
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Opens the audio device, loads the manifest's sounds and gives each its channel. A manifest
    // that cannot be used ends the process, and so does a device that cannot be opened on the
    // handheld; on the desktop the game then plays on in silence, every call doing nothing.
    void openSound();
    // Plays sound n on channel n, once and then `repeats` more times (-1: until stopped).
    void playSound(int16_t n, int16_t repeats);
    void loopSound(int16_t n);
    void stopSound(int16_t n);
    // Moves the common volume by `step`, within 0..128, and gives it to every sound.
    void changeVolume(int step) override;
    // Gives every sound the volume v; the common volume stays as it was.
    void setAllVolumes(int v);
    // Frees the sounds and closes the device that openSound opened.
    void closeSound();

    // On the desktop, called while the game waits (`now` on the game's clock, in ms): once no
    // sound has played for a second, the audio device is closed, so that a still screen leaves
    // the processor alone (SDL's audio thread would go on mixing silence); the next sound opens
    // it again. The handheld keeps its device open, as the browser keeps its page's audio.
    void restWhenQuiet(uint32_t now);
    bool resting() const { return resting_; }

    void play(int16_t n, int16_t repeats) override { playSound(n, repeats); }
    void loop(int16_t n) override { loopSound(n); }
    void stop(int16_t n) override { stopSound(n); }

    int32_t volume() const { return volume_; }
    int32_t soundCount() const { return static_cast<int32_t>(bank_.size()); }
    bool silent() const { return silent_; }
    // The loaded sound n, or nullptr for an empty entry or a number outside the bank.
    Mix_Chunk* sound(int n) const;

  private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    using Chunk = std::unique_ptr<Mix_Chunk, ChunkFree>;

    bool audioOn() const { return flags_.audioOn != 0; }
    bool mayPlay(int16_t n) const;
    bool holds(int n) const { return n >= 0 && n < soundCount(); }
    void loadSounds(const SoundManifest& manifest);
    void applyVolume(int v);
    bool anyPlaying() const;
    // Opens the device again after a rest, with every channel reserved; false when it cannot
    // be had, and the game then plays on in silence.
    bool wake();

    const SoundFlags& flags_;
    std::vector<Chunk> bank_;  // soundCount entries: the sounds that loaded, then empty ones
    int32_t volume_ = 16;      // the volume buttons start here, below the 32 that opening gives
    bool deviceOpen_ = false;
    bool silent_ = false;   // no audio device on the desktop: every call does nothing
    bool resting_ = false;  // the device is closed until the next sound
#if !defined(SAUCER_HANDHELD) && !defined(SAUCER_WEB)
    uint32_t lastHeard_ = 0;  // when a sound was last found playing
#endif
};
