"""The new-cannon announcement and the early slot unlock offer (UI): the "new cannon!" ribbon, the
light rays that turn behind the new cannon, the arrows from the two merged cannons to it, the
offer's panel and its big padlock."""

import math

from .common import emit
from .flat import head, lg, rg
from .panels import framed


def svg(name, w, h, body, defs=''):
    emit('UI', name, head(w, h) + '<defs>\n' + (defs + '\n' if defs else '') + '</defs>\n' + body + '\n</svg>\n')


def f(v):
    """Coordinates with one decimal at most, so the text stays short and the same every run."""
    s = '%.1f' % v
    return s[:-2] if s.endswith('.0') else s


def ribbon():
    # A red banner bowed upwards, its two tails folded behind it; the title text sits on the band.
    w, h = 800, 200
    tails = ''
    for side in (-1, 1):
        x0 = 400 + side * 330
        x1 = 400 + side * 398
        tails += (f'<path d="M{x0} 78 L{x1} 86 L{400 + side * 362} 124 L{x1} 162 L{x0} 154 Z" fill="#a3161c" '
                  'stroke="#5c0a0e" stroke-width="5" stroke-linejoin="round"/>'
                  f'<path d="M{x0} 154 L{400 + side * 300} 132 L{x0} 120 Z" fill="#5c0a0e"/>')
    band = ('<path d="M70 66 Q400 6 730 66 L730 146 Q400 86 70 146 Z" fill="url(#g)" stroke="#5c0a0e" '
            'stroke-width="6" stroke-linejoin="round"/>'
            '<path d="M92 78 Q400 22 708 78" fill="none" stroke="#ffd0c8" stroke-opacity="0.7" stroke-width="5"/>'
            '<path d="M92 134 Q400 78 708 134" fill="none" stroke="#ffcf4a" stroke-opacity="0.8" stroke-width="4"/>')
    stars = ''
    for cx, cy, r in ((120, 40, 22), (680, 40, 22)):
        pts = []
        for i in range(10):
            rr = r if i % 2 == 0 else r * 0.45
            a = -math.pi / 2 + math.pi * i / 5
            pts.append(f'{f(cx + rr * math.cos(a))} {f(cy + rr * math.sin(a))}')
        stars += f'<path d="M{" L".join(pts)} Z" fill="#fff27a" stroke="#8a5600" stroke-width="3" stroke-linejoin="round"/>'
    svg('Unlock_Ribbon', w, h, tails + band + stars, lg('g', 20, 146, [(0, '#ff6a5a'), (55, '#e0262e'), (100, '#a8141c')]))


def rays():
    # Twelve soft wedges of light round the middle, fading out towards the edge; the form turns it.
    size, c, r = 800, 400, 400
    wedges = ''
    for i in range(12):
        a0 = 2 * math.pi * i / 12
        a1 = a0 + 2 * math.pi / 12 * 0.5
        p0 = (c + r * math.cos(a0), c + r * math.sin(a0))
        p1 = (c + r * math.cos(a1), c + r * math.sin(a1))
        wedges += f'<path d="M{c} {c} L{f(p0[0])} {f(p0[1])} L{f(p1[0])} {f(p1[1])} Z" fill="url(#g)"/>'
    halo = f'<circle cx="{c}" cy="{c}" r="220" fill="url(#h)"/>'
    svg('Unlock_Rays', size, size, wedges + halo,
        rg('g', c, c, r, [(0, '#fff6c0', 0.95), (45, '#ffd84a', 0.55), (100, '#ffb000', 0)]) + '\n'
        + rg('h', c, c, 220, [(0, '#ffffff', 0.8), (40, '#fff3a0', 0.45), (100, '#ffd84a', 0)]))


def arrow():
    # A chevron pointing right; the template turns it round for the left side.
    svg('Unlock_Arrow', 100, 80,
        '<path d="M8 26 H52 V8 L94 40 L52 72 V54 H8 Z" fill="#000" fill-opacity="0.25" transform="translate(0 4)"/>'
        '<path d="M8 26 H52 V8 L94 40 L52 72 V54 H8 Z" fill="url(#g)" stroke="#7a4a00" stroke-width="5" '
        'stroke-linejoin="round"/>',
        lg('g', 8, 72, [(0, '#fff27a'), (100, '#f29b1d')]))


def padlock():
    # The offer's padlock: a steel shackle over a gold body with a keyhole and a shine.
    svg('Unlock_Lock', 200, 230,
        '<ellipse cx="100" cy="218" rx="74" ry="10" fill="#000" fill-opacity="0.25"/>'
        '<path d="M52 104 V72 a48 48 0 0 1 96 0 V104" fill="none" stroke="#59606e" stroke-width="26"/>'
        '<path d="M52 104 V72 a48 48 0 0 1 96 0 V104" fill="none" stroke="url(#s)" stroke-width="18"/>'
        '<rect x="22" y="96" width="156" height="118" rx="24" fill="url(#g)" stroke="#7a4a00" stroke-width="6"/>'
        '<rect x="36" y="106" width="128" height="26" rx="13" fill="#ffffff" fill-opacity="0.3"/>'
        '<circle cx="100" cy="148" r="17" fill="#5a3400"/>'
        '<path d="M92 156 L88 190 H112 L108 156 Z" fill="#5a3400"/>',
        lg('g', 96, 214, [(0, '#ffe07a'), (55, '#f2b533'), (100, '#c07a10')]) + '\n'
        + lg('s', 24, 104, [(0, '#f4f7fb'), (100, '#9aa3b2')]))


def draw():
    ribbon()
    rays()
    arrow()
    padlock()
    # the early unlock offer: the blue dialog panel of the shop and sale, tall enough for the slot
    framed('Unlock_Panel', 860, 960, 46, 150, 430, 28)
