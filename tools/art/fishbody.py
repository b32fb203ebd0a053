"""The swimming fish body shared by small fish, mid fish and bosses: a spine bent by a travelling
wave, tails, fins, eyes, and the swim cycle written as four frames plus the still."""

import math

from .common import Svg, emit, n, path_smooth, rot
from .pieces import cartoon_eye


class FishBody:
    """A fish seen from above, head up, whose spine bends in a travelling wave.

    Geometry is given in canvas pixels; `t` runs from the nose (0) to the root of the tail (1).
    """

    def __init__(self, cx, y0, length, width, peduncle, widest=0.38, round_=0.6, amp=0.0, phase=0.0, waves=1.6):
        self.cx, self.y0, self.L, self.W, self.pw = cx, y0, length, width, peduncle
        self.s = math.log(0.5) / math.log(widest)
        self.k = round_
        self.amp, self.phase, self.waves = amp * 1.5, phase, waves

    def w(self, t):
        t = max(0.0, min(1.0, t))
        u = t ** self.s
        return self.pw * t * t + (self.W - self.pw * t * t) * (math.sin(math.pi * u) ** self.k)

    def y(self, t):
        return self.y0 + t * self.L

    def bend(self, y):
        """Sideways offset of the spine at canvas height y (the head barely moves)."""
        u = (y - (self.y0 + self.L * 0.25)) / (self.L * 0.75)
        if u <= 0:
            return -self.amp * 0.12 * math.sin(self.phase)
        return self.amp * (u ** 1.7) * math.sin(self.phase - self.waves * u) - self.amp * 0.12 * math.sin(self.phase)

    def slope(self, y):
        e = 0.5
        return (self.bend(y + e) - self.bend(y - e)) / (2 * e)

    def p(self, t, f):
        """Point on the body at nose-to-tail t and sideways fraction f of the half-width."""
        y = self.y(t)
        return (self.cx + f * self.w(t) + self.bend(y), y)

    def warp(self, pts):
        return [(x + self.bend(y), y) for x, y in pts]

    def outline(self, steps=22, inset=1.0):
        right = [self.p(0.002 + (1 - 0.002) * (i / steps) ** 1.0, inset) for i in range(steps + 1)]
        left = [self.p(0.002 + (1 - 0.002) * (i / steps), -inset) for i in range(steps, -1, -1)]
        return [(self.cx + self.bend(self.y0), self.y0 - 0.5)] + right + left

    def tail_xform(self, pts):
        """Tail points, given relative to the tail root (0, 0) pointing down, swung with the spine."""
        ry = self.y(1.0)
        ang = -math.atan(self.slope(ry)) * 1.0
        out = []
        for x, y in pts:
            # The tail keeps bending past its root.
            extra = self.amp * 0.25 * math.sin(self.phase - self.waves) * (max(0.0, y) / max(1.0, self.L * 0.4)) ** 1.5
            px, py = rot((x + extra, y), ang)
            out.append((self.cx + self.bend(ry) + px, ry + py))
        return out

    def band(self, t0, t1, curve=0.0, inset=0.97, steps=8):
        """A band across the back between t0 and t1, its edges bowed toward the head by `curve`."""
        pts = []
        for i in range(steps + 1):
            f = -inset + 2 * inset * i / steps
            tt = t0 - curve * (1 - f * f)
            pts.append(self.p(tt, f))
        right = [self.p(t0 + (t1 - t0) * i / steps, inset) for i in range(1, steps)]
        bottom = []
        for i in range(steps + 1):
            f = inset - 2 * inset * i / steps
            tt = t1 - curve * (1 - f * f)
            bottom.append(self.p(tt, f))
        left = [self.p(t1 - (t1 - t0) * i / steps, -inset) for i in range(1, steps)]
        return pts + right + bottom + left

    def stripe(self, t0, t1, f0, f1, steps=10):
        """A stripe along the body between sideways fractions f0 < f1."""
        a = [self.p(t0 + (t1 - t0) * i / steps, f1) for i in range(steps + 1)]
        b = [self.p(t1 - (t1 - t0) * i / steps, f0) for i in range(steps + 1)]
        return a + b


def draw_tail(s, fb, kind, length, spread, fill, outline, sw, rays=None, notch=0.55):
    pw = fb.pw * 0.9
    if kind == 'fork':
        loc = [(-pw, -2), (-spread * 0.55, length * 0.45), (-spread, length), (-spread * 0.45, length * 0.86),
               (0, length * notch), (spread * 0.45, length * 0.86), (spread, length), (spread * 0.55, length * 0.45), (pw, -2)]
        sharp = (2, 4, 6)
    elif kind == 'lunate':
        loc = [(-pw, -2), (-spread * 0.5, length * 0.38), (-spread, length * 0.95), (-spread * 0.62, length * 0.8),
               (0, length * notch), (spread * 0.62, length * 0.8), (spread, length * 0.95), (spread * 0.5, length * 0.38),
               (pw, -2)]
        sharp = (2, 4, 6)
    elif kind == 'fan':
        loc = [(-pw, -2), (-spread * 0.8, length * 0.55), (-spread, length * 0.88), (-spread * 0.5, length * 1.02),
               (0, length * 0.92), (spread * 0.5, length * 1.02), (spread, length * 0.88), (spread * 0.8, length * 0.55),
               (pw, -2)]
        sharp = ()
    else:  # round
        loc = [(-pw, -2), (-spread * 0.85, length * 0.6), (-spread * 0.6, length * 0.98), (0, length * 1.05),
               (spread * 0.6, length * 0.98), (spread * 0.85, length * 0.6), (pw, -2)]
        sharp = ()
    pts = fb.tail_xform(loc)
    s.smooth(pts, fill, outline, sw, sharp=sharp)
    if rays:
        tip_idx = [i for i in range(1, len(loc) - 1)]
        for i in tip_idx:
            x, y = loc[i]
            a = fb.tail_xform([(x * 0.12, length * 0.08), (x * 0.82, y * 0.84)])
            s.line(a[0][0], a[0][1], a[1][0], a[1][1], rays, max(1, sw * 0.55), op=0.5)


