#!/usr/bin/env python3
"""Writes the game's pictures as SVG text: assets/Art/<Kind>/<Name>.svg.

Kind is the texture folder the build rasterises into (Game/Textures/<Kind>/<Name>.png, by
tools/rasterize_svg.cpp through cmake/Art.cmake): UI, Scene, Fish, CannonBalls. The SVGs are the
editable source and are committed; change the drawing here and run

    python3 tools/gen_art.py            # rewrites assets/Art (deterministic: same bytes every run)
    python3 tools/gen_art.py --list     # prints every picture name, grouped

The SVG subset is what SDL2_image's nanosvg draws: paths and basic shapes, group transforms and
opacity, linear and radial gradients in userSpaceOnUse coordinates. No <use>, <text>, filters,
clip paths or masks: glows are radial gradients, patterns are built inside their outlines.

Sprites face up (a fish's head, a barrel's muzzle at the top) and turn about their centre.
Standard library only.
"""

import math
import os
import random
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
ART = os.path.join(ROOT, 'assets', 'Art')


# ---------------------------------------------------------------- numbers, colours, paths

def n(v):
    """Compact number text."""
    s = '%.1f' % v
    if s.endswith('.0'):
        s = s[:-2]
    return '0' if s == '-0' else s


def rgb(h):
    h = h.lstrip('#')
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def hexc(c):
    return '#%02x%02x%02x' % tuple(max(0, min(255, int(round(v * 255)))) for v in c)


def mix(a, b, t):
    a, b = rgb(a), rgb(b)
    return hexc(tuple(a[i] + (b[i] - a[i]) * t for i in range(3)))


def light(c, t):
    return mix(c, '#ffffff', t)


def dark(c, t):
    return mix(c, '#000000', t)


def hsv(h, s, v):
    h = (h % 360) / 60.0
    i = int(h)
    f = h - i
    p, q, t = v * (1 - s), v * (1 - s * f), v * (1 - s * (1 - f))
    return hexc([(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i % 6])


def path_poly(pts, close=True):
    d = 'M' + ' L'.join('%s %s' % (n(x), n(y)) for x, y in pts)
    return d + (' Z' if close else '')


def path_smooth(pts, close=True, sharp=(), tension=1.0):
    """Catmull-Rom through the points as cubic Beziers; indexes in `sharp` are corners."""
    m = len(pts)
    if m < 3:
        return path_poly(pts, close)
    sharp = set(sharp)

    def tangent(i):
        if i in sharp or (not close and (i == 0 or i == m - 1)):
            return (0.0, 0.0)
        a, b = pts[(i - 1) % m], pts[(i + 1) % m]
        return ((b[0] - a[0]) / 6.0 * tension, (b[1] - a[1]) / 6.0 * tension)

    d = ['M%s %s' % (n(pts[0][0]), n(pts[0][1]))]
    segs = m if close else m - 1
    for i in range(segs):
        p0, p1 = pts[i], pts[(i + 1) % m]
        t0, t1 = tangent(i), tangent((i + 1) % m)
        d.append('C%s %s %s %s %s %s' % (n(p0[0] + t0[0]), n(p0[1] + t0[1]), n(p1[0] - t1[0]), n(p1[1] - t1[1]),
                                         n(p1[0]), n(p1[1])))
    if close:
        d.append('Z')
    return ' '.join(d)


def rot(pt, ang, cx=0.0, cy=0.0):
    c, s = math.cos(ang), math.sin(ang)
    x, y = pt[0] - cx, pt[1] - cy
    return (cx + x * c - y * s, cy + x * s + y * c)


def ellipse_pts(cx, cy, rx, ry, k=16, a0=0.0):
    return [(cx + rx * math.cos(a0 + 2 * math.pi * i / k), cy + ry * math.sin(a0 + 2 * math.pi * i / k)) for i in range(k)]


def star_pts(cx, cy, r1, r2, k, a0=-math.pi / 2):
    pts = []
    for i in range(2 * k):
        r = r1 if i % 2 == 0 else r2
        a = a0 + math.pi * i / k
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---------------------------------------------------------------- the SVG document

class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.nid = 0

    def _id(self, p):
        self.nid += 1
        return '%s%d' % (p, self.nid)

    @staticmethod
    def _stops(stops):
        out = []
        for st in stops:
            off, col = st[0], st[1]
            op = st[2] if len(st) > 2 else 1.0
            out.append('<stop offset="%s%%" stop-color="%s"%s/>' % (n(off * 100), col,
                                                                    '' if op >= 1 else ' stop-opacity="%.3f"' % op))
        return ''.join(out)

    def lin(self, x1, y1, x2, y2, stops):
        i = self._id('l')
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s'
                         '</linearGradient>' % (i, n(x1), n(y1), n(x2), n(y2), self._stops(stops)))
        return 'url(#%s)' % i

    def rad(self, cx, cy, r, stops, fx=None, fy=None, sx=1.0, sy=1.0, angle=0.0):
        """Radial gradient; sx/sy/angle stretch it into an ellipse about (cx, cy)."""
        i = self._id('r')
        tr = ''
        if sx != 1.0 or sy != 1.0 or angle:
            tr = ' gradientTransform="translate(%s %s) rotate(%s) scale(%s %s) translate(%s %s)"' % (
                n(cx), n(cy), n(angle), '%.4f' % sx, '%.4f' % sy, n(-cx), n(-cy))
        f = ''
        if fx is not None:
            f = ' fx="%s" fy="%s"' % (n(fx), n(fy))
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s"%s%s>%s'
                         '</radialGradient>' % (i, n(cx), n(cy), n(r), f, tr, self._stops(stops)))
        return 'url(#%s)' % i

    @staticmethod
    def _style(fill, stroke, sw, op, extra, fop=None, sop=None, cap='round'):
        s = ' fill="%s"' % (fill or 'none')
        if fop is not None and fop < 1:
            s += ' fill-opacity="%.3f"' % fop
        if stroke:
            s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="%s"' % (stroke, n(sw), cap)
            if sop is not None and sop < 1:
                s += ' stroke-opacity="%.3f"' % sop
        if op is not None and op < 1:
            s += ' opacity="%.3f"' % op
        return s + extra

    def path(self, d, fill=None, stroke=None, sw=2, op=None, fop=None, sop=None, extra='', cap='round'):
        self.body.append('<path d="%s"%s/>' % (d, self._style(fill, stroke, sw, op, extra, fop, sop, cap)))

    def poly(self, pts, fill=None, stroke=None, sw=2, op=None, close=True, **kw):
        self.path(path_poly(pts, close), fill, stroke, sw, op, **kw)

    def smooth(self, pts, fill=None, stroke=None, sw=2, op=None, close=True, sharp=(), tension=1.0, **kw):
        self.path(path_smooth(pts, close, sharp, tension), fill, stroke, sw, op, **kw)

    def circle(self, cx, cy, r, fill=None, stroke=None, sw=2, op=None, **kw):
        self.body.append('<circle cx="%s" cy="%s" r="%s"%s/>' % (n(cx), n(cy), n(r),
                                                                 self._style(fill, stroke, sw, op, '', kw.get('fop'), kw.get('sop'))))

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=None, sw=2, op=None, angle=0.0, **kw):
        tr = ' transform="rotate(%s %s %s)"' % (n(angle), n(cx), n(cy)) if angle else ''
        self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s%s/>' % (
            n(cx), n(cy), n(rx), n(ry), tr, self._style(fill, stroke, sw, op, '', kw.get('fop'), kw.get('sop'))))

    def rect(self, x, y, w, h, fill=None, stroke=None, sw=2, op=None, rx=0, **kw):
        r = ' rx="%s" ry="%s"' % (n(rx), n(rx)) if rx else ''
        self.body.append('<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (
            n(x), n(y), n(w), n(h), r, self._style(fill, stroke, sw, op, '', kw.get('fop'), kw.get('sop'))))

    def line(self, x1, y1, x2, y2, stroke, sw=2, op=None):
        self.path('M%s %s L%s %s' % (n(x1), n(y1), n(x2), n(y2)), None, stroke, sw, op)

    def begin(self, transform=None, op=None):
        a = ''
        if transform:
            a += ' transform="%s"' % transform
        if op is not None and op < 1:
            a += ' opacity="%.3f"' % op
        self.body.append('<g%s>' % a)

    def end(self):
        self.body.append('</g>')

    def glow(self, cx, cy, r, col, op=0.6, core=0.0):
        """A soft light: a disc whose alpha falls off to nothing at r."""
        g = self.rad(cx, cy, r, [(0, col, op), (max(core, 0.01), col, op), (0.45, col, op * 0.35), (1, col, 0)])
        self.circle(cx, cy, r, g)

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '<!-- generated by tools/gen_art.py; edit the generator, not this file -->\n'
                '<defs>\n%s\n</defs>\n%s\n</svg>\n') % (self.w, self.h, self.w, self.h, '\n'.join(self.defs),
                                                       '\n'.join(self.body))


PICTURES = {}  # "<Kind>/<Name>" -> Svg


def emit(kind, name, svg):
    key = kind + '/' + name
    if key in PICTURES:
        raise SystemExit('gen_art: %s drawn twice' % key)
    PICTURES[key] = svg


# ---------------------------------------------------------------- common pieces

def cartoon_eye(s, x, y, r, iris='#2b6cff', look=(0.0, -0.15), lid=None, outline='#1d2433'):
    """A big glossy eye: white, coloured iris, pupil, two highlights."""
    s.circle(x, y, r, s.rad(x - r * 0.3, y - r * 0.3, r * 1.3, [(0, '#ffffff'), (0.7, '#f2f6ff'), (1, '#c9d4ea')]),
             outline, max(1.2, r * 0.16))
    ix, iy = x + look[0] * r * 0.45, y + look[1] * r * 0.45
    ri = r * 0.62
    s.circle(ix, iy, ri, s.rad(ix, iy - ri * 0.3, ri * 1.2, [(0, light(iris, 0.35)), (0.6, iris), (1, dark(iris, 0.45))]))
    s.circle(ix, iy, ri * 0.55, '#0d1018')
    s.circle(ix - ri * 0.35, iy - ri * 0.38, ri * 0.32, '#ffffff')
    s.circle(ix + ri * 0.3, iy + ri * 0.3, ri * 0.14, '#ffffff', op=0.85)
    if lid:
        # An angry brow for bosses: a dark wedge over the top of the eye.
        s.path(lid, dark(outline, 0.1), outline, max(1, r * 0.1))


def coin_shape(s, cx, cy, r, face='#ffd23f', rim='#e09a00', mark=True):
    s.circle(cx, cy + r * 0.08, r, dark(rim, 0.35))
    s.circle(cx, cy, r, s.rad(cx - r * 0.35, cy - r * 0.4, r * 1.5, [(0, '#fff6b0'), (0.45, face), (1, rim)]),
             dark(rim, 0.45), r * 0.09)
    s.circle(cx, cy, r * 0.72, None, dark(rim, 0.1), r * 0.08, op=0.8)
    if mark:
        # A fish emblem stamped in the middle.
        s.path('M%s %s q%s %s %s 0 q%s %s %s 0 Z' % (n(cx - r * 0.42), n(cy), n(r * 0.35), n(-r * 0.38), n(r * 0.7),
                                                  n(-r * 0.35), n(r * 0.38), n(-r * 0.7)), dark(rim, 0.15))
        s.poly([(cx + r * 0.22, cy), (cx + r * 0.48, cy - r * 0.22), (cx + r * 0.48, cy + r * 0.22)], dark(rim, 0.15))
    s.ellipse(cx - r * 0.35, cy - r * 0.42, r * 0.28, r * 0.14, '#ffffff', op=0.75, angle=-35)


def gem_shape(s, cx, cy, r, col, outline=None):
    """A cut gem seen from the front: crown facets over a pointed pavilion."""
    outline = outline or dark(col, 0.55)
    top = cy - r * 0.62
    girdle = cy - r * 0.12
    tip = cy + r
    w = r * 0.95
    tw = r * 0.5
    s.poly([(cx - tw, top), (cx + tw, top), (cx + w, girdle), (cx, tip), (cx - w, girdle)],
           s.lin(cx - w, top, cx + w, tip, [(0, light(col, 0.55)), (0.5, col), (1, dark(col, 0.35))]), outline, r * 0.08)
    s.poly([(cx - tw, top), (cx + tw, top), (cx + tw * 0.55, girdle), (cx - tw * 0.55, girdle)], light(col, 0.4), op=0.9)
    s.poly([(cx - w, girdle), (cx - tw * 0.55, girdle), (cx, tip)], dark(col, 0.15), op=0.8)
    s.poly([(cx + w, girdle), (cx + tw * 0.55, girdle), (cx, tip)], dark(col, 0.3), op=0.8)
    s.poly([(cx - tw * 0.55, girdle), (cx + tw * 0.55, girdle), (cx, tip)], col, op=0.9)
    s.poly([(cx - tw * 0.7, top + r * 0.06), (cx - tw * 0.15, top + r * 0.06), (cx - tw * 0.5, girdle - r * 0.05)],
           '#ffffff', op=0.7)


# ---------------------------------------------------------------- fish (top-down, head up)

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


# Each small and mid fish kind: a drawing function of (svg, frame).

def fish_clown(s, fr):
    W, H = 100, 150
    fb = FishBody(W / 2, 12, 98, 25, 7, widest=0.4, round_=0.55, amp=5.5, phase=fr * math.pi / 2)
    ol, sw = '#5a1e00', 2.6
    base, lite, deep = '#ff7a1a', '#ffb45c', '#d84a00'
    draw_tail(s, fb, 'round', 30, 20, s.lin(0, 105, 0, 145, [(0, base), (0.6, '#ff9a3c'), (0.85, '#1a1a1a'), (1, '#1a1a1a')]),
              ol, sw, rays='#8a3000')
    pectorals(s, fb, 0.32, 22, 13, 4, '#ff8c2e', ol, 2.0, fr, rays='#a04000')
    s.smooth(fb.outline(), body_fill(s, fb, base, lite, deep), ol, sw)
    for t0, t1 in ((0.2, 0.32), (0.55, 0.67), (0.92, 1.0)):
        s.smooth(fb.band(t0, t1, curve=0.05), '#ffffff', '#161616', 2.2)
    spine_highlight(s, fb, op=0.3)
    fish_eyes(s, fb, 0.13, 6.3, '#3a2000', f=0.74)
    mouth_smile(s, fb, 4, ol)
    return W, H


def fish_tang(s, fr):
    W, H = 100, 150
    fb = FishBody(W / 2, 12, 100, 27, 6, widest=0.42, round_=0.5, amp=5.5, phase=fr * math.pi / 2 + 0.7)
    ol, sw = '#0b1f5c', 2.6
    base, lite, deep = '#2f6dff', '#7fb0ff', '#1437b8'
    draw_tail(s, fb, 'fork', 30, 19, s.lin(0, 108, 0, 145, [(0, '#ffd81a'), (1, '#ffb000')]), '#6b4a00', sw,
              rays='#b07a00', notch=0.62)
    pectorals(s, fb, 0.3, 20, 14, 3, '#ffd81a', '#6b4a00', 2.0, fr, rays='#b07a00')
    s.smooth(fb.outline(), body_fill(s, fb, base, lite, deep), ol, sw)
    # The dark palette mark down the back.
    s.smooth(fb.stripe(0.2, 0.92, -0.55, 0.55), '#0d1a4a', op=0.8)
    s.smooth(fb.stripe(0.34, 0.8, -0.22, 0.22), base, op=0.9)
    s.smooth(fb.stripe(0.86, 1.0, -0.9, 0.9), '#ffd81a', op=0.95)
    spine_highlight(s, fb, op=0.25)
    fish_eyes(s, fb, 0.14, 6.6, '#1b2a00', f=0.72)
    mouth_smile(s, fb, 4, ol)
    return W, H


