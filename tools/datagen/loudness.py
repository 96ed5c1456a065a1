"""How loud a sound is, in one figure that suits sounds of a tenth of a second as well as loops.

The sound is weighted as the ear weights it (the K-weighting of ITU-R BS.1770: the lows below
about 40 Hz cut, the highs above about 1.7 kHz lifted by 4 dB), its mean power is taken over
windows of 0.2 s, about the time over which the ear sums a short sound, every 10 ms, and the
windows more than 10 dB below the loudest are left out, so that silence and fading tails do
not count. The broadcast measure's 0.4 s blocks would average a clang's strike away with its
silence; a sound shorter than a window is averaged over the whole window, as the ear hears a
very short sound quieter than a long one of the same power.

The result is in dB RMS against full scale, as a plain RMS level is (a full-scale square at
1 kHz reads about +0.7 dB, the weighting's gain there).
"""
import numpy as np

WINDOW = 0.2
HOP = 0.01
GATE_DB = 10.0

# The two K-weighting filters as BS.1770 gives them for 48 kHz (numerator, denominator): the
# lift of the highs, then the cut of the lows.
_SHELF = ((1.53512485958697, -2.69169618940638, 1.19839281085285), (1.0, -1.69065929318241, 0.73248077421585))
_LOW_CUT = ((1.0, -2.0, 1.0), (1.0, -1.99004745483398, 0.99007225036621))


def k_gain(freq):
    """The K-weighting's gain at each frequency (Hz, below 24 kHz)."""
    z = np.exp(-2j * np.pi * np.asarray(freq, dtype=np.float64) / 48000)

    def biquad(coeffs):
        b, a = coeffs
        return (b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z)

    return np.abs(biquad(_SHELF) * biquad(_LOW_CUT))


def k_weighted(x, rate):
    """x weighted by the K-weighting's gain, without its phase, which a window's power hardly
    sees. The transform holds a tenth of a second of silence past the end, room for the
    weighting's ringing to die out, so that neither end rings into the other."""
    size = 1 << int(np.ceil(np.log2(len(x) + rate // 10)))
    spectrum = np.fft.rfft(x, size) * k_gain(np.fft.rfftfreq(size, 1 / rate))
    return np.fft.irfft(spectrum, size)[: len(x)]


def window_powers(x, rate):
    """Mean power of every 0.2 s window, 10 ms apart, the sound having silence on both sides."""
    width, hop = int(WINDOW * rate), int(HOP * rate)
    padded = np.concatenate([np.zeros(width), np.asarray(x, dtype=np.float64) ** 2, np.zeros(width)])
    sums = np.concatenate([[0.0], np.cumsum(padded)])
    starts = np.arange(0, len(padded) - width + 1, hop)
    return (sums[starts + width] - sums[starts]) / width


def loudness(x, rate):
    """The sound's loudness in dB; x holds samples scaled to -1..1. Silence is -inf."""
    powers = window_powers(k_weighted(x, rate), rate)
    top = powers.max()
    if top <= 0:
        return -np.inf
    counted = powers[powers >= top * 10 ** (-GATE_DB / 10)]
    return 10 * np.log10(counted.mean())
