"""The herd: black-and-white cows walking sideways, away and towards the viewer, in a beam,
taken, run over, and their shadows. Sprites 64 to 143 (families of eight, lane 1 to 8)."""
import math

from art import lane_scale, mirror, render, tint

WHITE = (246, 244, 236)
BLACK = (34, 32, 36)
FAR_LEG = (196, 192, 184)
PINK = (232, 168, 150)
HORN = (232, 222, 178)
HOOF = (70, 58, 50)
SHADOW = (54, 96, 42)
BEAM_GREEN = (91, 215, 85)
TRAMPLED = (186, 176, 96)
TRAMPLED_RIM = (120, 132, 58)
TREAD = (58, 50, 46)

SIDE_W, SIDE_H = 30, 20
END_W, END_H = 11, 21
WALK_FRAMES = 8  # four poses, each shown for two frames: about two steps a second


def _swing(pose):
    return math.sin(pose * math.pi / 2 + math.pi / 4)


def side_cow(a, pose=0, splay=0.0, lift=0.0):
    """A cow facing right, feet on row 20 (design units)."""
    s = _swing(pose)
    bob = 0.35 * abs(math.cos(pose * math.pi / 2 + math.pi / 4))
    hip = 12.0 - bob

    def leg(x, sw, colour, out):
        fx = x + sw * 2.0 + out * splay
        fy = 20.0 - (1.0 if sw > 0.5 else 0.0) - lift
        a.line([(x, hip), (fx, fy - 1.0)], 2.5, colour)
        a.line([(fx, fy - 1.2), (fx, fy - 0.4)], 2.5, HOOF)

    leg(8.0, -s, FAR_LEG, -1)
    leg(20.0, s, FAR_LEG, 1)
    # tail
    a.line([(4.6, 7.0 - bob), (3.2, 10.0), (3.4, 13.6)], 1.0, WHITE)
    a.ellipse(3.4, 14.2, 1.0, 1.3, BLACK)
    # body, udder and neck
    a.ellipse(14.0, 9.4 - bob, 10.2, 5.2, WHITE)
    a.ellipse(11.5, 14.0 - bob, 2.2, 1.3, PINK)
    a.poly([(20.5, 5.0 - bob), (24.5, 3.8), (25.5, 10.0), (21.0, 13.5 - bob)], WHITE)
    # patches, kept inside the body's outline
    a.ellipse(9.5, 8.2 - bob, 3.6, 3.0, BLACK)
    a.ellipse(17.8, 11.0 - bob, 3.0, 2.2, BLACK)
    a.ellipse(15.2, 5.9 - bob, 2.0, 1.4, BLACK)
    leg(10.0, s, WHITE, -1)
    leg(21.8, -s, WHITE, 1)
    # head
    head = [(23.2, 3.6), (27.6, 3.4), (29.9, 8.0), (29.6, 10.8), (26.2, 11.4), (23.4, 9.2)]
    a.poly(head, WHITE)
    a.ellipse(25.6, 5.6, 2.0, 1.8, BLACK)
    a.ellipse(28.4, 9.6, 1.8, 1.7, PINK)
    a.ellipse(29.0, 9.3, 0.45, 0.45, BLACK)
    a.ellipse(26.4, 5.7, 0.6, 0.6, WHITE)
    a.ellipse(26.5, 5.8, 0.35, 0.35, BLACK)
    a.line([(24.4, 3.8), (24.0, 1.2)], 1.1, HORN)
    a.poly([(23.6, 4.0), (20.6, 3.8), (22.4, 5.6)], BLACK)


