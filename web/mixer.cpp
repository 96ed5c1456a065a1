// The SDL_mixer calls the game makes, for the browser: each sound decoded once into a Web Audio
// buffer on the page, each channel one playing source at a time with the sound's volume as its
// gain. The page's audio stays silent until the player's first touch, click or key (browsers hold
// sound back until a gesture); the page resumes it then.
// Most sounds follow the page's first bundle as MP3 files, with a stand-in WAV in the bundle (see
// later.h): their buffers are filled when the file has come and been decoded. A sound started
// before that waits for it if the player could hear it; one that could not be heard yet (no
// gesture, the page muted) starts when it comes, where it would be by then.
#include <SDL/SDL_mixer.h>
#include <emscripten.h>

#include <vector>

#include "later.h"

namespace {

int gChannels = 8;

// clang-format off
// Every sound goes through one master gain, which the page's mute button sets. A second with no
// channel playing suspends the context, so that a silent page does not keep the browser's audio
// running; the next sound wakes it (once the player's gesture has allowed sound at all).
EM_JS(int, saucer_audio_open, (void), {
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context) return -1;
    if (Module.saucerAudio) return 0;
    const context = new Context();
    const master = context.createGain();
    master.connect(context.destination);
    const a = { context: context, master: master, buffers: [], channels: [], idleTimer: 0 };
    a.settle = () => {
        clearTimeout(a.idleTimer);
        if (a.channels.some((c) => c)) return;
        a.idleTimer = setTimeout(() => {
            if (!a.channels.some((c) => c) && context.state === 'running') context.suspend();
        }, 1000);
    };
    a.wake = () => {
        clearTimeout(a.idleTimer);
        if (context.state === 'suspended' && Module.saucerSoundAllowed) context.resume();
    };
    // Starts sound `id` on a channel, `offset` seconds into its repeats; a run already over
    // leaves the channel empty.
    a.start = (channel, id, loops, offset) => {
        const sound = a.buffers[id];
        const length = sound.buffer.duration;
        if (loops >= 0 && offset >= length * (loops + 1)) {
            a.channels[channel] = null;
            a.settle();
            return;
        }
        const source = context.createBufferSource();
        const gain = context.createGain();
        source.buffer = sound.buffer;
        gain.gain.value = sound.volume / 128;
        source.connect(gain).connect(master);
        const c = { source: source, gain: gain, id: id };
        source.onended = () => {
            if (a.channels[channel] !== c) return;
            a.channels[channel] = null;
            a.settle();
        };
        a.wake();
        a.channels[channel] = c;
        if (loops !== 0) source.loop = true;
        source.start(0, offset % length);
        if (loops > 0) source.stop(context.currentTime + length * (loops + 1) - offset);
    };
    // A sound that has come (or failed to): the channels that were to play it meanwhile.
    a.came = (id) => {
        a.channels.forEach((c, channel) => {
            if (!c || !c.late || c.id !== id) return;
            if (a.buffers[id].buffer) {
                a.start(channel, id, c.loops, (performance.now() - c.since) / 1000);
            } else {
                a.channels[channel] = null;
                a.settle();
            }
        });
    };
    Module.saucerAudio = a;
    if (Module.saucerAudioOpened) Module.saucerAudioOpened(a);
    return 0;
});

EM_JS(void, saucer_audio_close, (void), {
    const a = Module.saucerAudio;
    if (!a) return;
    for (const c of a.channels) if (c && c.source) { try { c.source.stop(); } catch (e) {} }
    a.channels = [];
});

// Decodes a PCM WAV file of 8 or 16 bits a sample, or takes a stand-in's sound from the file it
// names; the buffer's number, or -1.
EM_JS(int, saucer_audio_decode, (const unsigned char* bytes, int size), {
    const a = Module.saucerAudio;
    const data = new DataView(HEAPU8.buffer, bytes, size);
    const tag = (at) => String.fromCharCode(data.getUint8(at), data.getUint8(at + 1),
                                            data.getUint8(at + 2), data.getUint8(at + 3));
    if (size < 12 || tag(0) !== 'RIFF' || tag(8) !== 'WAVE') return -1;
    let format = null, at = 12;
    while (at + 8 <= size) {
        const id = tag(at), length = data.getUint32(at + 4, true), body = at + 8;
        if (id === 'fmt ') {
            format = { code: data.getUint16(body, true), channels: data.getUint16(body + 2, true),
                       rate: data.getUint32(body + 4, true), bits: data.getUint16(body + 14, true) };
        } else if (id === 'late' && format && length > 4) {
            const frames = data.getUint32(body, true);
            let name = "";
            for (let i = body + 4; i < body + length && data.getUint8(i) !== 0; ++i) name += String.fromCharCode(data.getUint8(i));
            const sound = { buffer: null, volume: 128, late: name, failed: false };
            a.buffers.push(sound);
            const n = a.buffers.length - 1;
            Module.saucerLater.whenHere(name).then((mp3) => a.context.decodeAudioData(mp3.slice().buffer)).then((decoded) => {
                // The decoder's own padding, where a browser keeps it, is cut off at the end.
                const wanted = Math.round(frames * decoded.sampleRate / format.rate);
                sound.buffer = decoded;
                if (decoded.length > wanted && wanted > 0) {
                    sound.buffer = a.context.createBuffer(decoded.numberOfChannels, wanted, decoded.sampleRate);
                    for (let c = 0; c < decoded.numberOfChannels; ++c) {
                        sound.buffer.copyToChannel(decoded.getChannelData(c).subarray(0, wanted), c);
                    }
                }
            }).catch(() => { sound.failed = true; }).then(() => a.came(n));
            return n;
        } else if (id === 'data' && format && format.code === 1) {
            const step = format.bits / 8, frames = Math.floor(Math.min(length, size - body) / (step * format.channels));
            if ((step !== 1 && step !== 2) || frames === 0) return -1;
            const buffer = a.context.createBuffer(format.channels, frames, format.rate);
            for (let c = 0; c < format.channels; ++c) {
                const out = buffer.getChannelData(c);
                for (let i = 0; i < frames; ++i) {
                    const p = body + (i * format.channels + c) * step;
                    out[i] = step === 2 ? data.getInt16(p, true) / 32768 : (data.getUint8(p) - 128) / 128;
                }
            }
            a.buffers.push({ buffer: buffer, volume: 128 });
            return a.buffers.length - 1;
        }
        at = body + length + (length & 1);
    }
    return -1;
});

