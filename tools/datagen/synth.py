"""A tiny synthesiser: oscillators, envelopes, filters and a note renderer, all at 22050 Hz."""
import numpy as np
from numpy.lib.stride_tricks import sliding_window_view

from loudness import loudness

RATE = 22050
PEAK = 10 ** (-1.5 / 20)  # leave half a decibel below the -1 dBFS ceiling


def seconds(n):
    return int(round(n * RATE))


def t_axis(dur):
    return np.arange(seconds(dur)) / RATE


def phase(freq):
    """Running phase (in cycles) of a frequency curve, one value per sample."""
    freq = np.asarray(freq, dtype=np.float64)
    return np.cumsum(freq) / RATE


def sine(freq):
    return np.sin(2 * np.pi * phase(freq))


def square(freq, duty=0.5):
    return np.where((phase(freq) % 1.0) < duty, 1.0, -1.0)


def triangle(freq):
    p = phase(freq) % 1.0
    return 4 * np.abs(p - 0.5) - 1


def saw(freq):
    p = phase(freq) % 1.0
    return 2 * p - 1


def voiced(freq, tilt=1.5):
    """A voice's source: every harmonic of the pitch curve below the Nyquist frequency, the
    k-th at 1/k**tilt, as the throat's pulses give it (a saw's 1/k sounds like a buzz)."""
    freq = np.asarray(freq, dtype=np.float64)
    cycles = phase(freq)
    out = np.zeros(len(freq))
    for k in range(1, int(RATE / 2 / freq.min()) + 1):
        heard = k * freq < RATE / 2
        out += heard * np.sin(2 * np.pi * k * cycles) / k**tilt
    return out


def noise(n, seed):
    return np.random.RandomState(seed).uniform(-1, 1, n)


def sweep(f0, f1, n, curve=1.0):
    t = np.linspace(0, 1, n) ** curve
    return f0 * (f1 / f0) ** t


def envelope(n, attack=0.005, decay=0.1, sustain=0.6, release=0.05):
    """Attack-decay-sustain-release over n samples; the release ends the sound."""
    a, d, r = seconds(attack), seconds(decay), seconds(release)
    env = np.full(n, sustain, dtype=np.float64)
    a = min(a, n)
    env[:a] = np.linspace(0, 1, a, endpoint=False)
    d_end = min(n, a + d)
    env[a:d_end] = np.linspace(1, sustain, d_end - a, endpoint=False)
    r = min(r, n)
    if r:
        env[n - r :] *= np.linspace(1, 0, r)
    return env


def decay_env(n, tau):
    return np.exp(-np.arange(n) / (tau * RATE))


def lowpass(x, cutoff):
    """One-pole low-pass; cutoff may be a number or a curve (Hz per sample)."""
    cutoff = np.broadcast_to(np.asarray(cutoff, dtype=np.float64), x.shape)
    k = 1 - np.exp(-2 * np.pi * cutoff / RATE)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc += k[i] * (x[i] - acc)
        y[i] = acc
    return y


def resonator(x, freq, q):
    """Two-pole band-pass around freq (a number or a curve), for vowel formants."""
    freq = np.broadcast_to(np.asarray(freq, dtype=np.float64), x.shape)
    y = np.zeros_like(x)
    r = np.exp(-np.pi * freq / (q * RATE))
    c = 2 * r * np.cos(2 * np.pi * freq / RATE)
    y1 = y2 = 0.0
    for i in range(len(x)):
        v = (1 - r[i]) * x[i] + c[i] * y1 - r[i] * r[i] * y2
        y2, y1 = y1, v
        y[i] = v
    return y


def fade_ends(x, start=0.003, end=0.02):
    a, b = seconds(start), seconds(end)
    x = x.copy()
    if a:
        x[:a] *= np.linspace(0, 1, a)
    if b:
        x[-b:] *= np.linspace(1, 0, b)
    return x


def limit(x, ceiling=PEAK, ease=0.01, loop=False):
    """Brings every peak down to the ceiling with a gain that eases down over `ease` seconds
    before the peak and back up after it, so that the waveform keeps its shape rather than
    being clipped. A loop's gain runs on round its end into its start."""
    w = seconds(ease)
    need = np.minimum(1.0, ceiling / np.maximum(np.abs(x), 1e-12))
    around = {"mode": "wrap"} if loop else {"mode": "constant", "constant_values": 1.0}
    # the least gain any sample within w needs; averaged over no more than w on either side,
    # it stays at or below what each sample needs
    least = sliding_window_view(np.pad(need, w, **around), 2 * w + 1).min(axis=1)
    sums = np.concatenate([[0.0], np.cumsum(np.pad(least, w, mode="wrap" if loop else "edge"))])
    return x * (sums[2 * w + 1 :] - sums[: -2 * w - 1]) / (2 * w + 1)


def level(x, target, loop=False):
    """x scaled to the loudness target (dB, as loudness.py measures it), its peaks limited to
    PEAK; what the limiter takes off is made up in the next round."""
    for _ in range(40):
        x = x * 10 ** ((target - loudness(x, RATE)) / 20)
        if np.max(np.abs(x)) > PEAK:
            x = limit(x, loop=loop)
        if abs(loudness(x, RATE) - target) < 0.05:
            return x
    raise ValueError(f"a sound cannot be brought to {target} dB under the peak of {PEAK:.3f}")


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12)


def render_loop(notes, beats, bpm, instruments):
    """Renders a looping track: notes that ring past the end wrap to the beginning, so the
    last sample runs straight into the first."""
    beat = 60.0 / bpm
    n = seconds(beats * beat)
    out = np.zeros(n)
    for start, length, pitch, inst, vol in notes:
        voice = instruments[inst](midi_hz(pitch) if pitch is not None else 0.0, length * beat)
        s = seconds(start * beat) % n
        idx = (s + np.arange(len(voice))) % n
        np.add.at(out, idx, voice * vol)
    return out