def fish_butterfly(s, fr):
    W, H = 116, 150
    fb = FishBody(W / 2, 12, 96, 34, 7, widest=0.45, round_=0.45, amp=4.5, phase=fr * math.pi / 2 + 1.4)
    ol, sw = '#6b4a00', 2.6
    base, lite, deep = '#ffd21a', '#fff08a', '#e39d00'
    draw_tail(s, fb, 'fan', 26, 20, s.lin(0, 105, 0, 140, [(0, '#ffe45a'), (0.7, '#fff5c0'), (1, '#ffffff')]), ol, sw,
              rays='#c49000')
    pectorals(s, fb, 0.3, 18, 12, 3, '#ffe96a', ol, 2.0, fr, rays='#c49000')
    s.smooth(fb.outline(), body_fill(s, fb, base, lite, deep), ol, sw)
    # The black mask through the eyes and a false eye spot toward the tail.
    s.smooth(fb.band(0.1, 0.19, curve=-0.02), '#1d1d1d', op=0.9)
    for i in range(4):
        t = 0.36 + i * 0.12
        s.smooth(fb.band(t, t + 0.035, curve=0.06), '#ff8a00', op=0.6)
    for side in (-1, 1):
        x, y = fb.p(0.8, side * 0.55)
        s.circle(x, y, 5.5, '#1d1d1d', '#ffffff', 1.6)
    spine_highlight(s, fb, op=0.3)
    fish_eyes(s, fb, 0.145, 6.4, '#4a2a00', f=0.74)
    mouth_smile(s, fb, 3.6, ol)
    return W, H


def fish_gramma(s, fr):
    W, H = 100, 156
    fb = FishBody(W / 2, 12, 104, 24, 7, widest=0.36, round_=0.6, amp=6.0, phase=fr * math.pi / 2 + 2.1)
    ol, sw = '#3a0a55', 2.6
    base, lite, deep = '#b438ff', '#e3a0ff', '#7a12c9'
    draw_tail(s, fb, 'lunate', 34, 22, s.lin(0, 112, 0, 150, [(0, '#ffd000'), (1, '#ff8a00')]), '#6b3a00', sw,
              rays='#b06000', notch=0.5)
    pectorals(s, fb, 0.32, 22, 14, 4, '#e070ff', ol, 2.0, fr, rays='#7a12c9')
    s.smooth(fb.outline(), s.lin(0, fb.y0, 0, fb.y0 + fb.L, [(0, '#c94bff'), (0.48, '#9a2be0'), (0.56, '#ffc400'),
                                                           (1, '#ffa000')]), ol, sw)
    # Neon dots along the back.
    for i in range(6):
        t = 0.18 + i * 0.055
        for side in (-1, 1):
            x, y = fb.p(t, side * 0.45)
            s.circle(x, y, 2.1, '#7ff6ff', op=0.9)
    s.smooth(fb.stripe(0.12, 0.9, -0.12, 0.12), '#ffffff', op=0.22)
    spine_highlight(s, fb, op=0.28)
    fish_eyes(s, fb, 0.13, 6.2, '#ff3d7a', f=0.72)
    mouth_smile(s, fb, 3.6, ol)
    return W, H


def fish_parrot(s, fr):
    W, H = 190, 290
    fb = FishBody(W / 2, 18, 196, 50, 13, widest=0.4, round_=0.5, amp=10, phase=fr * math.pi / 2)
    ol, sw = '#07433f', 3.6
    base, lite, deep = '#19c9a6', '#8ff5d8', '#0a8470'
    draw_tail(s, fb, 'lunate', 62, 44, s.lin(0, 210, 0, 280, [(0, '#ff5fa2'), (0.5, '#ff8fc0'), (1, '#ffd0e4')]),
              '#6a0f3a', sw, rays='#c02a6a', notch=0.52)
    pectorals(s, fb, 0.3, 44, 24, 8, s.lin(0, 60, 0, 140, [(0, '#ff7fb6'), (1, '#ffc2dd')]), '#6a0f3a', 3.0, fr,
              rays='#c02a6a')
    s.smooth(fb.outline(), body_fill(s, fb, base, lite, deep), ol, sw)
    scale_marks(s, fb, 0.22, 0.92, '#ff5fa2', rows=8, op=0.55, sw=2.2)
    # The parrot beak: a pale plate over the nose.
    s.smooth([fb.p(0.0, 0), fb.p(0.06, 0.7), fb.p(0.11, 0.55), fb.p(0.12, 0), fb.p(0.11, -0.55), fb.p(0.06, -0.7)],
             '#e8fff6', ol, 2.4)
    s.line(*fb.p(0.015, 0), *fb.p(0.1, 0), ol, 2)
    # Pink cheek markings.
    for side in (-1, 1):
        s.smooth([fb.p(0.15, side * 0.35), fb.p(0.2, side * 0.85), fb.p(0.26, side * 0.55)], '#ff5fa2', op=0.75)
    spine_highlight(s, fb, op=0.3)
    fish_eyes(s, fb, 0.17, 11, '#6a2a00', f=0.7)
    return W, H


def fish_lion(s, fr):
    W, H = 250, 290
    fb = FishBody(W / 2, 24, 190, 42, 12, widest=0.38, round_=0.55, amp=8, phase=fr * math.pi / 2 + 0.9)
    ol, sw = '#4a0808', 3.6
    base, lite, deep = '#ff4e3a', '#ffb0a0', '#b81c14'
    draw_tail(s, fb, 'fan', 52, 38, s.lin(0, 210, 0, 270, [(0, '#ffe7df'), (1, '#ff9a86')]), ol, sw, rays='#c42a1c')
    # The lionfish's great striped fans, drawn as separate spines.
    ph = fr * math.pi / 2
    for side in (-1, 1):
        root = fb.p(0.34, side * 0.7)
        for i in range(7):
            a = math.radians(-25 + i * 22 + 8 * math.sin(ph + (0 if side > 0 else math.pi)))
            L = 78 - abs(i - 3) * 7
            tip = (root[0] + side * L * math.cos(a), root[1] + L * math.sin(a))
            mid1 = (root[0] + side * (L * 0.5) * math.cos(a - 0.12), root[1] + (L * 0.5) * math.sin(a - 0.12))
            mid2 = (root[0] + side * (L * 0.5) * math.cos(a + 0.12), root[1] + (L * 0.5) * math.sin(a + 0.12))
            s.smooth([root, mid1, tip, mid2], '#ffd8cc', ol, 2.2, sharp=(0, 2), op=0.92)
            for k in range(1, 4):
                q = k / 4.0
                s.circle(root[0] + side * L * q * math.cos(a), root[1] + L * q * math.sin(a), 3.0, '#d8281a')
    s.smooth(fb.outline(), body_fill(s, fb, base, lite, deep), ol, sw)
    for i in range(7):
        t = 0.12 + i * 0.12
        s.smooth(fb.band(t, t + 0.055, curve=0.07), '#fff2ea', op=0.95)
    # Dorsal spines along the back.
    for i in range(9):
        t = 0.2 + i * 0.07
        x, y = fb.p(t, 0)
        s.line(x, y - 2, x + (i - 4) * 0.6, y - 16, '#fff2ea', 2.4)
        s.line(x, y - 2, x + (i - 4) * 0.6, y - 16, ol, 1.0, op=0.5)
    spine_highlight(s, fb, op=0.25)
    fish_eyes(s, fb, 0.12, 10, '#8a3000', f=0.72)
    mouth_smile(s, fb, 7, ol)
    return W, H


def fish_marlin(s, fr):
    W, H = 170, 340
    fb = FishBody(W / 2, 70, 196, 40, 9, widest=0.36, round_=0.75, amp=9, phase=fr * math.pi / 2 + 1.7)
    ol, sw = '#061c4a', 3.4
    base, lite, deep = '#1e63d6', '#7fc0ff', '#0b2f82'
    draw_tail(s, fb, 'lunate', 66, 56, s.lin(0, 260, 0, 330, [(0, '#1e63d6'), (1, '#0b2f82')]), ol, sw, notch=0.45)
    pectorals(s, fb, 0.28, 46, 14, 16, '#2c7ff0', ol, 3.0, fr, flap=0.2, rays='#0b2f82')
    # The bill reaches well beyond the nose.
    nose = fb.p(0.0, 0)
    s.poly([(nose[0] - 4, nose[1] + 6), (nose[0] + fb.bend(10) * 0 - 0.5, 8), (nose[0] + 4, nose[1] + 6)], '#9fb8d6', ol, 2.4)
    s.smooth(fb.outline(), body_fill(s, fb, base, lite, deep), ol, sw)
    # Silver flanks and the electric bars.
    s.smooth(fb.stripe(0.1, 0.95, 0.55, 0.92), '#dff1ff', op=0.7)
    s.smooth(fb.stripe(0.1, 0.95, -0.92, -0.55), '#dff1ff', op=0.7)
    for i in range(8):
        t = 0.25 + i * 0.085
        s.smooth(fb.band(t, t + 0.025, curve=0.05, inset=0.9), '#8fe8ff', op=0.8)
    # The tall sail folded along the back.
    s.smooth(fb.stripe(0.14, 0.75, -0.14, 0.14), s.lin(0, 90, 0, 230, [(0, '#123a9a'), (1, '#1e63d6')]), ol, 2.0)
    spine_highlight(s, fb, op=0.28)
    fish_eyes(s, fb, 0.1, 9.5, '#0a2a66', f=0.68)
    return W, H


def fish_koi(s, fr):
    W, H = 210, 330
    fb = FishBody(W / 2, 20, 200, 46, 11, widest=0.36, round_=0.6, amp=11, phase=fr * math.pi / 2 + 2.5, waves=2.0)
    ol, sw = '#6a3a00', 3.6
    base, lite, deep = '#ffc21f', '#fff1a6', '#e08a00'
    # Long flowing veil tail and fins.
    draw_tail(s, fb, 'fan', 96, 58, s.lin(0, 220, 0, 320, [(0, '#ffd24a', 0.95), (0.6, '#fff0b0', 0.8), (1, '#ffffff', 0.6)]),
              ol, 2.8, rays='#d89000')
    pectorals(s, fb, 0.27, 54, 30, 14, s.lin(0, 60, 0, 160, [(0, '#ffd24a', 0.95), (1, '#fff4cc', 0.75)]), ol, 2.6, fr,
              rays='#d89000')
    pectorals(s, fb, 0.66, 34, 22, 10, s.lin(0, 130, 0, 230, [(0, '#ffd24a', 0.9), (1, '#fff4cc', 0.7)]), ol, 2.4,
              (fr + 2) % 4, rays='#d89000')
    s.smooth(fb.outline(), body_fill(s, fb, base, lite, deep), ol, sw)
    # Red-orange patches, a different pattern on each side.
    rng = random.Random(77)
    for (t, f, r) in ((0.2, -0.3, 16), (0.42, 0.35, 20), (0.6, -0.25, 15), (0.8, 0.2, 11), (0.32, -0.05, 10)):
        x, y = fb.p(t, f)
        pts = [(x + r * (0.75 + 0.35 * rng.random()) * math.cos(a), y + r * (0.75 + 0.35 * rng.random()) * math.sin(a))
               for a in [2 * math.pi * i / 9 for i in range(9)]]
        s.smooth(pts, '#ff3b1a', op=0.85)
    scale_marks(s, fb, 0.2, 0.95, '#b86a00', rows=9, op=0.35, sw=1.8)
    spine_highlight(s, fb, op=0.34)
    # Barbels at the mouth.
    for side in (-1, 1):
        x, y = fb.p(0.04, side * 0.45)
        s.path('M%s %s Q%s %s %s %s' % (n(x), n(y), n(x + side * 14), n(y - 2), n(x + side * 20), n(y + 12)), None, ol, 2.2)
    fish_eyes(s, fb, 0.12, 10.5, '#1a1a1a', f=0.72)
    return W, H



# ---------------------------------------------------------------- bosses

def boss_lantern(s, fr):
    """The chapter-one boss: a deep-sea angler with a glowing lure and a mouthful of teeth."""
    W, H = 460, 640
    ph = fr * math.pi / 2
    fb = FishBody(W / 2, 175, 330, 150, 28, widest=0.36, round_=0.42, amp=10, phase=ph)
    ol, sw = '#0c0620', 5
    base, lite, deep = '#4a3590', '#8a74d8', '#1e1246'
    draw_tail(s, fb, 'fan', 110, 78, s.lin(0, 480, 0, 620, [(0, '#3b2a78'), (1, '#7b5cd6')]), ol, 4, rays='#1e1246')
    pectorals(s, fb, 0.42, 86, 52, 10, s.lin(0, 250, 0, 380, [(0, '#5b44a8'), (1, '#9d86f0')]), ol, 4, fr, rays='#1e1246')
    s.smooth(fb.outline(), body_fill(s, fb, base, lite, deep), ol, sw)
    # Glowing dots along the flanks.
    for i in range(9):
        t = 0.3 + i * 0.07
        for side in (-1, 1):
            x, y = fb.p(t, side * (0.62 - 0.02 * i))
            s.glow(x, y, 11, '#5ff6ff', 0.7)
            s.circle(x, y, 3.2, '#d8ffff')
    scale_marks(s, fb, 0.35, 0.95, '#2a1a60', rows=6, op=0.45, sw=3)
    spine_highlight(s, fb, 0.12, 0.75, op=0.22)
    # The great mouth across the front with two rows of teeth.
    mouth = [fb.p(0.015, 0)] + [fb.p(0.02 + 0.1 * i / 6, 0.96) for i in range(7)]
    mouth += [fb.p(0.13 - 0.02 * math.sin(math.pi * i / 8), 0.9 - 1.8 * i / 8) for i in range(9)]
    mouth += [fb.p(0.02 + 0.1 * (6 - i) / 6, -0.96) for i in range(7)]
    s.smooth(mouth, s.rad(W / 2, 200, 120, [(0, '#ff3d6e'), (0.5, '#9a0a35'), (1, '#3a0016')]), ol, 4)
    for i in range(11):
        f = -0.85 + 1.7 * i / 10
        x, y = fb.p(0.03 + 0.09 * (abs(f) ** 2), f * 0.97)
        tip = fb.p(0.085 + 0.06 * (1 - abs(f)), f * 0.85)
        s.poly([(x - 7, y), (x + 7, y), tip], '#fffbe8', ol, 1.8)
    for i in range(8):
        f = -0.7 + 1.4 * i / 7
        x, y = fb.p(0.14 - 0.018 * math.sin(math.pi * (f + 1) / 2), f * 0.9)
        s.poly([(x - 6, y + 2), (x + 6, y + 2), (x, y - 16)], '#fffbe8', ol, 1.6)
    fish_eyes(s, fb, 0.22, 15, '#ffd21a', f=0.6, look=(0, -0.1), brow=True)
    # The lure: a stalk from the forehead arching over the mouth to a lamp that sways.
    root = fb.p(0.2, 0)
    sway = 22 * math.sin(ph + 0.6)
    lamp = (W / 2 + sway + fb.bend(fb.y0), 78 + 6 * math.cos(ph))
    ctrl = (W / 2 + sway * 0.3, 40)
    s.path('M%s %s Q%s %s %s %s' % (n(root[0]), n(root[1]), n(ctrl[0]), n(ctrl[1]), n(lamp[0]), n(lamp[1] + 20)), None,
           ol, 10)
    s.path('M%s %s Q%s %s %s %s' % (n(root[0]), n(root[1]), n(ctrl[0]), n(ctrl[1]), n(lamp[0]), n(lamp[1] + 20)), None,
           '#6d58b0', 5)
    s.glow(lamp[0], lamp[1], 74, '#fff27a', 0.55, core=0.12)
    s.circle(lamp[0], lamp[1], 22, s.rad(lamp[0] - 6, lamp[1] - 8, 26, [(0, '#ffffff'), (0.5, '#fff27a'), (1, '#ffb000')]),
             '#8a5a00', 3)
    s.circle(lamp[0] - 7, lamp[1] - 8, 6, '#ffffff', op=0.9)
    return W, H