EM_JS(void, saucer_audio_halt, (int channel), {
    const a = Module.saucerAudio;
    const c = a && a.channels[channel];
    if (!c) return;
    a.channels[channel] = null;
    if (c.source) { try { c.source.stop(); } catch (e) {} }
    a.settle();
});

// A sound not yet come takes its channel at once and starts when it comes.
EM_JS(void, saucer_audio_play, (int channel, int id, int loops), {
    const a = Module.saucerAudio;
    const sound = a.buffers[id];
    if (sound.buffer) {
        a.start(channel, id, loops, 0);
    } else if (!sound.failed) {
        a.channels[channel] = { late: true, id: id, loops: loops, since: performance.now() };
    }
});

// Whether playing sound `id` must wait for it: it has not come yet, and the player would hear it.
EM_JS(int, saucer_audio_awaited, (int id), {
    const a = Module.saucerAudio;
    const sound = a.buffers[id];
    if (sound.buffer || sound.failed) return 0;
    Module.saucerLater.hurry(sound.late);
    return Module.saucerSoundAllowed && a.master.gain.value > 0 ? 1 : 0;
});

// The page shows that the game waits for sound `id`'s file (1), or no longer (0).
EM_JS(void, saucer_audio_wait_shown, (int id, int shown), {
    Module.saucerLater.waiting(shown ? Module.saucerAudio.buffers[id].late : null);
});

EM_JS(int, saucer_audio_playing, (int channel), {
    const a = Module.saucerAudio;
    return a && a.channels[channel] ? 1 : 0;
});

EM_JS(void, saucer_audio_volume, (int id, int volume), {
    const a = Module.saucerAudio;
    a.buffers[id].volume = volume;
    for (const c of a.channels) if (c && c.gain && c.id === id) c.gain.gain.value = volume / 128;
});
// clang-format on

bool validChannel(int channel) {
    return channel >= 0 && channel < gChannels;
}

}  // namespace

extern "C" {

int Mix_OpenAudio(int, Uint16, int, int) {
    if (saucer_audio_open() != 0) {
        SDL_SetError("This browser has no Web Audio");
        return -1;
    }
    return 0;
}

void Mix_CloseAudio(void) {
    saucer_audio_close();
}

Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) {
    if (!src) return nullptr;
    std::vector<unsigned char> bytes;
    unsigned char block[65536];
    for (int n; (n = SDL_RWread(src, block, 1, sizeof block)) > 0;)
        bytes.insert(bytes.end(), block, block + n);
    if (freesrc) SDL_RWclose(src);
    const int id = saucer_audio_decode(bytes.data(), static_cast<int>(bytes.size()));
    if (id < 0) {
        SDL_SetError("Unrecognized audio format");
        return nullptr;
    }
    return new Mix_Chunk{id, MIX_MAX_VOLUME};
}

void Mix_FreeChunk(Mix_Chunk* chunk) {
    delete chunk;
}

int Mix_AllocateChannels(int numchans) {
    if (numchans >= 0) gChannels = numchans;
    return gChannels;
}

int Mix_ReserveChannels(int num) {
    return num < gChannels ? num : gChannels;
}

int Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int) {
    if (!chunk || !validChannel(channel)) {
        SDL_SetError("No free channels available");
        return -1;
    }
    if (saucer_audio_awaited(chunk->id)) {
        saucer_audio_wait_shown(chunk->id, 1);
        while (saucer_audio_awaited(chunk->id))
            emscripten_sleep(LaterWaitStepMs);
        saucer_audio_wait_shown(chunk->id, 0);
    }
    saucer_audio_halt(channel);
    saucer_audio_play(channel, chunk->id, loops);
    return channel;
}

int Mix_Playing(int channel) {
    return validChannel(channel) ? saucer_audio_playing(channel) : 0;
}

int Mix_HaltChannel(int channel) {
    if (validChannel(channel)) saucer_audio_halt(channel);
    return 0;
}

int Mix_VolumeChunk(Mix_Chunk* chunk, int volume) {
    if (!chunk) return -1;
    const int previous = chunk->volume;
    if (volume >= 0) {
        chunk->volume = static_cast<Uint8>(volume > MIX_MAX_VOLUME ? MIX_MAX_VOLUME : volume);
        saucer_audio_volume(chunk->id, chunk->volume);
    }
    return previous;
}

}  // extern "C"
