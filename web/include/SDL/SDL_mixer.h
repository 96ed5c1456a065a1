// The part of SDL_mixer 1.2's interface the game uses, for the browser build, where the game's
// own mixer (web/mixer.cpp) plays the sounds through Web Audio.
#pragma once

#include "SDL.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MIX_MAX_VOLUME 128

typedef struct Mix_Chunk {
    int id;        // the sound's buffer on the page
    Uint8 volume;  // 0 to MIX_MAX_VOLUME
} Mix_Chunk;

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize);
void Mix_CloseAudio(void);
Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int freesrc);
void Mix_FreeChunk(Mix_Chunk* chunk);
int Mix_AllocateChannels(int numchans);
int Mix_ReserveChannels(int num);
int Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks);
int Mix_Playing(int channel);
int Mix_HaltChannel(int channel);
int Mix_VolumeChunk(Mix_Chunk* chunk, int volume);

#define Mix_PlayChannel(channel, chunk, loops) Mix_PlayChannelTimed(channel, chunk, loops, -1)
#define Mix_GetError SDL_GetError
#define Mix_SetError SDL_SetError

#ifdef __cplusplus
}
#endif