def boss_manta(s, fr):
    """The chapter-two boss: a devil ray, wings beating, glowing runes on its back."""
    W, H = 720, 640
    ph = fr * math.pi / 2
    cx = W / 2
    flap = math.sin(ph)
    span = 320 * (1 - 0.1 * (1 - math.cos(ph)) / 2)
    tipy = 300 + 38 * flap
    ol, sw = '#07061a', 5
    # Tail whip first, swinging.
    tail = [(cx - 9, 460), (cx - 4 + 30 * math.sin(ph - 1), 560), (cx + 50 * math.sin(ph - 1.8), 632),
            (cx + 4 + 30 * math.sin(ph - 1), 560), (cx + 9, 460)]
    s.smooth(tail, '#1b1c4a', ol, 3, sharp=(2,))
    wing = []
    for side in (1, -1):
        pts = [(cx + side * 70, 150), (cx + side * 190, 185 + 10 * flap), (cx + side * span * 0.86, tipy - 40),
               (cx + side * span, tipy), (cx + side * span * 0.8, tipy + 38), (cx + side * 230, 395 + 12 * flap),
               (cx + side * 120, 440), (cx + side * 40, 470)]
        wing.append(pts if side > 0 else list(reversed(pts)))
    front = [(cx - 60, 132), (cx, 118), (cx + 60, 132)]
    outline_pts = front[1:] + wing[0] + [(cx, 480)] + wing[1] + front[:1]
    sharp = [i for i, p in enumerate(outline_pts) if abs(abs(p[0] - cx) - span) < 0.5]
    back = s.lin(cx - span, 0, cx + span, 0, [(0, '#12133a'), (0.25, '#2b2f7a'), (0.45, '#4a52b8'), (0.55, '#3a41a0'),
                                               (0.75, '#2b2f7a'), (1, '#12133a')])
    s.smooth(outline_pts, back, ol, sw, sharp=sharp)
    # Pale shoulder patches and the leading-edge sheen.
    for side in (-1, 1):
        s.smooth([(cx + side * 80, 190), (cx + side * 190, 215 + 10 * flap), (cx + side * span * 0.7, tipy - 20),
                  (cx + side * 170, 270), (cx + side * 90, 250)], '#cfd6ff', op=0.35, sharp=(2,))
        # Runes: two glowing magenta arcs along each wing.
        for k, (r0, op) in enumerate(((0.55, 0.9), (0.72, 0.7))):
            a = [(cx + side * 90, 300 + k * 30), (cx + side * span * r0, tipy - 10 + k * 25 + 10 * flap),
                 (cx + side * span * (r0 + 0.15), tipy + 5 + k * 20 + 10 * flap)]
            s.path(path_smooth(a, close=False), None, '#ff3dd8', 14, op=0.25)
            s.path(path_smooth(a, close=False), None, '#ff9af0', 5, op=op)
        for i in range(4):
            x, y = cx + side * (120 + i * 45), 330 + i * 8 + 10 * flap * i / 4
            s.glow(x, y, 14, '#ff5ae0', 0.6)
            s.circle(x, y, 4, '#ffe0fb')
    # The raised spine down the middle.
    s.smooth([(cx, 150), (cx + 30, 260), (cx + 22, 420), (cx, 470), (cx - 22, 420), (cx - 30, 260)],
             s.lin(cx - 30, 0, cx + 30, 0, [(0, '#23276a'), (0.4, '#6f78e0'), (1, '#23276a')]), ol, 3)
    # Horned head lobes that curl forward.
    for side in (-1, 1):
        curl = 8 * math.sin(ph + 1)
        s.smooth([(cx + side * 40, 140), (cx + side * 70, 80 + curl), (cx + side * 58, 40 + curl), (cx + side * 44, 58 + curl),
                  (cx + side * 50, 96), (cx + side * 26, 128)], '#2b2f7a', ol, 4, sharp=(2,))
        s.smooth([(cx + side * 56, 84 + curl), (cx + side * 55, 52 + curl), (cx + side * 49, 70 + curl)], '#ff5ae0', op=0.8)
        cartoon_eye(s, cx + side * 60, 150, 17, '#ff2a4a', (0, -0.2),
                    path_smooth([(cx + side * 36, 128), (cx + side * 80, 138), (cx + side * 82, 146), (cx + side * 40, 140)],
                                sharp=(0, 2)), ol)
    # A grinning mouth edge between the horns.
    s.path('M%s %s Q%s %s %s %s' % (n(cx - 34), n(128), n(cx), n(146), n(cx + 34), n(128)), None, '#ff9af0', 4)
    return W, H


def boss_turtle(s, fr):
    """The chapter-three boss: an ancient sea turtle, shell set with gold and a glowing jewel."""
    W, H = 580, 680
    ph = fr * math.pi / 2
    cx, cy = W / 2, 360
    ol = '#1a2608'
    skin, skin_d = '#9acb5c', '#4f7a22'
    skin_fill = s.lin(0, 0, W, 0, [(0, skin_d), (0.5, skin), (1, skin_d)])
    # Flippers: the front pair rows, the back pair trails.
    for side in (-1, 1):
        a = 0.35 * math.sin(ph + (0 if side > 0 else math.pi))
        root = (cx + side * 120, cy - 110)
        pts = [(0, -18), (120, -60), (230, -40), (270, 0), (210, 40), (90, 44), (0, 30)]
        pts = [rot((side * x, y), side * (0.35 + a), 0, 0) for x, y in pts]
        pts = [(root[0] + x, root[1] + y) for x, y in pts]
        s.smooth(pts, skin_fill, ol, 4, sharp=(3,))
        for k in range(3):
            q = rot((side * (90 + k * 55), 0), side * (0.35 + a))
            s.circle(root[0] + q[0], root[1] + q[1], 9 - k * 2, skin_d, op=0.7)
        b = 0.25 * math.sin(ph + (math.pi / 2 if side > 0 else -math.pi / 2))
        root = (cx + side * 105, cy + 150)
        pts = [(0, -20), (80, 10), (110, 60), (70, 80), (0, 30)]
        pts = [rot((side * x, y), side * b, 0, 0) for x, y in pts]
        s.smooth([(root[0] + x, root[1] + y) for x, y in pts], skin_fill, ol, 4, sharp=(2,))
    s.poly([(cx - 14, cy + 190), (cx + 14, cy + 190), (cx + 6 * math.sin(ph), cy + 250)], skin_d, ol, 3)
    # Head, swaying a little.
    hx = cx + 10 * math.sin(ph)
    s.smooth([(hx - 46, 210), (hx - 52, 140), (hx - 36, 92), (hx, 76), (hx + 36, 92), (hx + 52, 140), (hx + 46, 210)],
             s.rad(hx - 10, 120, 90, [(0, '#c8ef8a'), (1, skin_d)]), ol, 4)
    for (x, y, r) in ((-20, 150, 7), (18, 170, 6), (0, 190, 8), (26, 128, 5), (-30, 185, 5)):
        s.circle(hx + x, y, r, skin_d, op=0.6)
    s.path('M%s %s Q%s %s %s %s' % (n(hx - 16), n(86), n(hx), n(96), n(hx + 16), n(86)), None, ol, 3)
    for side in (-1, 1):
        cartoon_eye(s, hx + side * 32, 118, 15, '#c0392b', (0, -0.2),
                    path_smooth([(hx + side * 12, 100), (hx + side * 52, 108), (hx + side * 52, 116), (hx + side * 14, 110)],
                                sharp=(0, 2)), ol)
    # Shell with gold rim, scutes and a jewel.
    rx, ry = 190, 220
    s.ellipse(cx, cy + 8, rx + 10, ry + 10, '#3a2a08', op=0.35)
    s.ellipse(cx, cy, rx, ry, s.rad(cx, cy, rx * 1.1, [(0, '#e8c35a'), (0.85, '#b8862a'), (1, '#6b4a10')]), ol, 5)
    s.ellipse(cx, cy, rx - 20, ry - 22, s.rad(cx - 40, cy - 60, rx * 1.2, [(0, '#7fb84a'), (0.6, '#3f7a2a'), (1, '#1f4a18')]),
              '#2a3a10', 3)
    # Marginal scutes.
    for i in range(22):
        a0 = 2 * math.pi * i / 22
        x0, y0 = cx + (rx - 2) * math.cos(a0), cy + (ry - 2) * math.sin(a0)
        x1, y1 = cx + (rx - 20) * math.cos(a0), cy + (ry - 22) * math.sin(a0)
        s.line(x0, y0, x1, y1, '#6b4a10', 3)
    # Vertebral and side scutes as rounded hexagons.

    def hexagon(x, y, r, ry_):
        return [(x + r * math.cos(math.pi / 6 + i * math.pi / 3), y + ry_ * math.sin(math.pi / 6 + i * math.pi / 3))
                for i in range(6)]

    plate = s.lin(0, cy - 200, 0, cy + 200, [(0, '#8fca5a'), (1, '#4a8a30')])
    for k, y in enumerate((cy - 140, cy - 55, cy + 35, cy + 122)):
        s.smooth(hexagon(cx, y, 52, 46), plate, '#203a10', 3, tension=0.4)
    for side in (-1, 1):
        for y, r in ((cy - 100, 44), (cy - 10, 50), (cy + 85, 44)):
            s.smooth(hexagon(cx + side * 100, y, r, r * 0.9), plate, '#203a10', 3, tension=0.4)
    # Highlights, barnacles and the jewel.
    s.ellipse(cx - 70, cy - 120, 60, 30, '#ffffff', op=0.16, angle=-30)
    for (x, y) in ((cx + 120, cy + 150), (cx + 140, cy + 128), (cx - 130, cy - 150)):
        s.circle(x, y, 9, '#e8e2cc', '#5a5440', 2)
        s.circle(x, y, 3.5, '#5a5440')
    s.glow(cx, cy - 55, 60, '#5ff6ff', 0.5)
    gem_shape(s, cx, cy - 60, 26, '#2ad6ff')
    return W, H


def boss_shark(s, fr):
    """The chapter-four boss: a great scarred shark with a toothy grin."""
    W, H = 460, 920
    ph = fr * math.pi / 2
    fb = FishBody(W / 2, 40, 610, 92, 20, widest=0.3, round_=0.72, amp=14, phase=ph, waves=1.8)
    ol, sw = '#0a1622', 5
    base, lite, deep = '#5f809f', '#b6cbe0', '#2b4560'
    draw_tail(s, fb, 'lunate', 240, 140, s.lin(0, 650, 0, 900, [(0, '#4d6d8c'), (1, '#2b4560')]), ol, 4, notch=0.42)
    # Pectoral fins: big swept blades.
    for side in (-1, 1):
        a = 0.08 * math.sin(ph + (0 if side > 0 else math.pi))
        root0, root1 = fb.p(0.24, side * 0.85), fb.p(0.36, side * 0.85)
        pts = [(side * 70, 40), (side * 170, 150), (side * 130, 150), (side * 30, 95)]
        pts = [rot(p_, side * a) for p_ in pts]
        draw_fin(s, (root0, root1), [(root0[0] + x, root0[1] + y) for x, y in pts],
                 s.lin(0, 150, 0, 400, [(0, '#55779a'), (1, '#2b4560')]), ol, 4, sharp=(2,))
        r0, r1 = fb.p(0.66, side * 0.7), fb.p(0.72, side * 0.7)
        draw_fin(s, (r0, r1), [(r0[0] + side * 45, r0[1] + 40), (r0[0] + side * 28, r0[1] + 52)], '#3e5c7a', ol, 3,
                 sharp=(1,))
    s.smooth(fb.outline(), body_fill(s, fb, base, lite, deep), ol, sw)
    # Darker back, the dorsal fin and gill slits.
    s.smooth(fb.stripe(0.08, 0.98, -0.5, 0.5), '#2b4560', op=0.35)
    s.smooth([fb.p(0.34, 0), fb.p(0.42, 0.16), fb.p(0.52, 0.06), fb.p(0.53, 0), fb.p(0.52, -0.06), fb.p(0.42, -0.16)],
             s.lin(0, 240, 0, 360, [(0, '#9fb8cf'), (1, '#2b4560')]), ol, 3, sharp=(0, 3))
    for side in (-1, 1):
        for k in range(4):
            t = 0.16 + k * 0.025
            a, b = fb.p(t, side * 0.62), fb.p(t + 0.03, side * 0.92)
            s.path('M%s %s Q%s %s %s %s' % (n(a[0]), n(a[1]), n((a[0] + b[0]) / 2 + side * 4), n((a[1] + b[1]) / 2 - 6),
                                            n(b[0]), n(b[1])), None, '#1a2c3e', 3)
    # Scars across the back.
    for (t, f, L) in ((0.42, -0.35, 40), (0.6, 0.2, 34)):
        x, y = fb.p(t, f)
        s.line(x - L / 2, y - L / 3, x + L / 2, y + L / 3, '#e8eef5', 4, op=0.6)
        for k in range(3):
            q = -L / 3 + k * L / 3
            s.line(x + q - 5, y + q * 0.66 + 7, x + q + 5, y + q * 0.66 - 7, '#e8eef5', 2.5, op=0.6)
    spine_highlight(s, fb, 0.05, 0.6, f=0.3, op=0.25)
    # The grin across the snout.
    grin = [fb.p(0.055, -0.62), fb.p(0.085, 0), fb.p(0.055, 0.62)]
    s.path(path_smooth(grin, close=False), None, ol, 9)
    s.path(path_smooth(grin, close=False), None, '#8a1020', 5)
    for i in range(9):
        f = -0.55 + 1.1 * i / 8
        x, y = fb.p(0.055 + 0.03 * (1 - f * f / 0.4), f)
        s.poly([(x - 5, y - 3), (x + 5, y - 3), (x, y + 8)], '#ffffff', ol, 1.2)
    fish_eyes(s, fb, 0.1, 12.5, '#ff2a2a', f=0.72, look=(0, -0.1), brow=True)
    return W, H


