// Loading the sound bank and playing it through SDL_mixer.
#include "sound/sound_bank.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "files/sound_manifest.h"
#include "platform/diag.h"
#include "platform/process.h"
#include "platform/regular_open.h"
#include "sound/wav_check.h"

namespace {

// 22050 Hz stereo 16-bit; a 128-frame buffer starts a sound within about 6 ms.
constexpr int MixRate = 22050;
constexpr int MixChannels = 2;
constexpr int MixChunkFrames = 128;

constexpr int OpenedVolume = 32;

#if !defined(SAUCER_HANDHELD) && !defined(SAUCER_WEB)
// How long nothing must have played before the desktop's device rests.
constexpr uint32_t RestAfterMs = 1000;
#endif

bool openMixer() {
    return Mix_OpenAudio(MixRate, AUDIO_S16LSB, MixChannels, MixChunkFrames) == 0;
}

// Every channel is reserved, so the mixer never hands one sound's channel to another.
void reserveChannels(int count) {
    Mix_AllocateChannels(count);
    Mix_ReserveChannels(count);
}
constexpr int MaxVolume = MIX_MAX_VOLUME;

// The two music tracks; while the noise is off they are all that may still sound.
constexpr bool isMusic(int16_t n) {
    return n == Sound::WaveMusic || n == Sound::ShipMusic;
}

// nullptr on failure, with the reason in SDL_GetError().
Mix_Chunk* loadWav(const std::string& path) {
    SDL_RWops* file = openRegularRW(path.c_str());
    if (!file) return nullptr;
    if (const auto fault = wavSizeFault(file, MixRate, MixChannels)) {
        SDL_RWclose(file);
        SDL_SetError("%s", fault->c_str());
        return nullptr;
    }
    return Mix_LoadWAV_RW(file, 1);  // 1: the loader closes the file
}

}  // namespace

SoundBank::SoundBank(const SoundFlags& flags) : flags_(flags) {}

SoundBank::~SoundBank() {
    closeSound();
}

void SoundBank::openSound() {
    if (!audioOn()) return;
    // Audio is started here when start-up could not start it, so that the line below gives
    // the reason for this failure and not an older one.
    const bool started = SDL_WasInit(SDL_INIT_AUDIO) != 0 || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!started || !openMixer()) {
        diag("error initialize audio: %s\n", Mix_GetError());
#ifdef SAUCER_HANDHELD
        endProcess(1);
#else
        // A desktop without a sound device (a remote session, a server) still plays, silently.
        silent_ = true;
        return;
#endif
    }
    deviceOpen_ = true;

    SoundManifest manifest;
    if (auto fault = loadSoundManifest(manifest)) {
        diag("%s\n", fault->message.c_str());
        endProcess(fault->status);
    }
    loadSounds(manifest);

    reserveChannels(manifest.soundCount);
    setAllVolumes(OpenedVolume);
}

void SoundBank::loadSounds(const SoundManifest& manifest) {
    bank_.clear();
    bank_.resize(static_cast<std::size_t>(manifest.soundCount));
    // The manifest holds no more names than soundCount, so `next` stays inside the bank. A file
    // that fails takes no number: the next one that loads takes its place, and the entries left
    // over at the end stay empty.
    std::size_t next = 0;
    for (const SoundName& name : manifest.sounds) {
        const std::string path = "wav/" + name.name + ".wav";
        Mix_Chunk* chunk = loadWav(path);
        if (!chunk) {
            diag("error load %s: %s\n", path.c_str(), Mix_GetError());
            continue;
        }
        bank_[next++].reset(chunk);
    }
}

bool SoundBank::mayPlay(int16_t n) const {
    if (!audioOn()) return false;
    if (flags_.noiseOn != 0) return true;
    return isMusic(n) && flags_.musicOn != 0;
}

void SoundBank::playSound(int16_t n, int16_t repeats) {
    if (silent_ || !mayPlay(n)) return;
    if (resting_ && !wake()) return;
    // Restart on its own channel rather than pile up or take another sound's channel. Only a
    // channel of the bank is asked: the mixer reads any other number as all its channels, or
    // past its table.
    if (holds(n) && Mix_Playing(n)) Mix_HaltChannel(n);
    // A number that holds no sound (an empty entry, or none of the bank's) gives the mixer no
    // sound to play, which it refuses with its reason.
    if (Mix_PlayChannel(n, sound(n), repeats) == -1) diag("Mix_PlayChannel: %s\n", Mix_GetError());
}

void SoundBank::loopSound(int16_t n) {
    if (silent_ || !mayPlay(n)) return;
    playSound(n, -1);
}

void SoundBank::stopSound(int16_t n) {
    // Stopping obeys only audioOn: a track must still stop after the noise or music is turned off.
    if (silent_ || resting_ || !audioOn() || !holds(n)) return;
    if (Mix_Playing(n)) Mix_HaltChannel(n);
}

void SoundBank::changeVolume(int step) {
    if (silent_ || !audioOn()) return;
    const long long wanted = static_cast<long long>(volume_) + step;
    volume_ = static_cast<int32_t>(std::clamp<long long>(wanted, 0, MaxVolume));
    applyVolume(volume_);
}

void SoundBank::setAllVolumes(int v) {
    if (silent_ || !audioOn()) return;
    applyVolume(v);
}

void SoundBank::applyVolume(int v) {
    for (const Chunk& chunk : bank_)
        if (chunk) Mix_VolumeChunk(chunk.get(), v);
}

void SoundBank::closeSound() {
    if (!deviceOpen_) return;
    bank_.clear();  // freeing a chunk halts any channel still playing it
    if (!resting_) Mix_CloseAudio();
    deviceOpen_ = false;
    resting_ = false;
}

bool SoundBank::anyPlaying() const {
    for (int n = 0; n < soundCount(); ++n)
        if (Mix_Playing(n)) return true;
    return false;
}

void SoundBank::restWhenQuiet(uint32_t now) {
#if !defined(SAUCER_HANDHELD) && !defined(SAUCER_WEB)
    if (!deviceOpen_ || resting_) return;
    if (anyPlaying()) {
        lastHeard_ = now;
        return;
    }
    if (now - lastHeard_ < RestAfterMs) return;
    Mix_CloseAudio();
    resting_ = true;
#else
    (void)now;
#endif
}

bool SoundBank::wake() {
    resting_ = false;
    if (!openMixer()) {
        diag("error initialize audio: %s\n", Mix_GetError());
        silent_ = true;
        deviceOpen_ = false;
        return false;
    }
    reserveChannels(soundCount());
    return true;
}

Mix_Chunk* SoundBank::sound(int n) const {
    return holds(n) ? bank_[static_cast<std::size_t>(n)].get() : nullptr;
}