def back_cow(a, pose=0):
    """A cow walking away from the viewer, seen from behind; feet on row 21."""
    s = _swing(pose)
    lift_l = 1.4 if s > 0 else 0.0
    lift_r = 1.4 if s <= 0 else 0.0
    a.line([(3.6, 13.0), (3.4, 20.0 - lift_l)], 2.4, WHITE)
    a.line([(7.4, 13.0), (7.6, 20.0 - lift_r)], 2.4, WHITE)
    a.line([(3.4, 19.6 - lift_l), (3.4, 20.4 - lift_l)], 2.4, HOOF)
    a.line([(7.6, 19.6 - lift_r), (7.6, 20.4 - lift_r)], 2.4, HOOF)
    # head and horns behind the body
    a.line([(3.4, 3.2), (1.2, 1.0)], 1.1, HORN)
    a.line([(7.6, 3.2), (9.8, 1.0)], 1.1, HORN)
    a.ellipse(1.4, 4.2, 1.3, 0.8, BLACK)
    a.ellipse(9.6, 4.2, 1.3, 0.8, BLACK)
    a.ellipse(5.5, 4.0, 2.6, 2.2, BLACK)
    # rump
    a.ellipse(5.5, 10.0 + 0.3 * s, 5.2, 6.2, WHITE)
    a.ellipse(3.6, 8.6 + 0.3 * s, 2.0, 2.6, BLACK)
    a.ellipse(7.9, 12.0 + 0.3 * s, 1.6, 1.8, BLACK)
    a.ellipse(5.5, 15.4, 1.8, 1.1, PINK)
    a.line([(5.5 + 0.5 * s, 5.0), (5.5 + 0.8 * s, 13.0)], 0.9, WHITE)
    a.ellipse(5.5 + 0.8 * s, 13.6, 0.9, 1.2, BLACK)


def front_cow(a, pose=0):
    """A cow walking towards the viewer; feet on row 21."""
    s = _swing(pose)
    lift_l = 1.4 if s > 0 else 0.0
    lift_r = 1.4 if s <= 0 else 0.0
    a.ellipse(5.5, 11.5, 5.1, 5.0, WHITE)
    a.ellipse(8.4, 12.5, 1.8, 2.4, BLACK)
    a.line([(3.2, 14.0), (3.0, 20.0 - lift_l)], 2.4, WHITE)
    a.line([(7.8, 14.0), (8.0, 20.0 - lift_r)], 2.4, WHITE)
    a.line([(3.0, 19.6 - lift_l), (3.0, 20.4 - lift_l)], 2.4, HOOF)
    a.line([(8.0, 19.6 - lift_r), (8.0, 20.4 - lift_r)], 2.4, HOOF)
    a.line([(3.2, 3.4), (1.2, 1.2)], 1.1, HORN)
    a.line([(7.8, 3.4), (9.8, 1.2)], 1.1, HORN)
    a.ellipse(1.3, 4.8, 1.4, 0.9, BLACK)
    a.ellipse(9.7, 4.8, 1.4, 0.9, BLACK)
    a.poly([(2.6, 3.4), (8.4, 3.4), (8.2, 9.0), (5.5, 11.0), (2.8, 9.0)], WHITE)
    a.ellipse(3.9, 5.4, 1.5, 1.7, BLACK)
    a.ellipse(3.9, 5.9, 0.55, 0.55, WHITE)
    a.ellipse(7.1, 5.9, 0.55, 0.55, BLACK)
    a.ellipse(5.5, 10.2, 2.6, 1.6, PINK)
    a.ellipse(4.5, 10.2, 0.4, 0.4, BLACK)
    a.ellipse(6.5, 10.2, 0.4, 0.4, BLACK)


def trampled(a):
    """The patch left where a cow was taken: flattened grass and the cow's faint outline."""
    a.ellipse(15.0, 4.5, 13.0, 4.2, TRAMPLED_RIM)
    a.ellipse(15.0, 4.5, 11.2, 3.2, TRAMPLED)
    a.ellipse(15.0, 4.5, 7.0, 1.9, TRAMPLED_RIM)
    a.ellipse(15.0, 4.5, 5.6, 1.2, TRAMPLED)


def run_over(a):
    """A cow flattened by the truck, with the tyre tread across it."""
    for x0, x1, y1 in ((8, 4, 1.0), (8, 5, 8.0), (21, 25, 1.0), (21, 24, 8.0)):
        a.line([(x0, 4.5), (x1, y1)], 1.8, WHITE)
    a.ellipse(15.0, 4.6, 11.5, 3.4, WHITE)
    a.ellipse(10.5, 3.8, 3.2, 1.8, BLACK)
    a.ellipse(18.5, 5.4, 2.6, 1.6, BLACK)
    a.ellipse(27.0, 4.4, 2.8, 2.3, WHITE)
    a.ellipse(28.2, 4.8, 1.5, 1.4, PINK)
    a.line([(26.0, 3.0), (27.0, 4.0)], 0.7, BLACK)
    a.line([(26.0, 4.0), (27.0, 3.0)], 0.7, BLACK)
    a.line([(2.2, 4.4), (4.0, 4.6)], 0.9, BLACK)
    for x in (12.0, 14.5, 17.0):
        a.poly([(x, 0.6), (x + 1.2, 0.6), (x + 2.4, 8.4), (x + 1.2, 8.4)], TREAD)


