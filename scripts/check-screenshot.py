#!/usr/bin/python3
"""Checks a screenshot (an X window dump, as xwd writes it) of the game's 320 x 240 picture shown
at a whole scale: every picture pixel an N x N block of one colour, the blocks the expected
picture, and with --centred the picture in the middle of the dump on black.

Usage: check-screenshot.py DUMP.xwd EXPECTED.png SCALE [--centred]
Exit status 0 when it matches, 1 (with the first difference) when not."""
import struct
import sys

import numpy as np
from PIL import Image


def read_xwd(path):
    """The dump as a height x width x 3 array of red, green and blue (true colour, 32 bits)."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 100:
        raise SystemExit(f"{path}: not a window dump")
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height, byte_order = fields[0], fields[4], fields[5], fields[7]
    bits_per_pixel, bytes_per_line = fields[11], fields[12]
    masks = fields[14:17]
    ncolors = fields[19]
    if bits_per_pixel != 32:
        raise SystemExit(f"{path}: {bits_per_pixel} bits per pixel, expected 32")
    start = header_size + 12 * ncolors
    rows = np.frombuffer(data, dtype="<u4" if byte_order == 0 else ">u4", count=height * bytes_per_line // 4,
                         offset=start).reshape(height, bytes_per_line // 4)[:, :width]
    channels = []
    for mask in masks:
        shift = (mask & -mask).bit_length() - 1
        channels.append(((rows & mask) >> shift).astype(np.uint8))
    return np.stack(channels, axis=-1)


def check(shot, expected, scale, centred):
    h, w = 240 * scale, 320 * scale
    if centred:
        top, left = (shot.shape[0] - h) // 2, (shot.shape[1] - w) // 2
    else:
        top, left = 0, 0
        if shot.shape[:2] != (h, w):
            return f"the window is {shot.shape[1]} x {shot.shape[0]}, not {w} x {h}"
    want = np.repeat(np.repeat(expected, scale, axis=0), scale, axis=1)
    got = shot[top:top + h, left:left + w]
    diff = np.argwhere((got != want).any(axis=-1))
    if len(diff):
        y, x = diff[0]
        return (f"screen pixel ({left + x}, {top + y}) is {tuple(got[y, x])}, "
                f"picture pixel ({x // scale}, {y // scale}) is {tuple(want[y, x])}")
    if centred:
        border = shot.copy()
        border[top:top + h, left:left + w] = 0
        lit = np.argwhere(border.any(axis=-1))
        if len(lit):
            y, x = lit[0]
            return f"the border at ({x}, {y}) is {tuple(shot[y, x])}, not black"
    return None


def main():
    if len(sys.argv) < 4:
        raise SystemExit(__doc__)
    shot = read_xwd(sys.argv[1])
    expected = np.asarray(Image.open(sys.argv[2]).convert("RGB"))
    problem = check(shot, expected, int(sys.argv[3]), "--centred" in sys.argv[4:])
    if problem:
        print(problem)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
