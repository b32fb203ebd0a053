"""Shared helpers: number and colour text, path building, the SVG document, the picture list."""

import math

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
        # The stamp keeps the name of the generator's first, single-file home so the committed
        # pictures stay byte for byte what they were; changing it rewrites every picture.
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '<!-- generated by tools/gen_art.py; edit the generator, not this file -->\n'
                '<defs>\n%s\n</defs>\n%s\n</svg>\n') % (self.w, self.h, self.w, self.h, '\n'.join(self.defs),
                                                       '\n'.join(self.body))


# ---------------------------------------------------------------- the picture list

PICTURES = {}  # "<Kind>/<Name>" -> an Svg, or the finished text of a hand-laid picture


def emit(kind, name, picture):
    key = kind + '/' + name
    if key in PICTURES:
        raise SystemExit('art: %s drawn twice' % key)
    PICTURES[key] = picture


def picture_text(picture):
    return picture if isinstance(picture, str) else picture.text()