BOSS_KINDS = [('LanternFish', boss_lantern), ('DevilFish', boss_manta), ('Turtle', boss_turtle), ('Shark', boss_shark)]

FISH_KINDS = [
    ('SmallFish01', fish_clown), ('SmallFish02', fish_tang), ('SmallFish03', fish_butterfly),
    ('SmallFish04', fish_gramma), ('MidFish01', fish_parrot), ('MidFish02', fish_lion), ('MidFish03', fish_marlin),
    ('MidFish04', fish_koi),
]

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


def all_fish():
    for name, fn in FISH_KINDS + BOSS_KINDS:
        draw_fish_set(name, fn)


# ---------------------------------------------------------------- sea backdrops (1080 x 1920)

BW, BH = 1080, 1920
# The board covers the screen's lower part: the seabed is drawn this much higher so it shows above it.
BED_RAISE = 190


def water(s, stops):
    s.rect(0, 0, BW, BH, s.lin(0, 0, 0, BH, stops))


def light_rays(s, rng, count, col, op, reach, x0=-100, x1=1180, lean=0.35):
    """Shafts of light from the surface, widening and fading with depth."""
    g = s.lin(0, 0, 0, reach, [(0, col, op), (0.55, col, op * 0.45), (1, col, 0)])
    for i in range(count):
        x = x0 + (x1 - x0) * (i + 0.3 + 0.4 * rng.random()) / count
        top = 25 + 70 * rng.random()
        bottom = top * (3 + 4 * rng.random())
        shift = reach * lean * (0.6 + 0.6 * rng.random())
        s.poly([(x - top / 2, -10), (x + top / 2, -10), (x + shift + bottom / 2, reach), (x + shift - bottom / 2, reach)], g)


def surface_shimmer(s, rng, col, op, rows=4):
    """Bright wavy lines just under the surface (the underside of the waves)."""
    for r in range(rows):
        y = 18 + r * 34 + 10 * rng.random()
        pts = []
        x = -40
        while x < BW + 60:
            pts.append((x, y + 10 * math.sin(x / (55 + 20 * r) + r)))
            x += 40
        s.path(path_smooth(pts, close=False), None, col, 7 - r * 1.3, op=op * (1 - r * 0.2))


def caustics(s, rng, y0, y1, col, op, cell=70):
    """A net of thin bright curves, the focused sunlight that dances on shallow water."""
    rows = int((y1 - y0) / (cell * 0.7)) + 2
    cols = int(BW / cell) + 3
    grid = [[(-cell + c * cell + rng.uniform(-0.35, 0.35) * cell, y0 + r * cell * 0.7 + rng.uniform(-0.3, 0.3) * cell * 0.7)
             for c in range(cols)] for r in range(rows)]
    for r in range(rows):
        fade = 1 - r / max(1, rows - 1)
        for c in range(cols):
            p0 = grid[r][c]
            for q in ([grid[r][c + 1]] if c + 1 < cols else []) + ([grid[r + 1][c]] if r + 1 < rows else []):
                mx, my = (p0[0] + q[0]) / 2 + rng.uniform(-9, 9), (p0[1] + q[1]) / 2 + rng.uniform(-9, 9)
                s.path('M%s %s Q%s %s %s %s' % (n(p0[0]), n(p0[1]), n(mx), n(my), n(q[0]), n(q[1])), None, col,
                       rng.uniform(1.8, 4.0) * (0.5 + 0.5 * fade), op=op * (0.35 + 0.65 * fade))


def ridge(s, rng, y, amp, col, bottom=BH + 400, step=60, jag=0.5, fill=None):
    pts = [(-20, bottom)]
    x = -20
    ph = rng.random() * 6
    while x <= BW + 80:
        h = amp * (0.55 + 0.45 * math.sin(x / 190.0 + ph)) + amp * jag * (rng.random() - 0.5)
        pts.append((x, y - h))
        x += step * (0.7 + 0.6 * rng.random())
    pts.append((BW + 20, bottom))
    s.smooth(pts, fill or col, sharp=(0, len(pts) - 1))


def plankton(s, rng, count, y0, y1, col, rmax=3.0, op=0.5):
    for _ in range(count):
        s.circle(rng.uniform(0, BW), rng.uniform(y0, y1), rng.uniform(0.8, rmax), col, op=op * rng.uniform(0.3, 1.0))


def bubble_column(s, rng, x, y, count, rmax, op=0.6):
    for i in range(count):
        r = rmax * (0.35 + 0.65 * rng.random()) * (1 - 0.5 * i / count)
        y -= r * 2.6 + rng.uniform(4, 20)
        xx = x + 10 * math.sin(i * 1.3)
        s.circle(xx, y, r, None, '#ffffff', max(1, r * 0.16), op=op)
        s.circle(xx - r * 0.35, y - r * 0.35, r * 0.25, '#ffffff', op=op * 0.9)


def seabed_litter(s, rng, y0, y1, pebble, weed, shellc):
    """Pebbles, weed tufts and shells strewn over the lower seabed, denser toward the viewer."""
    for _ in range(26):
        x, y = rng.uniform(-20, BW + 20), rng.uniform(y0, y1)
        r = rng.uniform(10, 26) * (0.7 + 0.6 * (y - y0) / (y1 - y0))
        s.ellipse(x, y + r * 0.25, r * 1.1, r * 0.35, '#000000', op=0.15)
        s.ellipse(x, y, r, r * 0.62, s.lin(x - r, y - r, x + r, y + r, [(0, light(pebble, 0.3)), (1, dark(pebble, 0.3))]),
                  dark(pebble, 0.45), 2)
    for _ in range(7):
        x, y = rng.uniform(40, BW - 40), rng.uniform(y0 + 40, y1)
        seaweed(s, rng, x, y, rng.uniform(60, 110), weed, 3, 12, 14)
    for _ in range(4):
        shell(s, rng.uniform(60, BW - 60), rng.uniform(y0 + 60, y1), rng.uniform(16, 26), shellc)


def vignette(s, col, op):
    s.rect(0, 0, BW, BH, s.rad(BW / 2, BH * 0.42, BH * 0.62, [(0, col, 0), (0.62, col, 0), (1, col, op)], sx=1.0, sy=1.0))


def sand(s, rng, y, top, bottom, ripple):
    pts = [(-20, BH + 400), (-20, y)]
    x = -20
    while x < BW + 40:
        x += 90
        pts.append((x, y + 22 * math.sin(x / 230.0 + 1) + 8 * rng.random()))
    pts.append((BW + 20, BH + 400))
    s.smooth(pts, s.lin(0, y - 20, 0, BH + 200, [(0, top), (0.35, mix(top, bottom, 0.5)), (1, bottom)]), sharp=(0, 1, len(pts) - 2, len(pts) - 1))
    for i in range(16):
        yy = y + 60 + i * 55 + rng.uniform(-8, 8)
        xs = rng.uniform(-100, 200)
        pts = []
        xx = xs
        while xx < BW + 120:
            pts.append((xx, yy + 9 * math.sin(xx / 70.0 + i)))
            xx += 45
        s.path(path_smooth(pts, close=False), None, ripple, 3, op=0.35)


def rock(s, rng, cx, cy, rx, ry, col, shade, lite=None, k=9):
    pts = [(cx + rx * (0.8 + 0.3 * rng.random()) * math.cos(math.pi + math.pi * i / (k - 1)),
            cy + ry * (0.75 + 0.3 * rng.random()) * math.sin(math.pi + math.pi * i / (k - 1))) for i in range(k)]
    pts += [(cx + rx * 0.95, cy + ry * 0.18), (cx - rx * 0.95, cy + ry * 0.18)]
    s.smooth(pts, s.lin(cx - rx, cy - ry, cx + rx * 0.6, cy + ry * 0.3, [(0, lite or light(col, 0.25)), (0.5, col), (1, shade)]),
             dark(shade, 0.35), 3, sharp=(len(pts) - 2, len(pts) - 1))


def branch_coral(s, rng, x, y, h, col, tip, depth=4, ang=-math.pi / 2, w=16.0, op=None):
    """A branching coral grown from (x, y): each branch forks into two shorter ones."""
    segs = []

    def grow(x0, y0, a, L, wd, d):
        x1, y1 = x0 + L * math.cos(a), y0 + L * math.sin(a)
        segs.append((x0, y0, x1, y1, wd, d))
        if d > 0:
            spread = 0.45 + 0.25 * rng.random()
            grow(x1, y1, a - spread + 0.15 * (rng.random() - 0.5), L * (0.7 + 0.12 * rng.random()), wd * 0.72, d - 1)
            grow(x1, y1, a + spread + 0.15 * (rng.random() - 0.5), L * (0.7 + 0.12 * rng.random()), wd * 0.72, d - 1)

    grow(x, y, ang, h * 0.34, w, depth)
    for x0, y0, x1, y1, wd, d in segs:
        s.line(x0, y0, x1, y1, dark(col, 0.35), wd + 5, op=op)
    for x0, y0, x1, y1, wd, d in segs:
        s.line(x0, y0, x1, y1, col, wd, op=op)
    for x0, y0, x1, y1, wd, d in segs:
        if d == 0:
            s.circle(x1, y1, wd * 0.75 + 2, tip, op=op)


def fan_coral(s, rng, x, y, r, col, op=None):
    """A sea fan: a lattice of fine branches in a half disc."""
    s.path('M%s %s A%s %s 0 0 1 %s %s Z' % (n(x - r), n(y), n(r), n(r * 0.9), n(x + r), n(y)), col, op=0.25 if op is None else op * 0.25)
    for i in range(11):
        a = math.pi + math.pi * (i + 0.5) / 11
        pts = [(x, y)]
        for k in range(1, 4):
            rr = r * k / 3.0
            pts.append((x + rr * math.cos(a + 0.08 * math.sin(k + i)), y + rr * 0.9 * math.sin(a + 0.08 * math.sin(k + i))))
        s.path(path_smooth(pts, close=False), None, col, 4.5 - 0.2 * abs(i - 5), op=op)
    for k in range(1, 5):
        rr = r * k / 4.6
        s.path('M%s %s A%s %s 0 0 1 %s %s' % (n(x - rr), n(y - 2), n(rr), n(rr * 0.9), n(x + rr), n(y - 2)), None, col, 2.2,
               op=op)
    s.line(x, y, x, y + 18, dark(col, 0.4), 8, op=op)


def brain_coral(s, rng, x, y, r, col):
    s.path('M%s %s A%s %s 0 0 1 %s %s Z' % (n(x - r), n(y), n(r), n(r * 0.8), n(x + r), n(y)),
           s.rad(x - r * 0.3, y - r * 0.6, r * 1.3, [(0, light(col, 0.35)), (0.7, col), (1, dark(col, 0.35))]), dark(col, 0.5), 3)
    for k in range(5):
        rr = r * (0.2 + 0.16 * k)
        pts = []
        for i in range(13):
            a = math.pi + math.pi * i / 12
            w = 1 + 0.08 * math.sin(i * 2.7 + k)
            pts.append((x + rr * w * math.cos(a), y - 3 + rr * 0.8 * w * math.sin(a)))
        s.path(path_smooth(pts, close=False), None, dark(col, 0.3), 2.6, op=0.7)


def tube_sponges(s, rng, x, y, col, count=4, h=120):
    for i in range(count):
        xx = x + (i - count / 2) * 26 + rng.uniform(-6, 6)
        hh = h * (0.55 + 0.45 * rng.random())
        w = 22 + 8 * rng.random()
        s.rect(xx - w / 2, y - hh, w, hh + 10, s.lin(xx - w / 2, 0, xx + w / 2, 0, [(0, dark(col, 0.3)), (0.4, light(col, 0.2)),
                                                                                     (1, dark(col, 0.35))]), dark(col, 0.5), 3, rx=10)
        s.ellipse(xx, y - hh + 4, w / 2 - 2, 6, dark(col, 0.6))


def anemone(s, rng, x, y, r, col, tip):
    for i in range(16):
        a = math.pi + math.pi * (i + 0.5) / 16
        L = r * (0.75 + 0.3 * rng.random())
        x1, y1 = x + L * math.cos(a), y + L * math.sin(a) * 1.1
        c1 = (x + L * 0.5 * math.cos(a - 0.3), y + L * 0.5 * math.sin(a - 0.3))
        s.path('M%s %s Q%s %s %s %s' % (n(x), n(y), n(c1[0]), n(c1[1]), n(x1), n(y1)), None, dark(col, 0.3), 11)
        s.path('M%s %s Q%s %s %s %s' % (n(x), n(y), n(c1[0]), n(c1[1]), n(x1), n(y1)), None, col, 7)
        s.circle(x1, y1, 5, tip)
    s.ellipse(x, y + 6, r * 0.45, 14, dark(col, 0.45))


def seaweed(s, rng, x, y, h, col, blades=3, w=18, sway=30, op=None):
    for b in range(blades):
        xx = x + (b - blades / 2) * w * 0.8
        hh = h * (0.6 + 0.4 * rng.random())
        ph = rng.random() * 6
        left, right = [], []
        k = 9
        for i in range(k + 1):
            q = i / k
            cx = xx + sway * math.sin(q * 3 + ph) * q
            cy = y - hh * q
            ww = w * (1 - q * 0.85) * (0.8 + 0.2 * math.sin(q * 9 + b))
            left.append((cx - ww / 2, cy))
            right.append((cx + ww / 2, cy))
        pts = left + list(reversed(right))
        s.smooth(pts, s.lin(0, y - hh, 0, y, [(0, light(col, 0.25)), (1, dark(col, 0.3))]), dark(col, 0.45), 2.5,
                 sharp=(k, k + 1), op=op)


def starfish(s, x, y, r, col, ang=0.0):
    pts = star_pts(x, y, r, r * 0.45, 5, -math.pi / 2 + ang)
    s.smooth(pts, s.rad(x, y, r, [(0, light(col, 0.3)), (1, dark(col, 0.2))]), dark(col, 0.5), 3, tension=0.55)
    for i in range(5):
        a = -math.pi / 2 + ang + 2 * math.pi * i / 5
        for k in (0.3, 0.55, 0.78):
            s.circle(x + r * k * math.cos(a), y + r * k * math.sin(a), 2.6, light(col, 0.55))


def shell(s, x, y, r, col):
    s.path('M%s %s L%s %s A%s %s 0 0 1 %s %s Z' % (n(x), n(y + r * 0.3), n(x - r), n(y - r * 0.1), n(r), n(r * 0.9),
                                                  n(x + r), n(y - r * 0.1)),
           s.lin(x - r, y - r, x + r, y, [(0, light(col, 0.45)), (1, col)]), dark(col, 0.45), 2.5)
    for i in range(5):
        a = math.pi + math.pi * (i + 0.5) / 5
        s.line(x, y + r * 0.3, x + r * 0.95 * math.cos(a), y - r * 0.1 + r * 0.85 * math.sin(a), dark(col, 0.3), 2)