def shadow_picture(width_px, height_px, rx, ry, cy):
    """A shadow ellipse in a clear box of the given size; sizes and centre in pixels."""
    def paint(a):
        a.ellipse(width_px / 2, cy, rx, ry, SHADOW)

    return render(paint, width_px, height_px, 1.0, outline=None)


def add_herd(cat):
    for lane in range(1, 9):
        s = lane_scale(lane)
        flat = [render(lambda a, p=p: side_cow(a, p), SIDE_W, SIDE_H, s) for p in range(4)]
        up_tilt = [
            render(lambda a, p=p: side_cow(a, p), SIDE_W, SIDE_H, s, rotate=9, pad=(0, int(round(2.5 * s))))
            for p in range(4)
        ]
        down_tilt = [
            render(lambda a, p=p: side_cow(a, p), SIDE_W, SIDE_H, s, rotate=-9, pad=(0, int(round(2.5 * s))))
            for p in range(4)
        ]
        cycle = [0, 0, 1, 1, 2, 2, 3, 3]
        cat.add(63 + lane, [flat[i] for i in cycle], note=f"cow-sideways-flat-lane-{lane}")
        cat.add(71 + lane, [down_tilt[i] for i in cycle], note=f"cow-sideways-falling-lane-{lane}")
        cat.add(79 + lane, [up_tilt[i] for i in cycle], note=f"cow-sideways-rising-lane-{lane}")

        back = [render(lambda a, p=p: back_cow(a, p), END_W, END_H, s) for p in range(4)]
        margin = int(round(4 * s))  # the near cow doubles as the bar's right icon: keep it clear
        front = [render(lambda a, p=p: front_cow(a, p), END_W, END_H, s, pad=(margin, 0)) for p in range(4)]
        cat.add(103 + lane, [back[i] for i in cycle], note=f"cow-walking-up-lane-{lane}")
        cat.add(111 + lane, [front[i] for i in cycle], note=f"cow-walking-down-lane-{lane}")

        # shadows: the ellipse sits on the cow's feet (the shadow box's top is the cow's
        # centre row plus half the box height)
        hf = flat[0].size[1]
        hh = max(5, int(round(hf * 0.6)))
        ry = max(1.3, 2.2 * s)
        cy = hf / 2 - hh // 2 + 0.3
        cat.add(87 + lane, shadow_picture(flat[0].size[0], hh, 12.5 * s, ry, cy), note=f"cow-shadow-sideways-lane-{lane}")
        he = back[0].size[1]
        hh = max(5, int(round(he * 0.6)))
        cy = he / 2 - hh // 2 + 0.3
        cat.add(
            95 + lane,
            shadow_picture(back[0].size[0] + 2, hh, 5.8 * s, max(1.3, 2.4 * s), cy),
            note=f"cow-shadow-up-down-lane-{lane}",
        )

        lifted = render(lambda a: side_cow(a, 1, splay=2.6, lift=0.5), SIDE_W + 4, SIDE_H, s)
        cat.add(119 + lane, tint(lifted, BEAM_GREEN, 0.38), note=f"cow-in-a-beam-lane-{lane}")
        cat.add(127 + lane, render(trampled, SIDE_W, 9, s, outline=None), note=f"taken-cow-lane-{lane}")
        cat.add(135 + lane, render(run_over, SIDE_W, 9, s), note=f"run-over-cow-lane-{lane}")


def preview_cow(scale=1.0, pose=0, facing_left=False):
    pic = render(lambda a: side_cow(a, pose), SIDE_W, SIDE_H, scale)
    return mirror(pic) if facing_left else pic
