"""Pieces drawn in several families: eyes, coins, gems."""

from .common import dark, light, n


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