def kelp(s, rng, x, y, h, col, width=26, sway=60, leaves=True, op=None):
    """A kelp stalk rising from (x, y) with air bladders and long leaves."""
    ph = rng.random() * 6
    pts = []
    k = 16
    for i in range(k + 1):
        q = i / k
        pts.append((x + sway * math.sin(q * 2.4 + ph) * q, y - h * q))
    stalk = light(col, 0.1)
    s.path(path_smooth(pts, close=False), None, dark(col, 0.45), width * 0.32 + 4, op=op)
    s.path(path_smooth(pts, close=False), None, stalk, width * 0.32, op=op)
    if not leaves:
        return
    for i in range(2, k):
        px, py = pts[i]
        for side, size in ((1 if i % 2 else -1, 1.0), (-1 if i % 2 else 1, 0.6)):
            L = width * (2.8 + rng.random()) * (1 - i / (k * 1.6)) * size
            tip = (px + side * L, py - L * (0.45 + 0.2 * rng.random()))
            a = (px + side * L * 0.35, py - L * 0.55)
            b = (px + side * L * 0.55, py + L * 0.15)
            g = s.lin(px, py, tip[0], tip[1], [(0, dark(col, 0.15)), (1, light(col, 0.3))])
            s.smooth([(px, py), a, tip, b], g, dark(col, 0.45), 2, sharp=(0, 2), op=op)
            s.line(px, py, px + (tip[0] - px) * 0.8, py + (tip[1] - py) * 0.8, dark(col, 0.25), 1.5, op=0.5 if op is None else op * 0.5)
        s.circle(px, py + 2, width * 0.17, light(col, 0.25), dark(col, 0.45), 1.5, op=op)


def jelly(s, x, y, r, col, op=0.5):
    s.glow(x, y, r * 2.2, col, op * 0.5)
    s.path('M%s %s A%s %s 0 0 1 %s %s Q%s %s %s %s Z' % (n(x - r), n(y), n(r), n(r * 0.85), n(x + r), n(y), n(x), n(y + r * 0.35),
                                                        n(x - r), n(y)), s.rad(x, y - r * 0.4, r, [(0, light(col, 0.6)), (1, col)]),
           op=op)
    for i in range(5):
        xx = x - r * 0.7 + i * r * 0.35
        s.path('M%s %s q%s %s 0 %s q%s %s 0 %s' % (n(xx), n(y + r * 0.15), n(r * 0.2), n(r * 0.4), n(r * 0.8), n(-r * 0.2),
                                                   n(r * 0.4), n(r * 0.8)), None, col, 2.5, op=op * 0.8)


def glow_plant(s, rng, x, y, h, col, tip):
    """Bioluminescent stalks of the abyss, each ending in a lamp."""
    for i in range(5):
        a = -math.pi / 2 + (i - 2) * 0.28 + 0.1 * (rng.random() - 0.5)
        L = h * (0.6 + 0.4 * rng.random())
        x1, y1 = x + L * math.cos(a), y + L * math.sin(a)
        c = (x + L * 0.5 * math.cos(a) + 18 * (rng.random() - 0.5), y + L * 0.5 * math.sin(a))
        s.path('M%s %s Q%s %s %s %s' % (n(x), n(y), n(c[0]), n(c[1]), n(x1), n(y1)), None, dark(col, 0.5), 7)
        s.path('M%s %s Q%s %s %s %s' % (n(x), n(y), n(c[0]), n(c[1]), n(x1), n(y1)), None, col, 3.5, op=0.9)
        s.glow(x1, y1, 34, tip, 0.55)
        s.circle(x1, y1, 7, light(tip, 0.6))


def mushroom_coral(s, x, y, r, col, glow_col):
    s.glow(x, y - r * 0.5, r * 2.2, glow_col, 0.3)
    s.rect(x - r * 0.18, y - r * 0.5, r * 0.36, r * 0.9, dark(col, 0.3))
    s.path('M%s %s A%s %s 0 0 1 %s %s Z' % (n(x - r), n(y - r * 0.4), n(r), n(r * 0.6), n(x + r), n(y - r * 0.4)),
           s.rad(x, y - r * 0.9, r * 1.1, [(0, light(col, 0.5)), (0.7, col), (1, dark(col, 0.3))]), dark(col, 0.55), 2.5)
    for i in range(5):
        s.circle(x - r * 0.6 + i * r * 0.3, y - r * 0.6 - 0.25 * r * math.sin(math.pi * i / 4), r * 0.07, light(glow_col, 0.6))


def whale_silhouette(s, x, y, L, col, op):
    pts = [(x, y), (x + L * 0.18, y - L * 0.1), (x + L * 0.55, y - L * 0.09), (x + L * 0.82, y - L * 0.02), (x + L, y - L * 0.08),
           (x + L * 1.06, y - L * 0.13), (x + L * 1.04, y), (x + L * 1.06, y + L * 0.1), (x + L, y + L * 0.06),
           (x + L * 0.8, y + L * 0.05), (x + L * 0.5, y + L * 0.1), (x + L * 0.35, y + L * 0.16), (x + L * 0.3, y + L * 0.09),
           (x + L * 0.12, y + L * 0.07)]
    s.smooth(pts, col, op=op, sharp=(5, 7))


def vent(s, rng, x, y, h, col, smoke):
    s.poly([(x - 40, y), (x - 18, y - h), (x + 18, y - h), (x + 40, y)],
           s.lin(x - 40, 0, x + 40, 0, [(0, dark(col, 0.5)), (0.5, col), (1, dark(col, 0.6))]), dark(col, 0.7), 3)
    s.glow(x, y - h, 60, '#ff7a2a', 0.5)
    for i in range(7):
        yy = y - h - 30 - i * 55
        s.glow(x + 22 * math.sin(i * 0.9) + i * 6, yy, 40 + i * 14, smoke, 0.3 - i * 0.03)


def ruins(s, x, y, col, op):
    for i, (dx, hh) in enumerate(((0, 360), (150, 260), (300, 330))):
        s.rect(x + dx, y - hh, 60, hh, col, op=op)
        s.rect(x + dx - 12, y - hh - 18, 84, 22, col, op=op)
    s.rect(x - 20, y - 390, 400, 30, col, op=op * 0.9)


def backdrop_reef():
    """Chapter one: a sunny shallow reef."""
    s = Svg(BW, BH)
    rng = random.Random(101)
    water(s, [(0, '#8ff7f2'), (0.18, '#3fd3e6'), (0.45, '#1aa3d6'), (0.7, '#1580c2'), (1, '#0f5fa0')])
    s.rect(0, 0, BW, BH, s.rad(300, -40, 700, [(0, '#ffffff', 0.55), (0.5, '#e6fffb', 0.18), (1, '#ffffff', 0)]))
    caustics(s, rng, 40, 520, '#ffffff', 0.16)
    light_rays(s, rng, 7, '#ffffff', 0.22, 1500)
    surface_shimmer(s, rng, '#ffffff', 0.55)
    plankton(s, rng, 90, 100, 1300, '#ffffff', 2.6, 0.45)
    # Far reef hills in the blue, then nearer ones.
    s.begin('translate(0 -%d)' % BED_RAISE)
    ridge(s, rng, 1180, 160, '#3a9ccf', step=70)
    ridge(s, rng, 1290, 130, '#2d86bd', step=55, jag=0.8)
    for x in (60, 260, 820, 990):
        branch_coral(s, rng, x, 1260, 200, '#4aa8d8', '#6cc0e6', depth=4, w=10)
    sand(s, rng, 1340, '#ffe6a8', '#c99a5a', '#b88a4a')
    # The reef proper along the seabed.
    rock(s, rng, 170, 1400, 190, 110, '#b07a9a', '#6e3a66', k=9)
    rock(s, rng, 900, 1410, 220, 120, '#8a8fb0', '#4a4e78')
    branch_coral(s, rng, 120, 1360, 330, '#ff6fa8', '#ffd0e4', depth=4, w=15)
    fan_coral(s, rng, 400, 1390, 170, '#ff8a3d')
    brain_coral(s, rng, 610, 1420, 120, '#ffb347')
    tube_sponges(s, rng, 790, 1380, '#9b5cff', 4, 170)
    branch_coral(s, rng, 980, 1350, 300, '#ffd23f', '#fff5b0', depth=4, w=14)
    anemone(s, rng, 300, 1440, 90, '#ff5f6d', '#ffe0e6')
    seaweed(s, rng, 520, 1400, 200, '#3fcf6a', 4)
    seaweed(s, rng, 1040, 1440, 170, '#35b85c', 3)
    seaweed(s, rng, 30, 1450, 160, '#3fcf6a', 3)
    starfish(s, 700, 1520, 40, '#ff6b4a', 0.3)
    starfish(s, 180, 1600, 34, '#ffb02e', -0.2)
    shell(s, 860, 1560, 30, '#ffc0d8')
    shell(s, 470, 1640, 26, '#fff0c0')
    for _ in range(40):
        x, y = rng.uniform(0, BW), rng.uniform(1460, 1900)
        s.ellipse(x, y, rng.uniform(4, 10), rng.uniform(3, 6), rng.choice(['#fff2cc', '#d8b27a', '#e8c890']), op=0.8)
    seabed_litter(s, rng, 1560, 2080, '#c8a27a', '#5fbf5a', '#ffd0e0')
    bubble_column(s, rng, 640, 1380, 9, 16)
    bubble_column(s, rng, 860, 1330, 6, 12)
    s.end()
    vignette(s, '#04325e', 0.35)
    emit('Scene', 'Background1', s)


def backdrop_kelp():
    """Chapter two: a green kelp forest with sunbeams between the stalks."""
    s = Svg(BW, BH)
    rng = random.Random(202)
    water(s, [(0, '#b8f5c8'), (0.16, '#5fd6a8'), (0.45, '#22a08c'), (0.75, '#147062'), (1, '#0b4a44')])
    s.rect(0, 0, BW, BH, s.rad(700, -60, 700, [(0, '#fffbd0', 0.5), (0.6, '#fffbd0', 0.12), (1, '#ffffff', 0)]))
    caustics(s, rng, 40, 440, '#f8ffe0', 0.13, 80)
    light_rays(s, rng, 6, '#fffbd8', 0.2, 1600, lean=-0.2)
    surface_shimmer(s, rng, '#f6ffe6', 0.45)
    # Far kelp, pale in the haze.
    for i in range(8):
        kelp(s, rng, 60 + i * 140 + rng.uniform(-30, 30), 1400, rng.uniform(900, 1250), '#4aa88a', 20, 50, leaves=True, op=0.45)
    plankton(s, rng, 80, 80, 1400, '#f0ffe0', 2.6, 0.45)
    s.begin('translate(0 -%d)' % BED_RAISE)
    ridge(s, rng, 1300, 120, '#1f7a66', step=60, jag=0.9)
    sand(s, rng, 1380, '#c9c08a', '#6d6a44', '#5a5a38')
    for (x, y, rx, ry) in ((150, 1450, 200, 150), (560, 1430, 170, 110), (950, 1470, 220, 160)):
        rock(s, rng, x, y, rx, ry, '#6f8a7a', '#34483e', lite='#a8c4ae')
    # Near kelp: tall, rich, leaning with the swell.
    for x, h in ((330, 1200), (760, 1150)):
        kelp(s, rng, x, 1480, h, '#a8892e', 24, 60, op=0.7)
    for x, h in ((40, 1560), (1040, 1600)):
        kelp(s, rng, x, 1500, h, '#c98a1e', 30, 70)
    for (x, y) in ((420, 1470), (620, 1520), (880, 1500)):
        for k in range(12):
            a = 2 * math.pi * k / 12
            s.line(x, y, x + 34 * math.cos(a), y - 6 + 30 * math.sin(a) * 0.8, '#4a1a5a', 3)
        s.circle(x, y, 22, s.rad(x - 6, y - 8, 26, [(0, '#b06ad0'), (1, '#4a1a5a')]))
    seaweed(s, rng, 200, 1500, 150, '#6cc24a', 4)
    seaweed(s, rng, 700, 1560, 130, '#8ad04a', 3)
    starfish(s, 520, 1640, 36, '#ff7a3a', 0.5)
    shell(s, 980, 1700, 26, '#f0e0c0')
    seabed_litter(s, rng, 1560, 2080, '#8a9a8a', '#7ac24a', '#f0e0c0')
    bubble_column(s, rng, 480, 1440, 8, 14)
    s.end()
    vignette(s, '#06302a', 0.4)
    emit('Scene', 'Background2', s)


def backdrop_deep():
    """Chapter three: the open deep blue, rock arches and a whale far off."""
    s = Svg(BW, BH)
    rng = random.Random(303)
    water(s, [(0, '#5fb8ff'), (0.2, '#2f84e0'), (0.5, '#1a56b8'), (0.78, '#0f337a'), (1, '#081c48')])
    s.rect(0, 0, BW, BH, s.rad(540, -80, 640, [(0, '#e6f6ff', 0.45), (1, '#ffffff', 0)]))
    light_rays(s, rng, 5, '#dff2ff', 0.16, 1300, lean=0.25)
    surface_shimmer(s, rng, '#e6f6ff', 0.35, rows=3)
    whale_silhouette(s, 560, 520, 380, '#123f8a', 0.55)
    for (x, y, r) in ((200, 380, 26), (880, 760, 20), (320, 940, 16)):
        jelly(s, x, y, r, '#9fd8ff', 0.45)
    plankton(s, rng, 110, 60, 1500, '#cfe8ff', 2.4, 0.4)
    s.begin('translate(0 -%d)' % BED_RAISE)
    ridge(s, rng, 1150, 300, '#1a4a9a', step=90, jag=0.6)
    # A stone arch in the middle distance.
    s.path('M40 1420 L60 980 Q120 860 260 860 Q400 870 430 1000 L450 1420 Z', '#173c80', op=0.8)
    s.path('M130 1420 L150 1060 Q200 960 270 960 Q340 970 360 1070 L370 1420 Z', '#1a56b8', op=0.9)
    ridge(s, rng, 1320, 160, '#123370', step=60, jag=0.9)
    sand(s, rng, 1410, '#6a7fa8', '#23304e', '#1a2440')
    for (x, y, rx, ry) in ((860, 1450, 240, 180), (120, 1480, 180, 120)):
        rock(s, rng, x, y, rx, ry, '#44568a', '#1d2748', lite='#7088c0')
    fan_coral(s, rng, 860, 1300, 200, '#ff4a6a')
    fan_coral(s, rng, 300, 1450, 150, '#ff8a5a')
    tube_sponges(s, rng, 560, 1460, '#ff9a3a', 3, 150)
    branch_coral(s, rng, 1010, 1480, 260, '#ffe08a', '#fff6d0', depth=4, w=12)
    anemone(s, rng, 680, 1500, 80, '#c07aff', '#f0d8ff')
    seaweed(s, rng, 440, 1500, 140, '#3a9a8a', 3)
    starfish(s, 200, 1620, 34, '#ff5a8a', 0.1)
    seabed_litter(s, rng, 1580, 2080, '#5a6a9a', '#3a9a8a', '#c8d8ff')
    bubble_column(s, rng, 760, 1440, 7, 12)
    s.end()
    vignette(s, '#020d2a', 0.5)
    emit('Scene', 'Background3', s)


