"""The sprite catalogue: numbered sprites, their frames packed onto sheet pictures, and the
record file bmp/sprite.elf that describes them."""
from PIL import Image

from art import key_fill


class Sprite:
    def __init__(self, number, frames, box, sheet, note):
        self.number = number
        self.frames = frames  # pictures (RGBA); the same picture may appear more than once
        self.box = box
        self.sheet = sheet  # "truck" or "boss"
        self.note = note
        self.rects = []


class Packer:
    """Shelf packing of pictures onto one sheet, around reserved rectangles."""

    def __init__(self, width, reserved=()):
        self.width = width
        self.reserved = list(reserved)
        self.placed = []  # (x, y, picture)

    def _free(self, x, y, w, h):
        for rx, ry, rw, rh in self.reserved:
            if x < rx + rw and rx < x + w and y < ry + rh and ry < y + h:
                return rx + rw
        return None

    def pack(self, pictures, gap=1):
        """Places each picture and returns its (x, y); pictures are placed tallest first."""
        spots = {}
        order = sorted(pictures, key=lambda p: (-p.size[1], -p.size[0]))
        x, y, shelf = 0, 0, 0
        for pic in order:
            w, h = pic.size
            while True:
                if x + w > self.width:
                    x, y, shelf = 0, y + shelf + gap, 0
                blocked = self._free(x, y, w, h)
                if blocked is None:
                    break
                x = blocked + gap
            spots[id(pic)] = (x, y)
            self.placed.append((x, y, pic))
            x += w + gap
            shelf = max(shelf, h)
        return spots

    def height(self):
        bottom = [y + p.size[1] for x, y, p in self.placed]
        bottom += [ry + rh for rx, ry, rw, rh in self.reserved]
        return max(bottom) if bottom else 1


class Catalogue:
    def __init__(self):
        self.sprites = {}
        self.fixed = []  # (sheet, x, y, picture) placed at a fixed spot, e.g. the prompt icon

    def add(self, number, frames, box=(0, 0, 0, 0), sheet="truck", note=""):
        if number in self.sprites:
            raise ValueError(f"sprite {number} defined twice")
        if not isinstance(frames, (list, tuple)):
            frames = [frames]
        size = frames[0].size
        for f in frames:
            if f.size != size:
                raise ValueError(f"sprite {number}: frames differ in size")
        self.sprites[number] = Sprite(number, list(frames), tuple(int(v) for v in box), sheet, note)

    def place_fixed(self, sheet, x, y, picture):
        self.fixed.append((sheet, x, y, picture))

    def first(self, number):
        return self.sprites[number].frames[0]

    def build_sheet(self, sheet, width, mode):
        """Packs the frames of every sprite on one sheet and returns the sheet picture."""
        unique = {}
        for s in self.sprites.values():
            if s.sheet == sheet:
                for f in s.frames:
                    unique[id(f)] = f
        reserved = [(x, y, p.size[0], p.size[1]) for sh, x, y, p in self.fixed if sh == sheet]
        packer = Packer(width, reserved)
        spots = packer.pack(list(unique.values()))
        height = packer.height()
        canvas = Image.new("RGBA", (width, height), (0, 0, 0, 0))
        for x, y, pic in packer.placed:
            canvas.paste(pic, (x, y))
        for sh, x, y, pic in self.fixed:
            if sh == sheet:
                canvas.paste(pic, (x, y))
        for s in self.sprites.values():
            if s.sheet == sheet:
                s.rects = [spots[id(f)] + f.size for f in s.frames]
        if mode == "RGB":
            return key_fill(canvas)
        return canvas

    def records(self):
        """The text of bmp/sprite.elf."""
        count = max(self.sprites) + 1
        missing = [n for n in range(count) if n not in self.sprites]
        if missing:
            raise ValueError(f"sprite numbers without a picture: {missing}")
        lines = [
            "c:saucer-range-sprite-catalogue",
            "c:s=box-x,box-y,box-w,box-h,spare,frame-count,spare q=x,y,w,h",
            f"#:{count}",
        ]
        for n in range(count):
            s = self.sprites[n]
            bx, by, bw, bh = s.box
            lines.append(f"s:{bx},{by},{bw},{bh},0,{len(s.frames)},0 {n} {s.note}")
            for x, y, w, h in s.rects:
                lines.append(f"q:{x},{y},{w},{h}")
        return "\n".join(lines) + "\n"
