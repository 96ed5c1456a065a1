"""Every sound of the game, made here by synthesis, and the manifest wav/racket.elf.

The manifest lists the sounds in the order of their sound numbers; the two music tracks
(6 and 17) are rendered as seamless loops. Every effect leaves here at one loudness, the
tunes a little under it.
"""
import wave

import numpy as np

from synth import (
    RATE,
    decay_env,
    envelope,
    fade_ends,
    level,
    lowpass,
    midi_hz,
    noise,
    render_loop,
    resonator,
    saw,
    seconds,
    sine,
    square,
    sweep,
    triangle,
    voiced,
)


def seq(parts):
    return np.concatenate(parts)


def tone(freq, dur, kind="square", duty=0.5, attack=0.005, decay=0.08, sustain=0.5, release=0.04, vib=0.0):
    n = seconds(dur)
    f = np.full(n, freq)
    if vib:
        f = f * (1 + vib * np.sin(2 * np.pi * 6.0 * np.arange(n) / RATE))
    wave_ = {"square": lambda: square(f, duty), "triangle": lambda: triangle(f), "sine": lambda: sine(f), "saw": lambda: saw(f)}[kind]()
    return wave_ * envelope(n, attack, decay, sustain, release)


def jingle(notes, kind="square", duty=0.5, gap=0.0, bass=None):
    """Notes (midi, seconds) one after another, optionally over a bass line of the same form."""
    lead = seq([np.concatenate([tone(midi_hz(m), d - gap, kind, duty), np.zeros(seconds(gap))]) if m else np.zeros(seconds(d)) for m, d in notes])
    if bass:
        low = seq([tone(midi_hz(m), d, "triangle", sustain=0.8) if m else np.zeros(seconds(d)) for m, d in bass])
        n = max(len(lead), len(low))
        lead = np.pad(lead, (0, n - len(lead))) + 0.8 * np.pad(low, (0, n - len(low)))
    return lead


def grab():
    """A saucer grabs the Guy: a warbling fall."""
    n = seconds(1.0)
    f = sweep(900, 160, n, 0.8) * (1 + 0.06 * np.sin(2 * np.pi * 14 * np.arange(n) / RATE))
    return square(f, 0.3) * envelope(n, 0.01, 0.2, 0.7, 0.25) * 0.8 + sine(f * 0.5) * 0.4 * envelope(n, 0.01, 0.1, 0.8, 0.3)


def carried():
    """The Guy carried off: a wobbling rise into the sky."""
    n = seconds(1.4)
    f = sweep(140, 1100, n, 1.4) * (1 + 0.08 * np.sin(2 * np.pi * 9 * np.arange(n) / RATE))
    return (triangle(f) * 0.8 + square(f * 1.5, 0.2) * 0.25) * envelope(n, 0.05, 0.3, 0.8, 0.3)


def blip():
    return tone(midi_hz(84), 0.08, "square", 0.25, decay=0.03, sustain=0.3, release=0.03)


def beam():
    """A saucer's beam: a hum rising and throbbing."""
    n = seconds(0.9)
    t = np.arange(n) / RATE
    f = sweep(110, 330, n, 0.7)
    hum = saw(f) * 0.5 + square(f * 2.01, 0.5) * 0.25 + sine(f * 3) * 0.3
    hum = lowpass(hum, sweep(600, 2600, n))
    return hum * (0.65 + 0.35 * np.sin(2 * np.pi * 12 * t)) * envelope(n, 0.05, 0.1, 0.9, 0.2)


def dumped():
    """Dropped at the outhouse: a sad sliding horn."""
    parts = []
    for m, d in ((67, 0.3), (66, 0.3), (65, 0.3), (64, 0.55)):
        n = seconds(d)
        f = midi_hz(m) * (1 + 0.02 * np.sin(2 * np.pi * 5 * np.arange(n) / RATE))
        if d > 0.5:
            f = f * sweep(1.0, 0.94, n)
        horn = lowpass(saw(f), 1400) * envelope(n, 0.03, 0.1, 0.8, 0.08)
        parts.append(horn)
    return seq(parts)


def throw():
    """A fork thrown: a short whoosh."""
    n = seconds(0.28)
    wh = lowpass(noise(n, 5), sweep(400, 3800, n, 0.5))
    return wh * np.sin(np.linspace(0, np.pi, n)) ** 2


def clang(base, dur, seed):
    """Metal struck: inharmonic partials dying away at different rates."""
    n = seconds(dur)
    out = np.zeros(n)
    rng = np.random.RandomState(seed)
    for ratio, amp, tau in ((1.0, 1.0, 0.25), (2.76, 0.6, 0.12), (5.4, 0.4, 0.07), (8.93, 0.25, 0.05), (1.5, 0.3, 0.18)):
        out += amp * np.sin(2 * np.pi * base * ratio * (1 + rng.uniform(-0.004, 0.004)) * np.arange(n) / RATE) * decay_env(n, tau)
    hit = noise(seconds(0.02), seed) * np.linspace(1, 0, seconds(0.02))
    out[: len(hit)] += hit * 0.6
    return out