def backdrop_abyss():
    """Chapter four: the abyss, lit only by living lights and the vents."""
    s = Svg(BW, BH)
    rng = random.Random(404)
    water(s, [(0, '#2a3d8a'), (0.2, '#1a2466'), (0.5, '#10164a'), (0.8, '#0a0c2c'), (1, '#05060f')])
    light_rays(s, rng, 3, '#8fa8ff', 0.1, 1100, x0=200, x1=900, lean=0.15)
    plankton(s, rng, 160, 0, 1700, '#7ff6ff', 2.8, 0.55)
    plankton(s, rng, 60, 0, 1700, '#ff7ae0', 2.4, 0.5)
    for (x, y, r, c) in ((180, 460, 22, '#ff7ae0'), (900, 300, 28, '#7ff6ff'), (760, 880, 18, '#b48aff')):
        jelly(s, x, y, r, c, 0.55)
    # Distant angler lights in the dark.
    for (x, y) in ((120, 820), (980, 640), (610, 1050)):
        s.glow(x, y, 40, '#fff27a', 0.4)
        s.circle(x, y, 4, '#fffbd0')
    s.begin('translate(0 -%d)' % BED_RAISE)
    ruins(s, 620, 1300, '#141a44', 0.9)
    ridge(s, rng, 1250, 220, '#0e1236', step=80, jag=1.0)
    vent(s, rng, 250, 1380, 160, '#3a2a30', '#6a5a8a')
    vent(s, rng, 930, 1420, 120, '#3a2a30', '#6a5a8a')
    ridge(s, rng, 1400, 100, '#0a0c26', step=50, jag=1.2)
    sand(s, rng, 1460, '#2a2440', '#08070f', '#3a3050')
    for (x, c, g) in ((120, '#3affd8', '#3affd8'), (420, '#ff5ae0', '#ff5ae0'), (700, '#7ff6ff', '#7ff6ff'),
                      (1000, '#b48aff', '#b48aff')):
        glow_plant(s, rng, x, 1520 + 30 * rng.random(), 180, dark(c, 0.4), g)
    for (x, y, r) in ((560, 1560, 60), (300, 1620, 44), (860, 1600, 52)):
        mushroom_coral(s, x, y, r, '#3a2a7a', '#7ff6ff')
    for _ in range(30):
        x, y = rng.uniform(0, BW), rng.uniform(1500, 1900)
        s.circle(x, y, rng.uniform(2, 4), rng.choice(['#7ff6ff', '#ff7ae0', '#b48aff']), op=0.7)
    bubble_column(s, rng, 250, 1200, 8, 12, op=0.4)
    s.end()
    vignette(s, '#000000', 0.55)
    emit('Scene', 'Background4', s)


def all_backdrops():
    backdrop_reef()
    backdrop_kelp()
    backdrop_deep()
    backdrop_abyss()


# ---------------------------------------------------------------- cannons (UI): 10 tiers x 10 levels

# Per tier: metal, its shadow, trim, gem, and the barrel family.
TIERS = [
    # name        metal      deep       trim       gem        barrels
    ('bronze',   '#d08a3e', '#6e3c12', '#f3c27a', '#46d0ff', 1),
    ('steel',    '#9fb2c6', '#3a4a5e', '#e6eef6', '#ff5a5a', 1),
    ('jade',     '#3fcf8e', '#14583a', '#c8ffe2', '#ffd34d', 1),
    ('sapphire', '#3f7dff', '#142e7a', '#b8d4ff', '#7ff9ff', 2),
    ('ruby',     '#ee3a52', '#6a0c1e', '#ffc0c8', '#ffe066', 2),
    ('amethyst', '#a65cff', '#3e1782', '#e6ccff', '#5fffd0', 2),
    ('gold',     '#ffc630', '#8a5600', '#fff2b0', '#ff4fa0', 3),
    ('obsidian', '#4a3f55', '#16111c', '#ff8a2a', '#ffb400', 1),
    ('crystal',  '#9ff0ff', '#2a86b8', '#ffffff', '#ffffff', 3),
    ('celestial', '#ffffff', '#6a4ab8', '#ffe27a', '#ff6fd8', 1),
]

CW, CH = 200, 260        # barrel picture; turns about its centre (CW / 2, CH / 2)
BASE = 220               # base picture


def metal_fill(s, x0, x1, col, deep, trim):
    return s.lin(x0, 0, x1, 0, [(0, deep), (0.18, col), (0.4, trim), (0.55, col), (1, deep)])


def rainbow_fill(s, x0, y0, x1, y1):
    return s.lin(x0, y0, x1, y1, [(0, '#ff6fd8'), (0.2, '#ffb14a'), (0.4, '#fff27a'), (0.6, '#6dff9a'), (0.8, '#5fd0ff'),
                                  (1, '#b48aff')])


def barrel(s, cx, y_muzzle, y_root, w, tier, level, fill, deep, trim, ol):
    """One barrel, muzzle up: tapered tube, reinforcing rings, a flared muzzle."""
    taper = w * 0.9
    s.poly([(cx - w / 2, y_root), (cx - taper / 2, y_muzzle + 10), (cx + taper / 2, y_muzzle + 10), (cx + w / 2, y_root)], fill, ol, 3.5)
    # Rings: one more every third level.
    rings = 1 + (level - 1) // 3
    for i in range(rings):
        y = y_root - (y_root - y_muzzle) * (0.25 + 0.5 * i / max(1, rings))
        ww = w - (w - taper) * (y_root - y) / (y_root - y_muzzle) + 8
        s.rect(cx - ww / 2, y - 5, ww, 10, s.lin(cx - ww / 2, 0, cx + ww / 2, 0, [(0, dark(trim, 0.45)), (0.4, trim), (1, dark(trim, 0.5))]),
               ol, 2.5, rx=4)
    mw = taper + 16 + (6 if level >= 5 else 0)
    s.rect(cx - mw / 2, y_muzzle, mw, 20, s.lin(cx - mw / 2, 0, cx + mw / 2, 0, [(0, deep), (0.35, trim), (1, deep)]), ol, 3, rx=6)
    s.ellipse(cx, y_muzzle + 4, taper / 2 - 3, 5, '#120c08', op=0.85)
    # Light along the tube.
    s.rect(cx - w * 0.28, y_muzzle + 22, w * 0.12, (y_root - y_muzzle) * 0.7, '#ffffff', op=0.35, rx=3)


def level_pips(s, cx, cy, r, level, gem, ol):
    """Ten sockets round the back of the turret; the first `level` of them hold gems."""
    for i in range(10):
        # From the lower left, round the back of the turret, to the lower right.
        a = math.radians(160 + 220 * i / 9.0)
        x, y = cx + r * math.cos(a), cy - r * math.sin(a)
        if i < level:
            s.circle(x, y, 6.2, s.rad(x - 2, y - 2, 7, [(0, light(gem, 0.7)), (0.6, gem), (1, dark(gem, 0.4))]), ol, 1.8)
        else:
            s.circle(x, y, 4.2, dark(ol, 0.1), op=0.55)


def draw_cannon(level):
    tier = (level - 1) // 10
    k = (level - 1) % 10 + 1
    name, col, deep, trim, gem, barrels = TIERS[tier]
    s = Svg(CW, CH)
    cx, cy = CW / 2, CH / 2
    ol = dark(deep, 0.55)
    # Barrels grow with tier and level; the muzzle stays inside the picture.
    length = 84 + tier * 2.5 + k * 2.2
    w = 42 + tier * 2.4 + k * 0.8
    y_muzzle = max(4, cy - 40 - length)
    if tier == 9:
        fill = rainbow_fill(s, cx - w, y_muzzle, cx + w, cy)
    else:
        fill = metal_fill(s, cx - w / 2, cx + w / 2, col, deep, trim)
    # Behind the barrels: wings or fins on the high tiers.
    if tier >= 6:
        for side in (-1, 1):
            wing = [(cx + side * 40, cy - 20), (cx + side * 92, cy - 70 - tier * 3), (cx + side * 96, cy - 40),
                    (cx + side * 86, cy + 6), (cx + side * 52, cy + 24)]
            wf = rainbow_fill(s, cx - 96, cy - 100, cx + 96, cy + 30) if tier == 9 else s.lin(cx, cy - 80, cx + side * 96, cy,
                                                                                                [(0, trim), (1, deep)])
            s.smooth(wing, wf, ol, 3, sharp=(1,), op=0.95)
            for q in (0.35, 0.6):
                a = (cx + side * (44 + 40 * q), cy - 20 - 40 * q)
                s.line(a[0], a[1], a[0] + side * 30, a[1] + 30, dark(deep, 0.2), 2.5, op=0.6)
    if tier == 7:
        s.glow(cx, cy - 40, 110, '#ff7a1a', 0.35)
    if tier == 9:
        s.glow(cx, cy - 30, 120, '#fff6c0', 0.45)
    # The barrels.
    if barrels == 1:
        barrel(s, cx, y_muzzle, cy, w, tier, k, fill, deep, trim, ol)
    elif barrels == 2:
        for dx in (-w * 0.42, w * 0.42):
            f2 = metal_fill(s, cx + dx - w * 0.34, cx + dx + w * 0.34, col, deep, trim)
            barrel(s, cx + dx, y_muzzle + 6, cy, w * 0.68, tier, k, f2, deep, trim, ol)
    else:
        for dx, dy in ((-w * 0.62, 18), (w * 0.62, 18), (0, 0)):
            f3 = metal_fill(s, cx + dx - w * 0.3, cx + dx + w * 0.3, col, deep, trim)
            barrel(s, cx + dx, y_muzzle + dy, cy, w * 0.6, tier, k, f3, deep, trim, ol)
    if tier == 7:
        # Lava seams glowing along the obsidian barrel.
        for i in range(3):
            y = y_muzzle + 30 + i * 22
            s.path('M%s %s l%s %s l%s %s' % (n(cx - 8), n(y), n(8), n(8), n(8), n(-8)), None, '#ffb02a', 3.5)
    if tier == 8:
        for dx in (-26, 26):
            s.poly([(cx + dx - 8, cy - 30), (cx + dx, cy - 84), (cx + dx + 8, cy - 30)], '#eaffff', '#2a86b8', 2, op=0.9)
    # The turret: a round body with a rear cap, riveted.
    R = 46 + tier * 1.4
    s.circle(cx, cy + 4, R + 6, '#000000', op=0.2)
    body = rainbow_fill(s, cx - R, cy - R, cx + R, cy + R) if tier == 9 else s.rad(cx - R * 0.35, cy - R * 0.4, R * 1.5,
                                                                                   [(0, trim), (0.35, col), (1, deep)])
    s.circle(cx, cy, R, body, ol, 4)
    s.circle(cx, cy, R - 11, None, dark(deep, 0.1), 3, op=0.5)
    for i in range(8):
        a = math.pi / 8 + i * math.pi / 4
        s.circle(cx + (R - 6) * math.cos(a), cy + (R - 6) * math.sin(a), 3.2, trim, ol, 1.2)
    # Breech block behind the barrel.
    s.rect(cx - 22, cy + R - 14, 44, 30, s.lin(cx - 22, 0, cx + 22, 0, [(0, deep), (0.4, trim), (1, deep)]), ol, 3, rx=8)
    level_pips(s, cx, cy, R + 14, k, gem, ol)
    # The tier gem in the middle (bigger on higher tiers).
    s.glow(cx, cy, 30 + tier * 2, gem, 0.35)
    gem_shape(s, cx, cy, 14 + tier * 0.8, gem)
    s.ellipse(cx - R * 0.4, cy - R * 0.45, R * 0.32, R * 0.16, '#ffffff', op=0.45, angle=-35)
    emit('UI', 'Cannon_%03d' % level, s)


def draw_cannon_base(tier):
    name, col, deep, trim, gem, barrels = TIERS[tier]
    s = Svg(BASE, BASE)
    c = BASE / 2
    ol = dark(deep, 0.55)
    s.circle(c, c + 8, 98, '#000000', op=0.25)
    # Star points / spikes round the rim from the fourth tier.
    if tier >= 3:
        k = 6 + tier
        s.smooth(star_pts(c, c, 106, 84, k), s.lin(0, 0, BASE, BASE, [(0, trim), (1, deep)]), ol, 3, tension=0.3)
    plate = rainbow_fill(s, 0, 0, BASE, BASE) if tier == 9 else s.lin(0, 0, BASE, BASE, [(0, light(col, 0.35)), (0.5, col), (1, deep)])
    s.circle(c, c, 92, plate, ol, 4)
    s.circle(c, c, 78, s.rad(c - 20, c - 24, 100, [(0, light(deep, 0.35)), (1, dark(deep, 0.35))]), ol, 3)
    # Bolts: more with each tier.
    bolts = 6 + tier
    for i in range(bolts):
        a = 2 * math.pi * i / bolts
        x, y = c + 85 * math.cos(a), c + 85 * math.sin(a)
        s.circle(x, y, 5, s.rad(x - 1.5, y - 1.5, 6, [(0, '#ffffff'), (0.5, trim), (1, deep)]), ol, 1.5)
    # Inner ring of the mount with tier marks.
    s.circle(c, c, 60, None, trim, 3, op=0.6)
    for i in range(tier + 1):
        a = -math.pi / 2 + 2 * math.pi * i / (tier + 1)
        s.circle(c + 68 * math.cos(a), c + 68 * math.sin(a), 4.5, gem, ol, 1.2)
    s.ellipse(c - 40, c - 50, 40, 16, '#ffffff', op=0.25, angle=-35)
    emit('UI', 'CannonBase_%02d' % (tier + 1), s)


def all_cannons():
    for level in range(1, 101):
        draw_cannon(level)
    for tier in range(10):
        draw_cannon_base(tier)


# ---------------------------------------------------------------- shots (CannonBalls), one per tier

