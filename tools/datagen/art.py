"""Vector drawing on a supersampled canvas, reduced to crisp pixel art.

Every sprite is drawn in design units (one unit is one pixel at full size), scaled by the
depth lane's factor and by a supersampling factor, then reduced with an area filter that
handles alpha properly. The reduced picture has hard alpha (fully opaque or fully clear) and
its colours are snapped back to the colours the drawing used, so each lane gets a clean
picture instead of a blurred copy of another lane.
"""
import math

import numpy as np
from PIL import Image, ImageDraw

KEY = (255, 85, 213)  # the sheet's colour key: pixels of exactly this colour are transparent
OUTLINE = (28, 22, 26)
SUPERSAMPLE = 8


class Art:
    """A picture of w x h pixels drawn in design units scaled by `scale`."""

    def __init__(self, w, h, scale=1.0, ss=SUPERSAMPLE):
        self.w, self.h, self.scale, self.ss = int(w), int(h), scale, ss
        self.img = Image.new("RGBA", (self.w * ss, self.h * ss), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.img)
        self.colours = []
        self.ox = 0.0  # design-unit origin, in output pixels
        self.oy = 0.0

    def at(self, ox, oy):
        """Sets where design unit (0, 0) lands, in output pixels."""
        self.ox, self.oy = ox, oy
        return self

    def _p(self, x, y):
        k = self.scale * self.ss
        return (self.ox * self.ss + x * k, self.oy * self.ss + y * k)

    def _use(self, colour):
        rgb = tuple(colour[:3])
        if rgb not in self.colours:
            self.colours.append(rgb)
        return tuple(colour) if len(colour) == 4 else rgb + (255,)

    def ellipse(self, cx, cy, rx, ry, fill):
        x0, y0 = self._p(cx - rx, cy - ry)
        x1, y1 = self._p(cx + rx, cy + ry)
        self.draw.ellipse([x0, y0, x1, y1], fill=self._use(fill))

    def circle(self, cx, cy, r, fill):
        self.ellipse(cx, cy, r, r, fill)

    def rect(self, x0, y0, x1, y1, fill):
        self.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], fill)

    def poly(self, pts, fill):
        self.draw.polygon([self._p(x, y) for x, y in pts], fill=self._use(fill))

    def line(self, pts, width, fill):
        """A polyline of the given width in design units, with round joints and ends."""
        c = self._use(fill)
        wpx = max(1.0, width * self.scale * self.ss)
        p = [self._p(x, y) for x, y in pts]
        self.draw.line(p, fill=c, width=int(round(wpx)))
        r = wpx / 2
        for x, y in p:
            self.draw.ellipse([x - r, y - r, x + r, y + r], fill=c)

    def pie(self, cx, cy, rx, ry, a0, a1, fill):
        x0, y0 = self._p(cx - rx, cy - ry)
        x1, y1 = self._p(cx + rx, cy + ry)
        self.draw.pieslice([x0, y0, x1, y1], a0, a1, fill=self._use(fill))

    def rotate(self, degrees, cx=None, cy=None):
        """Turns everything drawn so far counter-clockwise about (cx, cy) in output pixels."""
        centre = None
        if cx is not None:
            centre = (cx * self.ss, cy * self.ss)
        self.img = self.img.rotate(degrees, resample=Image.BICUBIC, center=centre)
        self.draw = ImageDraw.Draw(self.img)

    def reduce(self, snap=True, outline=None, extra=()):
        """The finished picture: RGBA at output size with hard alpha."""
        return reduce_image(self.img, self.ss, self.colours + list(extra) if snap else None, outline)


