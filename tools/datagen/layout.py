"""The range's geometry: the header values of bmp/range.elf and the sizes that depend on them.

The ground line wanders between rows 62 and 92; below it lies the field, split into the
eight depth lanes that the sprite families are drawn for:
lane 1 up to row 104 (just under the ground line), lane 8 below row 200.
"""

SEGMENT_WIDTH = 64  # the sky picture repeats every segment, so it is drawn to tile at 64
SEGMENT_COUNT = 50  # 3200 pixels of range
SLOPE_STEP = 6
GROUND_Y = 76  # a flat first segment stands two steps higher, at row 64
PASTURE_Y = 116  # lane base = PASTURE_Y - GROUND_Y / 2 = 78
FLOOR_Y = 232  # the truck's centre stays at row 216 or above
RESERVED = 0

SURFACE_H = 30  # height of a surface picture
GRASS_TOP = 10  # row of the grass line inside a flat surface picture; above it: props
BACKDROP_H = 120  # reaches below the lowest slope picture, so one tile fills the sky
FILL_H = 160  # reaches from the highest fill start to the bottom of the screen

LANE_BASE = PASTURE_Y - int(GROUND_Y / 2)


def depth_lane(y):
    base = LANE_BASE
    return 1 + sum(1 for t in range(26, 123, 16) if y > base + t)


def lane_centre(lane):
    """A typical row of a depth lane."""
    if lane == 1:
        return LANE_BASE + 18
    if lane == 8:
        return LANE_BASE + 134
    return LANE_BASE + 26 + 16 * (lane - 1) - 8