def draw_bullet(tier):
    name, col, deep, trim, gem, barrels = TIERS[tier]
    size = 44 + tier * 2
    s = Svg(size, size)
    c = size / 2
    r = size * 0.34
    glow_col = {0: '#ffd08a', 1: '#dff2ff', 2: '#8affc8', 3: '#7fc8ff', 4: '#ff7a3a', 5: '#d08aff', 6: '#fff27a',
                7: '#ff8a2a', 8: '#cfffff', 9: '#ffd8f6'}[tier]
    s.glow(c, c, size / 2, glow_col, 0.55 if tier >= 2 else 0.3)
    # A short motion streak behind the ball (balls fly up).
    s.poly([(c - r * 0.8, c), (c + r * 0.8, c), (c + r * 0.2, size - 1), (c - r * 0.2, size - 1)],
           s.lin(0, c, 0, size, [(0, glow_col, 0.6), (1, glow_col, 0)]))
    if tier == 4:
        # Fireball: flame tongues round a hot core.
        s.smooth(star_pts(c, c, r * 1.25, r * 0.85, 7), s.rad(c, c, r * 1.3, [(0, '#fff6a0'), (0.5, '#ffa020'), (1, '#e0301a')]),
                 '#8a1a08', 1.5, tension=0.7)
    elif tier == 6:
        s.smooth(star_pts(c, c, r * 1.3, r * 0.6, 5), s.rad(c - 2, c - 3, r * 1.3, [(0, '#ffffff'), (0.4, '#fff27a'), (1, '#e0a000')]),
                 '#8a5600', 1.8, tension=0.4)
    elif tier == 8:
        s.poly([(c, c - r * 1.3), (c + r * 0.8, c), (c, c + r * 1.2), (c - r * 0.8, c)],
               s.lin(c - r, c - r, c + r, c + r, [(0, '#ffffff'), (0.5, '#9ff0ff'), (1, '#2a86b8')]), '#1a5a88', 1.8)
        s.line(c, c - r * 1.2, c, c + r * 1.1, '#ffffff', 1.5, op=0.7)
    elif tier == 9:
        s.circle(c, c, r, rainbow_fill(s, c - r, c - r, c + r, c + r), '#6a4ab8', 1.8)
        s.smooth(star_pts(c, c, r * 0.75, r * 0.32, 4), '#ffffff', op=0.9, tension=0.3)
    else:
        body = s.rad(c - r * 0.35, c - r * 0.4, r * 1.4, [(0, '#ffffff'), (0.3, trim), (0.7, col), (1, deep)])
        s.circle(c, c, r, body, dark(deep, 0.4), 1.8)
        if tier == 7:
            for a in (0.3, 2.2, 4.1):
                s.path('M%s %s l%s %s l%s %s' % (n(c + r * 0.6 * math.cos(a)), n(c + r * 0.6 * math.sin(a)), n(-r * 0.4 * math.cos(a)),
                                                 n(-r * 0.4 * math.sin(a)), n(r * 0.3 * math.sin(a)), n(-r * 0.3 * math.cos(a))),
                       None, '#ffb02a', 2)
        if tier >= 2 and tier != 7:
            s.circle(c, c, r * 0.45, gem, op=0.5)
    s.circle(c - r * 0.35, c - r * 0.4, r * 0.22, '#ffffff', op=0.85)
    emit('CannonBalls', 'Bullet_%02d' % (tier + 1), s)


def all_bullets():
    for tier in range(10):
        draw_bullet(tier)


# ---------------------------------------------------------------- sea effects (Scene)

def draw_net(name, size, rope, knot, float_col, rings):
    """A round fishing net seen from above: radial and ring ropes, knots, floats round the rim."""
    s = Svg(size, size)
    c = size / 2
    R = size * 0.44
    s.circle(c, c, R, s.rad(c, c, R, [(0, '#ffffff', 0.18), (0.8, '#ffffff', 0.08), (1, '#ffffff', 0.25)]))
    spokes = 16
    for i in range(spokes):
        a = 2 * math.pi * i / spokes
        s.line(c, c, c + R * math.cos(a), c + R * math.sin(a), dark(rope, 0.45), 5.5)
        s.line(c, c, c + R * math.cos(a), c + R * math.sin(a), rope, 3)
    for k in range(1, rings + 1):
        rr = R * k / rings
        pts = []
        for i in range(spokes):
            a = 2 * math.pi * i / spokes
            sag = 0.93 if k < rings else 1.0
            pts.append((c + rr * math.cos(a), c + rr * math.sin(a)))
            a2 = a + math.pi / spokes
            pts.append((c + rr * sag * math.cos(a2), c + rr * sag * math.sin(a2)))
        s.smooth(pts, None, dark(rope, 0.45), 5.5 if k == rings else 4.5)
        s.smooth(pts, None, rope, 3.2 if k == rings else 2.4)
        for i in range(spokes):
            a = 2 * math.pi * i / spokes
            s.circle(c + rr * math.cos(a), c + rr * math.sin(a), 3.2, knot)
    for i in range(12):
        a = 2 * math.pi * (i + 0.5) / 12
        x, y = c + R * math.cos(a), c + R * math.sin(a)
        s.circle(x, y, size * 0.032, s.rad(x - 2, y - 2, size * 0.04, [(0, light(float_col, 0.6)), (1, float_col)]),
                 dark(float_col, 0.5), 2)
    s.circle(c, c, size * 0.05, knot, dark(knot, 0.5), 2)
    emit('Scene', name, s)


def draw_shock_net():
    """The electric net: a glowing dome crossed by crackling arcs."""
    size = 420
    s = Svg(size, size)
    c = size / 2
    R = size * 0.43
    rng = random.Random(13)
    s.circle(c, c, R * 1.14, s.rad(c, c, R * 1.14, [(0, '#1a6aff', 0.3), (0.6, '#2a8aff', 0.3), (0.86, '#5fd8ff', 0.7),
                                                   (1, '#5fd8ff', 0)]))
    s.circle(c, c, R * 0.7, s.rad(c, c, R * 0.7, [(0, '#ffffff', 0.5), (1, '#9ff0ff', 0)]))
    s.circle(c, c, R * 0.98, None, '#bff6ff', 5, op=0.8)

    def bolt(x0, y0, x1, y1, jag, width):
        pts = [(x0, y0)]
        k = 7
        for i in range(1, k):
            t = i / k
            nx, ny = -(y1 - y0), (x1 - x0)
            L = math.hypot(nx, ny) or 1
            off = jag * (rng.random() - 0.5)
            pts.append((x0 + (x1 - x0) * t + nx / L * off, y0 + (y1 - y0) * t + ny / L * off))
        pts.append((x1, y1))
        d = path_poly(pts, close=False)
        s.path(d, None, '#1a8aff', width * 4.5, op=0.45, cap='round')
        s.path(d, None, '#7fe8ff', width * 2.2)
        s.path(d, None, '#ffffff', width * 0.6)

    nodes = []
    for k in (0.45, 0.85):
        for i in range(8):
            a = 2 * math.pi * (i + (0.5 if k < 0.6 else 0)) / 8
            nodes.append((c + R * k * math.cos(a), c + R * k * math.sin(a)))
    for i in range(8):
        bolt(c, c, *nodes[i], 16, 2.4)
        bolt(*nodes[i], *nodes[8 + i], 18, 2.2)
        bolt(*nodes[i], *nodes[8 + (i + 1) % 8], 18, 2.2)
        bolt(*nodes[8 + i], *nodes[8 + (i + 1) % 8], 20, 2.6)
    for x, y in nodes + [(c, c)]:
        s.glow(x, y, 18, '#bff6ff', 0.8)
        s.circle(x, y, 4, '#ffffff')
    emit('Scene', 'ShockNet', s)


def draw_shock_spark():
    s = Svg(64, 64)
    s.glow(32, 32, 32, '#7fe8ff', 0.7)
    s.poly([(36, 4), (22, 34), (32, 34), (26, 60), (44, 26), (33, 26)], '#ffffff', '#5fd8ff', 2.5)
    emit('Scene', 'ShockSpark', s)


def draw_laser():
    """A beam slice, uniform along its length (the game stretches it), bright core."""
    w, h = 64, 40
    s = Svg(w, h)
    s.rect(0, 0, w, h, s.lin(0, 0, w, 0, [(0, '#ff2ad4', 0), (0.18, '#ff2ad4', 0.35), (0.34, '#ff6ae6', 0.85), (0.44, '#ffe0fb'),
                                          (0.5, '#ffffff'), (0.56, '#ffe0fb'), (0.66, '#ff6ae6', 0.85), (0.82, '#ff2ad4', 0.35),
                                          (1, '#ff2ad4', 0)]))
    emit('Scene', 'Laser', s)
    f = Svg(160, 160)
    f.glow(80, 80, 80, '#ff6ae6', 0.8, core=0.1)
    f.smooth(star_pts(80, 80, 70, 12, 4), '#ffffff', op=0.9, tension=0.3)
    f.smooth(star_pts(80, 80, 40, 8, 4, -math.pi / 4), '#ffd0f6', op=0.8, tension=0.3)
    f.circle(80, 80, 16, '#ffffff')
    emit('Scene', 'LaserFlare', f)


def draw_radiation():
    """The weakening cloud: a bubbling poison-green haze."""
    size = 440
    s = Svg(size, size)
    c = size / 2
    rng = random.Random(21)
    s.circle(c, c, c, s.rad(c, c, c, [(0, '#8aff3a', 0.75), (0.65, '#4ad62a', 0.55), (0.85, '#3ab81a', 0.3), (1, '#2a9a1a', 0)]))
    for _ in range(16):
        a, r = rng.uniform(0, 2 * math.pi), rng.uniform(0, c * 0.55)
        x, y, rr = c + r * math.cos(a), c + r * math.sin(a), rng.uniform(45, 80)
        s.circle(x, y, rr, s.rad(x - rr * 0.3, y - rr * 0.3, rr, [(0, '#d8ff8a', 0.6), (0.7, '#6ae02a', 0.35), (1, '#2a9a1a', 0)]))
    for _ in range(22):
        a, r = rng.uniform(0, 2 * math.pi), rng.uniform(0, c * 0.7)
        x, y, rr = c + r * math.cos(a), c + r * math.sin(a), rng.uniform(5, 14)
        s.circle(x, y, rr, '#d8ff9a', '#3aa01a', 2, op=0.75)
        s.circle(x - rr * 0.3, y - rr * 0.3, rr * 0.3, '#ffffff', op=0.8)
    # A skull mark, faint, in the middle: this cloud hurts.
    s.begin(op=0.5)
    s.path('M%s %s a40 38 0 1 1 80 0 q0 22 -14 30 l0 14 l-52 0 l0 -14 q-14 -8 -14 -30 Z' % (n(c - 40), n(c - 6)), '#1a5a0a')
    s.circle(c - 17, c - 4, 11, '#b8ff6a')
    s.circle(c + 17, c - 4, 11, '#b8ff6a')
    s.end()
    emit('Scene', 'Radiation', s)
    p = Svg(96, 96)
    p.circle(48, 48, 48, p.rad(40, 40, 52, [(0, '#d8ff9a', 0.8), (0.6, '#6ae02a', 0.45), (1, '#2a9a1a', 0)]))
    emit('Scene', 'RadiationPuff', p)


def draw_treasure():
    """A treasure chest drifting on the current, lid ajar with gold and gems showing."""
    w, h = 220, 200
    s = Svg(w, h)
    s.glow(110, 100, 100, '#fff27a', 0.45)
    wood = s.lin(0, 80, 0, 190, [(0, '#b8692a'), (1, '#6a3410')])
    ol = '#3a1a06'
    s.rect(30, 92, 160, 90, wood, ol, 5, rx=10)
    for x in (70, 110, 150):
        s.line(x, 96, x, 178, '#5a2a0a', 3, op=0.6)
    # Gold and gems spilling from under the lid.
    for (x, y, r) in ((60, 86, 15), (84, 80, 16), (110, 76, 17), (136, 80, 16), (160, 86, 15), (96, 70, 13), (124, 68, 13)):
        coin_shape(s, x, y, r, mark=False)
    gem_shape(s, 110, 60, 15, '#ff3d7a')
    gem_shape(s, 78, 66, 11, '#3fd8ff')
    gem_shape(s, 146, 68, 11, '#7aff5a')
    # The lid, tipped back.
    s.path('M26 92 Q110 20 194 92 L184 60 Q110 0 36 60 Z', s.lin(0, 20, 0, 92, [(0, '#d88a3a'), (1, '#8a4418')]), ol, 5)
    metal = s.lin(0, 0, w, 0, [(0, '#b87a00'), (0.5, '#ffe27a'), (1, '#b87a00')])
    for x in (48, 172):
        s.rect(x - 9, 90, 18, 94, metal, ol, 3, rx=3)
    s.rect(26, 88, 168, 16, metal, ol, 3.5, rx=5)
    s.rect(92, 112, 36, 40, metal, ol, 3.5, rx=6)
    s.circle(110, 128, 6, '#3a1a06')
    s.rect(107, 130, 6, 12, '#3a1a06')
    for (x, y, r) in ((42, 30, 10), (186, 40, 8), (196, 130, 7), (18, 140, 6)):
        s.smooth(star_pts(x, y, r, r * 0.25, 4), '#ffffff', tension=0.3)
    emit('Scene', 'Treasure', s)


def draw_particles():
    s = Svg(64, 64)
    coin_shape(s, 32, 30, 26)
    emit('Scene', 'Coin', s)
    s = Svg(64, 64)
    s.glow(32, 32, 32, '#9ff6ff', 0.5)
    gem_shape(s, 32, 34, 24, '#2ad6ff')
    emit('Scene', 'Diamond', s)
    s = Svg(48, 48)
    s.circle(24, 24, 21, s.rad(24, 24, 21, [(0, '#ffffff', 0.05), (0.75, '#dff8ff', 0.2), (1, '#ffffff', 0.7)]), '#ffffff', 2.2,
             op=0.95)
    s.ellipse(16, 15, 6, 4, '#ffffff', op=0.9, angle=-40)
    s.circle(31, 32, 2.5, '#ffffff', op=0.6)
    emit('Scene', 'Bubble', s)
    s = Svg(160, 160)
    for r, w_, op in ((70, 5, 0.8), (54, 3.5, 0.55), (38, 2.5, 0.35)):
        s.circle(80, 80, r, None, '#e8fbff', w_, op=op)
    emit('Scene', 'Ripple', s)
    s = Svg(64, 64)
    s.glow(32, 32, 32, '#fff6c0', 0.6)
    s.smooth(star_pts(32, 32, 30, 5, 4), '#ffffff', tension=0.3)
    emit('Scene', 'Sparkle', s)
    # A drop splash: the net's hit ring.
    s = Svg(180, 180)
    s.circle(90, 90, 84, s.rad(90, 90, 84, [(0, '#ffffff', 0), (0.7, '#bff2ff', 0.25), (0.92, '#ffffff', 0.8), (1, '#ffffff', 0)]))
    for i in range(10):
        a = 2 * math.pi * i / 10
        x, y = 90 + 70 * math.cos(a), 90 + 70 * math.sin(a)
        s.ellipse(x, y, 8, 5, '#e8fbff', op=0.85, angle=math.degrees(a))
    emit('Scene', 'WaterDrop', s)
    # The aim cross under the player's finger.
    s = Svg(170, 170)
    c = 85
    s.circle(c, c, 62, None, '#5a0010', 12, op=0.5)
    s.circle(c, c, 62, None, '#ff3d4a', 7)
    s.circle(c, c, 62, None, '#ffd0d4', 2)
    s.circle(c, c, 26, None, '#ff3d4a', 5)
    for a in range(4):
        ang = a * math.pi / 2
        x0, y0 = c + 34 * math.cos(ang), c + 34 * math.sin(ang)
        x1, y1 = c + 82 * math.cos(ang), c + 82 * math.sin(ang)
        s.line(x0, y0, x1, y1, '#5a0010', 12, op=0.5)
        s.line(x0, y0, x1, y1, '#ffffff', 6)
    s.circle(c, c, 6, '#ffffff', '#ff3d4a', 3)
    emit('Scene', 'FireCross', s)
    # The flash at a muzzle when a cannon fires.
    s = Svg(120, 120)
    s.glow(60, 60, 60, '#fff27a', 0.8, core=0.1)
    s.smooth(star_pts(60, 60, 54, 20, 7), '#ffffff', op=0.85, tension=0.4)
    emit('Scene', 'MuzzleFlash', s)