def explosion(dur, seed, depth):
    n = seconds(dur)
    crackle = lowpass(noise(n, seed), sweep(3000, 200, n, 0.6)) * decay_env(n, dur / 3.5)
    thump = sine(sweep(depth * 2, depth * 0.5, n)) * decay_env(n, dur / 4)
    return crackle * 1.4 + thump * 0.9


def whoop():
    """A cowboy's whoop: a voice gliding up and falling back."""
    n = seconds(0.62)
    x = np.linspace(0, 1, n)
    pitch = 260 + 520 * np.sin(np.pi * np.minimum(1, x * 1.25)) ** 1.3
    src = saw(pitch * (1 + 0.02 * np.sin(2 * np.pi * 7 * x)))
    voice = resonator(src, 700 + 500 * x, 6) + 0.6 * resonator(src, 1200 - 300 * x, 8)
    return voice * envelope(n, 0.03, 0.1, 0.9, 0.14)


def moo():
    """A cow's moo: a throaty voice that hums through a closed mouth ("mm"), opens into a
    broad "oh" as its pitch swells up by half an octave, and sinks and closes ("ooo")."""
    n = seconds(0.5)
    x = np.linspace(0, 1, n)
    # the mouth: shut, wide open by a quarter of the way, closing over the last half
    mouth = np.interp(x, (0, 0.08, 0.28, 0.55, 1), (0, 0.1, 1, 0.9, 0.25))
    # the pitch in semitones above its start, its corners rounded over 60 ms
    glide = np.interp(x, (0, 0.3, 0.6, 1), (0, 7, 4, -3))
    rounding = seconds(0.06)
    glide = np.convolve(np.pad(glide, rounding // 2, mode="edge"), np.ones(rounding) / rounding, "valid")[:n]
    pitch = 92 * 2 ** (glide / 12) * (1 + 0.012 * np.sin(2 * np.pi * 5.5 * np.arange(n) / RATE))
    src = voiced(pitch) + 0.04 * noise(n, 11)
    vowel = (
        resonator(src, 280 + 330 * mouth, 6)
        + 0.7 * resonator(src, 700 + 250 * mouth, 8)
        + 0.15 * resonator(src, 2300 + 200 * mouth, 10)
    )
    hum = lowpass(src, 300)  # the nasal murmur of the closed mouth
    voice = vowel * (0.2 + mouth) + 0.35 * hum * (1 - mouth)
    swell = np.interp(x, (0, 0.3, 0.6, 1), (0.3, 1, 0.75, 0.35))  # soft, full, dying away
    return voice * swell * envelope(n, 0.05, 0.0, 1.0, 0.18)


def zap():
    """An electric bolt: crackling noise chopped at random."""
    n = seconds(0.45)
    rng = np.random.RandomState(16)
    gate = np.repeat(rng.uniform(0, 1, n // 180 + 1) > 0.35, 180)[:n]
    buzz = square(sweep(1800, 300, n), 0.5) * 0.5 + noise(n, 17)
    return lowpass(buzz * gate, 5000) * decay_env(n, 0.18)


def victory():
    lead = [(67, 0.12), (72, 0.12), (76, 0.12), (79, 0.24), (76, 0.12), (79, 0.5)]
    bass = [(48, 0.36), (55, 0.36), (48, 0.5)]
    return jingle(lead, "square", 0.25, 0.01, bass)


def farewell():
    lead = [(72, 0.2), (71, 0.2), (69, 0.2), (67, 0.3), (64, 0.2), (67, 0.35)]
    bass = [(48, 0.6), (43, 0.5), (48, 0.35)]
    return jingle(lead, "triangle", gap=0.02, bass=bass)


def brand_chime():
    notes = [(76, 0.1), (83, 0.1), (88, 0.12), (91, 0.6)]
    bell = seq([tone(midi_hz(m), d, "sine", decay=0.08, sustain=0.4) for m, d in notes])
    shimmer = seq([tone(midi_hz(m + 12), d, "sine", decay=0.05, sustain=0.15) for m, d in notes])
    return bell + 0.3 * shimmer


# -- music -----------------------------------------------------------------------------


def _lead(freq, dur, duty=0.25):
    return tone(freq, dur, "square", duty, 0.004, 0.06, 0.55, 0.03, vib=0.004)


def _pluck(freq, dur):
    n = seconds(dur)
    return square(np.full(n, freq), 0.125) * decay_env(n, 0.09) * envelope(n, 0.002, 0.0, 1.0, 0.01)


def _bass(freq, dur):
    return tone(freq, dur, "triangle", attack=0.003, decay=0.05, sustain=0.8, release=0.02)


def _tick(freq, dur):
    n = seconds(0.04)
    return noise(n, int(freq) % 97 + 3) * decay_env(n, 0.012)


def _snare(freq, dur):
    n = seconds(0.12)
    return lowpass(noise(n, 44), 3500) * decay_env(n, 0.04)


INSTRUMENTS = {"lead": _lead, "pluck": _pluck, "bass": _bass, "tick": _tick, "snare": _snare}


def wave_music():
    """The saucer waves: a galloping prairie tune in G, eight bars that loop."""
    notes = []
    chords = [(43, 50), (43, 50), (48, 55), (43, 50), (50, 57), (48, 55), (50, 57), (43, 50)]
    for bar, (root, fifth) in enumerate(chords):
        b = bar * 4
        for k, p in enumerate([root, fifth, root + 12, fifth]):
            notes.append((b + k, 0.45, p, "bass", 0.55))
            notes.append((b + k + 0.5, 0.2, p + 12, "pluck", 0.12))
            notes.append((b + k + 0.5, 0, None, "tick", 0.12))
        notes.append((b + 1, 0, None, "snare", 0.2))
        notes.append((b + 3, 0, None, "snare", 0.2))
    melody = [
        (67, 1), (71, 0.5), (74, 0.5), (74, 1), (71, 1),
        (72, 0.5), (71, 0.5), (69, 0.5), (67, 0.5), (69, 2),
        (72, 1), (76, 0.5), (74, 0.5), (72, 1), (69, 1),
        (67, 0.5), (69, 0.5), (71, 0.5), (72, 0.5), (71, 2),
        (74, 1), (78, 0.5), (74, 0.5), (72, 1), (69, 1),
        (72, 1), (71, 0.5), (69, 0.5), (67, 1), (64, 1),
        (66, 0.5), (69, 0.5), (72, 0.5), (74, 0.5), (72, 1), (69, 1),
        (67, 1.5), (62, 0.5), (67, 2),
    ]
    t = 0.0
    for m, d in melody:
        notes.append((t, d * 0.9, m, "lead", 0.3))
        t += d
    return render_loop(notes, 32, 138, INSTRUMENTS)


def boss_music():
    """The mother ship: a darker, driving loop in E minor."""
    notes = []
    roots = [40, 40, 36, 38, 40, 40, 35, 35]
    for bar, root in enumerate(roots):
        b = bar * 4
        for k in range(8):
            notes.append((b + k * 0.5, 0.4, root + (12 if k % 4 == 3 else 0), "bass", 0.55))
        for k in range(4):
            notes.append((b + k + 0.5, 0, None, "tick", 0.1))
        notes.append((b + 2, 0, None, "snare", 0.22))
    melody = [
        (64, 1.5), (67, 0.5), (66, 1), (64, 1),
        (71, 2), (70, 1), (67, 1),
        (60, 1.5), (64, 0.5), (67, 1), (69, 1),
        (66, 2), (62, 1), (66, 1),
        (64, 1.5), (67, 0.5), (71, 1), (72, 1),
        (71, 1), (67, 1), (64, 2),
        (63, 1), (66, 1), (71, 1), (75, 1),
        (76, 2), (71, 1), (63, 1),
    ]
    t = 0.0
    for m, d in melody:
        notes.append((t, d * 0.92, m, "lead", 0.26))
        t += d
    return render_loop(notes, 32, 120, INSTRUMENTS)


# Sound number order: the manifest lists them exactly like this.
SOUNDS = [
    ("grab", grab),
    ("carried", carried),
    ("blip", blip),
    ("beam", beam),
    ("dumped", dumped),
    ("throw", throw),
    ("waves", wave_music),
    ("clang", lambda: clang(660, 0.6, 7)),
    ("victory", victory),
    ("whoop", whoop),
    ("bigboom", lambda: explosion(1.4, 10, 70)),
    ("moo", moo),
    ("adios", farewell),
    ("bossclang", lambda: clang(330, 0.5, 13)),
    ("bossboom", lambda: explosion(1.2, 14, 55)),
    ("brand", brand_chime),
    ("zap", zap),
    ("bossmusic", boss_music),
]
MUSIC = {"waves", "bossmusic"}
# Every effect, a menu's click and a reward of play alike, is brought to one loudness (dB, as
# loudness.py measures it); the two tunes sit a few dB under them.
EFFECT_LOUDNESS = -12.0
MUSIC_LOUDNESS = EFFECT_LOUDNESS - 4.0


def write_wav(path, samples):
    data = np.round(samples * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def write_sounds(wav_dir):
    for name, make in SOUNDS:
        if name in MUSIC:
            x = level(make(), MUSIC_LOUDNESS, loop=True)
        else:
            x = level(fade_ends(make()), EFFECT_LOUDNESS)
        write_wav(f"{wav_dir}/{name}.wav", x)
    lines = ["#:" + str(len(SOUNDS)) + " sounds, in sound-number order"]
    lines += [f"w:{name}" for name, _ in SOUNDS]
    with open(f"{wav_dir}/racket.elf", "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