def draw_fin(s, base, tip_pts, fill, outline, sw, rays=None, sharp=()):
    """A fin from its root `base` (two points) through the outer points."""
    pts = [base[0]] + tip_pts + [base[1]]
    s.smooth(pts, fill, outline, sw, sharp=sharp)
    if rays:
        bx, by = (base[0][0] + base[1][0]) / 2, (base[0][1] + base[1][1]) / 2
        for q in tip_pts:
            s.line(bx + (q[0] - bx) * 0.15, by + (q[1] - by) * 0.15, bx + (q[0] - bx) * 0.85, by + (q[1] - by) * 0.85,
                   rays, max(1, sw * 0.5), op=0.5)


def pectorals(s, fb, t, length, width, back, fill, outline, sw, frame, flap=0.35, rays=None, spread=1.0):
    """Two side fins at body position t that beat with the frame."""
    ph = frame * math.pi / 2
    for side in (-1, 1):
        a = (0.5 + flap * math.sin(ph + (0 if side > 0 else math.pi))) * spread
        root0 = fb.p(t - 0.03, side * 0.8)
        root1 = fb.p(t + 0.08, side * 0.8)
        ox, oy = root0
        # Fin points swept back from the root, opened by angle a.
        raw = [(length * 0.55, width * 0.2), (length, width * 0.55 + back * 0.5), (length * 0.8, width + back),
               (length * 0.25, width * 0.9 + back * 0.6)]
        pts = []
        for rx, ry in raw:
            ang = (math.pi / 2 - a)
            px = rx * math.cos(ang * 0.35)
            py = ry + rx * math.sin(ang) * 0.3
            pts.append((ox + side * px, oy + py))
        draw_fin(s, (root0, root1), pts, fill, outline, sw, rays)


def body_fill(s, fb, base, lite, deep):
    return s.lin(fb.cx - fb.W * 1.05, 0, fb.cx + fb.W * 1.05, 0,
                 [(0, deep), (0.22, base), (0.38, lite), (0.62, base), (1, deep)])


def spine_highlight(s, fb, t0=0.06, t1=0.72, f=0.34, op=0.32):
    pts = [fb.p(t0 + (t1 - t0) * i / 10, -0.2 + f * math.sin(math.pi * i / 10) * 0.5 - 0.05) for i in range(11)]
    pts += [fb.p(t1 - (t1 - t0) * i / 10, -0.2 - f * math.sin(math.pi * i / 10) * 0.5 - 0.05) for i in range(11)]
    s.smooth(pts, '#ffffff', op=op)


def scale_marks(s, fb, t0, t1, col, rows=6, op=0.28, sw=1.5, seed=1):
    """Rows of small scale arcs over the back."""
    for r in range(rows):
        t = t0 + (t1 - t0) * (r + 0.5) / rows
        w = fb.w(t)
        size = (fb.L * (t1 - t0)) / rows
        k = max(2, int(2 * w * 0.82 / size))
        for i in range(k):
            f = -0.82 + 1.64 * (i + 0.5 * (r % 2)) / max(1, k)
            if abs(f) > 0.84:
                continue
            x, y = fb.p(t, f)
            rr = size * 0.55
            s.path('M%s %s A%s %s 0 0 0 %s %s' % (n(x - rr), n(y - rr * 0.2), n(rr), n(rr), n(x + rr), n(y - rr * 0.2)),
                   None, col, sw, op=op)


def fish_eyes(s, fb, t, r, iris, f=0.72, look=(0.0, -0.2), brow=False, outline='#1d2433'):
    r *= 1.2
    f = min(0.85, f + 0.06)
    for side in (-1, 1):
        x, y = fb.p(t, side * f)
        lid = None
        if brow:
            lid = path_smooth([(x - side * r * 1.15, y - r * 0.95), (x + side * r * 1.05, y - r * 0.35),
                               (x + side * r * 1.1, y - r * 0.05), (x - side * r * 0.2, y - r * 0.55),
                               (x - side * r * 1.2, y - r * 0.55)], sharp=(0, 2))
        cartoon_eye(s, x, y, r, iris, (look[0] * side * 0.5, look[1]), lid, outline)


def mouth_smile(s, fb, r, col):
    x, y = fb.p(0.035, 0)
    s.path('M%s %s Q%s %s %s %s' % (n(x - r), n(y + r * 0.2), n(x), n(y + r * 0.9), n(x + r), n(y + r * 0.2)), None, col,
           max(1.2, r * 0.28))


SWIM_FRAMES = 4


def draw_fish_set(name, fn):
    for fr in range(SWIM_FRAMES):
        s = Svg(1, 1)
        w, h = fn(s, fr)
        s.w, s.h = w, h
        emit('Fish', '%s_%d' % (name, fr), s)
        if fr == 0:
            # The still (level icons, boss forms) is the first swim frame.
            emit('Fish', name, s)