def all_sea_effects():
    draw_net('S_Net1', 240, '#f4f0e0', '#c8b890', '#ff5a3a', 3)
    draw_net('S_Net2', 270, '#e8fbff', '#7fd8ff', '#3a8aff', 4)
    draw_net('S_Net3', 300, '#ffe27a', '#ffb000', '#ff3d7a', 5)
    draw_shock_net()
    draw_shock_spark()
    draw_laser()
    draw_radiation()
    draw_treasure()
    draw_particles()


# ---------------------------------------------------------------- UI: tips, bars, upgrade icons

def draw_tips():
    # The critical-hit burst behind "-{0}".
    s = Svg(300, 150)
    s.smooth(star_pts(150, 75, 148, 100, 14), s.rad(150, 75, 150, [(0, '#fff27a'), (0.5, '#ff9a1a'), (1, '#e0201a')], sy=0.5),
             '#7a0a00', 4, tension=0.2)
    s.ellipse(150, 75, 110, 48, s.rad(150, 75, 110, [(0, '#ff4a1a'), (1, '#b8100a')], sy=0.45), '#7a0a00', 3)
    s.ellipse(130, 52, 60, 14, '#ffffff', op=0.3)
    emit('UI', 'Tip_CriticalFrame', s)
    # The combo banner behind the streak count.
    s = Svg(420, 150)
    for side in (-1, 1):
        x = 210 + side * 170
        s.poly([(x, 60), (x + side * 40, 56), (x + side * 24, 90), (x + side * 40, 124), (x, 120)], '#8a2ab8', '#2a0a44', 3)
    s.path('M40 50 Q210 20 380 50 L380 116 Q210 86 40 116 Z', s.lin(0, 30, 0, 116, [(0, '#ff7ae0'), (0.5, '#c03ae0'), (1, '#7a1ab0')]),
           '#2a0a44', 4)
    s.path('M52 58 Q210 30 368 58', None, '#ffd0f8', 3, op=0.7)
    for x in (60, 360):
        s.smooth(star_pts(x, 40, 22, 9, 5), '#fff27a', '#8a5600', 2.5, tension=0.3)
    emit('UI', 'Tip_ComboBanner', s)
    # The boss reward ribbon.
    s = Svg(460, 160)
    s.glow(230, 80, 150, '#fff27a', 0.4)
    s.path('M30 50 Q230 16 430 50 L430 120 Q230 88 30 120 Z', s.lin(0, 30, 0, 120, [(0, '#fff27a'), (0.5, '#ffb000'), (1, '#c06a00')]),
           '#5a3000', 4)
    coin_shape(s, 50, 84, 36)
    coin_shape(s, 410, 84, 36)
    emit('UI', 'Tip_BossReward', s)
    s = Svg(72, 72)
    coin_shape(s, 36, 34, 30)
    emit('UI', 'Tip_Coin', s)
    s = Svg(72, 72)
    gem_shape(s, 36, 38, 28, '#2ad6ff')
    emit('UI', 'Tip_Diamond', s)


def draw_bar(name, w, h, frame):
    s = Svg(w, h)
    r = h / 2
    if frame:
        s.rect(1, 1, w - 2, h - 2, s.lin(0, 0, 0, h, [(0, '#4a4a5a'), (1, '#14141c')]), '#08080c', 2, rx=r - 1)
        s.rect(4, 4, w - 8, h - 8, '#1a0a0e', rx=max(1, r - 4))
    else:
        s.rect(0, 0, w, h, s.lin(0, 0, 0, h, [(0, '#9aff6a'), (0.45, '#3fd62a'), (1, '#1a8a10')]), rx=r)
        s.rect(r * 0.6, h * 0.16, w - r * 1.2, h * 0.22, '#ffffff', op=0.5, rx=h * 0.11)
    emit('UI', name, s)


def draw_boss_bar(name, w, h, frame):
    s = Svg(w, h)
    r = h / 2
    if frame:
        s.rect(1, 1, w - 2, h - 2, s.lin(0, 0, 0, h, [(0, '#ffe27a'), (0.5, '#b87a00'), (1, '#6a3a00')]), '#2a1400', 2.5, rx=r - 1)
        s.rect(5, 5, w - 10, h - 10, '#1a0608', rx=max(1, r - 5))
        for x in (r, w - r):
            s.circle(x, r, r * 0.55, '#ff3d4a', '#5a0010', 2)
    else:
        s.rect(0, 0, w, h, s.lin(0, 0, 0, h, [(0, '#ff8a7a'), (0.45, '#e8201a'), (1, '#8a0a0a')]), rx=r)
        s.rect(r * 0.6, h * 0.16, w - r * 1.2, h * 0.22, '#ffffff', op=0.45, rx=h * 0.11)
    emit('UI', name, s)


def icon_base(s, col):
    """The round tile every upgrade icon sits on."""
    s.circle(80, 84, 74, '#000000', op=0.25)
    s.circle(80, 80, 74, s.rad(60, 50, 110, [(0, light(col, 0.45)), (0.6, col), (1, dark(col, 0.4))]), dark(col, 0.6), 4)
    s.circle(80, 80, 64, None, light(col, 0.5), 3, op=0.5)
    s.ellipse(58, 44, 34, 14, '#ffffff', op=0.3, angle=-25)


def arrow_up(s, x, y, size, col, ol):
    s.poly([(x, y - size), (x + size * 0.75, y), (x + size * 0.3, y), (x + size * 0.3, y + size * 0.8), (x - size * 0.3, y + size * 0.8),
            (x - size * 0.3, y), (x - size * 0.75, y)], col, ol, 3)


def arrow_down(s, x, y, size, col, ol):
    s.poly([(x, y + size), (x + size * 0.75, y), (x + size * 0.3, y), (x + size * 0.3, y - size * 0.8), (x - size * 0.3, y - size * 0.8),
            (x - size * 0.3, y), (x - size * 0.75, y)], col, ol, 3)


def mini_fish(s, x, y, L, col, ol, ang=0.0):
    """A side-view fish for icons, nose to the right."""
    s.begin('rotate(%s %s %s)' % (n(ang), n(x), n(y)))
    s.poly([(x - L * 0.45, y), (x - L * 0.75, y - L * 0.28), (x - L * 0.72, y + L * 0.28)], dark(col, 0.1), ol, 3)
    s.ellipse(x, y, L * 0.5, L * 0.3, s.lin(0, y - L * 0.3, 0, y + L * 0.3, [(0, light(col, 0.35)), (1, dark(col, 0.25))]), ol, 3)
    s.circle(x + L * 0.25, y - L * 0.06, L * 0.09, '#ffffff', ol, 1.5)
    s.circle(x + L * 0.27, y - L * 0.06, L * 0.045, '#111111')
    s.end()


def small_net(s, cx, cy, r, col):
    for i in range(8):
        a = 2 * math.pi * i / 8
        s.line(cx, cy, cx + r * math.cos(a), cy + r * math.sin(a), col, 3)
    for k in (0.5, 1.0):
        s.circle(cx, cy, r * k, None, col, 3)


def draw_icons():
    def icon(name, col, draw):
        s = Svg(160, 160)
        icon_base(s, col)
        draw(s)
        emit('UI', 'Icon_' + name, s)

    ol = '#1a1020'

    def hurt(s):
        s.smooth(star_pts(80, 80, 52, 30, 9), s.rad(80, 80, 52, [(0, '#fff27a'), (1, '#ff5a1a')]), '#7a1a00', 3, tension=0.3)
        s.circle(80, 80, 24, s.rad(72, 72, 28, [(0, '#8a8a9a'), (1, '#1a1a24')]), ol, 3)
        s.circle(72, 72, 6, '#ffffff', op=0.7)

    def earning(size_, count):
        def d(s):
            mini_fish(s, 74, 70, size_, '#ff8a2a' if count == 1 else '#2ad6a6' if count == 2 else '#5f809f', ol)
            for i in range(count):
                coin_shape(s, 100 + i * 4, 116 - i * 12, 18, mark=False)
            arrow_up(s, 44, 104, 20, '#7aff5a', '#0a4a00')
        return d

    def net_prob(s):
        small_net(s, 70, 76, 40, '#f4f0e0')
        s.circle(112, 108, 22, '#ffffff', ol, 3)
        s.circle(104, 100, 5, ol)
        s.circle(120, 116, 5, ol)
        s.line(118, 96, 106, 120, ol, 4)

    def net_range(s):
        small_net(s, 80, 80, 30, '#f4f0e0')
        for a in range(4):
            ang = math.pi / 4 + a * math.pi / 2
            x, y = 80 + 50 * math.cos(ang), 80 + 50 * math.sin(ang)
            s.begin('rotate(%s %s %s)' % (n(math.degrees(ang) + 90), n(x), n(y)))
            arrow_up(s, x, y, 14, '#fff27a', '#6a4a00')
            s.end()

    def lower_cost(s):
        s.poly([(40, 60), (92, 36), (128, 72), (76, 124)], s.lin(40, 40, 128, 124, [(0, '#ffe27a'), (1, '#e09a00')]), '#6a4a00', 4)
        s.circle(70, 62, 7, '#ffffff', '#6a4a00', 2.5)
        arrow_down(s, 104, 104, 22, '#ff5a5a', '#5a0010')

    def higher_price(s):
        coin_shape(s, 70, 86, 34)
        arrow_up(s, 112, 74, 22, '#7aff5a', '#0a4a00')

    def fire_velocity(s):
        for i, y in enumerate((58, 80, 102)):
            s.line(30 + i * 6, y, 74, y, '#ffffff', 6, op=0.85)
        s.circle(100, 80, 26, s.rad(92, 72, 30, [(0, '#ffffff'), (0.4, '#9fb2c6'), (1, '#2a3a4e')]), ol, 3)

    def critical(s):
        s.circle(80, 80, 40, None, '#ffffff', 6)
        s.circle(80, 80, 40, None, '#ff3d4a', 3)
        for a in range(4):
            ang = a * math.pi / 2
            s.line(80 + 22 * math.cos(ang), 80 + 22 * math.sin(ang), 80 + 56 * math.cos(ang), 80 + 56 * math.sin(ang), '#ffffff', 6)
        s.smooth(star_pts(80, 80, 20, 8, 5), '#fff27a', '#8a5600', 2, tension=0.3)

    def bounds(s):
        pts = [(34, 50), (62, 110), (92, 56), (124, 104)]
        s.path(path_poly(pts, close=False), None, '#ffffff', 7, op=0.9)
        s.path(path_poly(pts, close=False), None, '#3fb8ff', 3)
        for x, y in pts[1:3]:
            s.circle(x, y, 6, '#fff27a', ol, 2)
        s.circle(124, 104, 16, s.rad(118, 98, 18, [(0, '#ffffff'), (0.4, '#9fb2c6'), (1, '#2a3a4e')]), ol, 3)

    def electrified(s):
        small_net(s, 80, 80, 44, '#7fe8ff')
        s.poly([(90, 28), (56, 88), (78, 88), (66, 134), (106, 70), (84, 70)], '#fff27a', '#6a4a00', 3.5)

    def laser(s):
        s.poly([(66, 128), (94, 128), (110, 30), (50, 30)], s.lin(50, 0, 110, 0, [(0, '#ff2ad4', 0), (0.3, '#ff6ae6'), (0.5, '#ffffff'),
                                                                                  (0.7, '#ff6ae6'), (1, '#ff2ad4', 0)]))
        s.rect(58, 112, 44, 30, s.lin(58, 0, 102, 0, [(0, '#3a4a5e'), (0.5, '#e6eef6'), (1, '#3a4a5e')]), ol, 3, rx=6)
        s.glow(80, 40, 26, '#ffffff', 0.9)

    def pollute(s):
        for (x, y, r) in ((60, 86, 26), (92, 76, 30), (76, 60, 24), (104, 100, 20), (56, 108, 18)):
            s.circle(x, y, r, s.rad(x - 6, y - 6, r, [(0, '#d8ff9a'), (1, '#3aa01a')]), '#1a5a0a', 3)
        s.path('M62 80 a18 17 0 1 1 36 0 q0 10 -6 14 l0 6 l-24 0 l0 -6 q-6 -4 -6 -14 Z', '#1a4a0a')
        s.circle(72, 80, 5, '#d8ff9a')
        s.circle(88, 80, 5, '#d8ff9a')

    icon('Hurt', '#e8384f', hurt)
    icon('SmallFishEarning', '#3f7dff', earning(56, 1))
    icon('MidFishEarning', '#2ab38a', earning(64, 2))
    icon('BossFishEarning', '#a65cff', earning(72, 3))
    icon('NetProbability', '#2aa0d6', net_prob)
    icon('NetRange', '#1f8acb', net_range)
    icon('LowerCost', '#3fae5a', lower_cost)
    icon('HigherPrice', '#e0a000', higher_price)
    icon('FireVelocity', '#ff7a1a', fire_velocity)
    icon('CriticalProbability', '#c0203a', critical)
    icon('Bounds', '#5a5ad8', bounds)
    icon('Electrified', '#1a5ab8', electrified)
    icon('Laser', '#8a1aa8', laser)
    icon('PolluteWeak', '#3a8a2a', pollute)


def all_ui():
    draw_tips()
    draw_bar('HpBar_Frame', 120, 20, True)
    draw_bar('HpBar_Fill', 112, 12, False)
    draw_boss_bar('HpBar_BossFrame', 320, 36, True)
    draw_boss_bar('HpBar_BossFill', 306, 22, False)
    draw_icons()


# ---------------------------------------------------------------- output

def main(argv):
    all_fish()
    all_backdrops()
    all_cannons()
    all_bullets()
    all_sea_effects()
    all_ui()
    if '--list' in argv:
        groups = {}
        for key in sorted(PICTURES):
            kind, name = key.split('/')
            groups.setdefault(kind, []).append(name)
        for kind in sorted(groups):
            print('%s (%d): %s' % (kind, len(groups[kind]), ' '.join(groups[kind])))
        return 0
    written = 0
    wanted = set()
    for key, svg in sorted(PICTURES.items()):
        kind, name = key.split('/')
        d = os.path.join(ART, kind)
        os.makedirs(d, exist_ok=True)
        p = os.path.join(d, name + '.svg')
        wanted.add(os.path.normpath(p))
        text = svg.text()
        old = None
        if os.path.exists(p):
            with open(p, encoding='utf-8') as f:
                old = f.read()
        # Unchanged files keep their time stamp, so the build redraws only what changed.
        if old != text:
            with open(p, 'w', encoding='utf-8', newline='\n') as f:
                f.write(text)
            written += 1
    removed = 0
    for kind in os.listdir(ART) if os.path.isdir(ART) else []:
        d = os.path.join(ART, kind)
        if not os.path.isdir(d):
            continue
        for fn in os.listdir(d):
            p = os.path.normpath(os.path.join(d, fn))
            if fn.endswith('.svg') and p not in wanted:
                os.remove(p)
                removed += 1
    print('gen_art: %d pictures, %d written, %d removed (%s)' % (len(PICTURES), written, removed, ART))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