def reduce_image(img, ss, palette=None, outline=None, threshold=0.5):
    a = np.asarray(img, dtype=np.float64) / 255.0
    h, w = a.shape[0] // ss, a.shape[1] // ss
    a = a[: h * ss, : w * ss].reshape(h, ss, w, ss, 4)
    alpha = a[..., 3]
    premul = a[..., :3] * alpha[..., None]
    alpha = alpha.mean(axis=(1, 3))
    rgb = premul.sum(axis=(1, 3)) / np.maximum(alpha[..., None] * ss * ss, 1e-9)
    solid = alpha >= threshold
    rgb = np.clip(rgb * 255.0, 0, 255)
    if palette:
        rgb = snap_colours(rgb, palette)
    out = np.zeros((h, w, 4), dtype=np.uint8)
    out[..., :3] = np.round(rgb).astype(np.uint8)
    out[..., 3] = np.where(solid, 255, 0)
    pic = Image.fromarray(out, "RGBA")
    if outline:
        pic = add_outline(pic, outline)
    return pic


def snap_colours(rgb, palette):
    pal = np.array(palette, dtype=np.float64)
    flat = rgb.reshape(-1, 3)
    d = ((flat[:, None, :] - pal[None, :, :]) ** 2).sum(axis=2)
    return pal[d.argmin(axis=1)].reshape(rgb.shape)


def add_outline(pic, colour=OUTLINE):
    """A one-pixel outline in the clear pixels that touch the picture (four-neighbourhood)."""
    a = np.asarray(pic).copy()
    solid = a[..., 3] > 0
    grown = solid.copy()
    grown[1:, :] |= solid[:-1, :]
    grown[:-1, :] |= solid[1:, :]
    grown[:, 1:] |= solid[:, :-1]
    grown[:, :-1] |= solid[:, 1:]
    ring = grown & ~solid
    a[ring, :3] = colour
    a[ring, 3] = 255
    return Image.fromarray(a, "RGBA")


def mirror(pic):
    return pic.transpose(Image.FLIP_LEFT_RIGHT)


def tint(pic, colour, amount):
    """Mixes every opaque pixel towards a colour."""
    a = np.asarray(pic).astype(np.float64)
    a[..., :3] = a[..., :3] * (1 - amount) + np.array(colour) * amount
    return Image.fromarray(np.round(a).astype(np.uint8), "RGBA")


def shade(colour, k):
    """Colour lightened (k > 0) or darkened (k < 0), k from -1 to 1."""
    if k >= 0:
        return tuple(int(round(c + (255 - c) * k)) for c in colour)
    return tuple(int(round(c * (1 + k))) for c in colour)


def mix(c1, c2, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


def lane_scale(lane):
    """Size factor of depth lane 1 (far, near the ground line) to 8 (near, bottom of screen)."""
    return 0.52 + 0.48 * (lane - 1) / 7.0


def size_at(units, scale, margin=0):
    return int(math.ceil(units * scale - 1e-6)) + 2 * margin


def key_fill(pic):
    """An RGB picture with the colour key wherever the RGBA picture is clear."""
    a = np.asarray(pic.convert("RGBA"))
    out = np.empty(a.shape[:2] + (3,), dtype=np.uint8)
    out[:] = KEY
    solid = a[..., 3] > 0
    out[solid] = a[solid, :3]
    return Image.fromarray(out, "RGB")


def render(paint, w_units, h_units, scale, outline=OUTLINE, rotate=0.0, pad=(0, 0), extra=()):
    """Draws `paint(art)` in design units at `scale` and returns the reduced picture.

    The picture gets one clear pixel on every side for the outline, plus `pad` pixels left
    and right and top and bottom (pad = (px, py)).
    """
    px, py = pad
    m = 1 if outline else 0
    w = size_at(w_units, scale) + 2 * (m + px)
    h = size_at(h_units, scale) + 2 * (m + py)
    a = Art(w, h, scale)
    a.at(m + px + (w - 2 * (m + px) - w_units * scale) / 2, m + py + (h - 2 * (m + py) - h_units * scale) / 2)
    paint(a)
    if rotate:
        a.rotate(rotate, w / 2, h / 2)
    return a.reduce(outline=outline, extra=extra)
