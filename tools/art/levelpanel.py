"""The level panel's pictures (UI): the ready glow and its rays, the "next level" badge, the boss
banner, the boss medallion's rays, spiked ring and tag, and the cooldown disc.

The glow, rays, badge and banner are drawn in white and pale grey: the form tints them (the glow
takes the badge's or the banner's colour), so their own colour would only muddy the tint."""

import math

from .common import emit, n
from .flat import el, head, lg, rg


def svg(name, w, h, body, defs=''):
    emit('UI', name, head(w, h) + '<defs>\n' + (defs + '\n' if defs else '') + '</defs>\n' + body + '\n</svg>\n')


def wedges(cx, cy, r0, r1, count, half, fill, a0=0.0):
    """count rays from radius r0 to r1, each 2 x half radians wide at its outer end."""
    out = []
    for i in range(count):
        a = a0 + 2 * math.pi * i / count
        pts = [(cx + r0 * math.cos(a), cy + r0 * math.sin(a)),
               (cx + r1 * math.cos(a - half), cy + r1 * math.sin(a - half)),
               (cx + r1 * math.cos(a + half), cy + r1 * math.sin(a + half))]
        out.append('<path d="M%s %s L%s %s L%s %s Z" fill="%s"/>' % (
            n(pts[0][0]), n(pts[0][1]), n(pts[1][0]), n(pts[1][1]), n(pts[2][0]), n(pts[2][1]), fill))
    return ''.join(out)


def glow():
    svg('Level_Glow', 128, 128, '<circle cx="64" cy="64" r="64" fill="url(#g)"/>',
        rg('g', 64, 64, 64, [(0, '#ffffff', 1), (35, '#ffffff', 0.75), (70, '#ffffff', 0.25), (100, '#ffffff', 0)]))
    svg('Level_Rays', 240, 240, wedges(120, 120, 14, 120, 12, 0.13, 'url(#g)'),
        rg('g', 120, 120, 120, [(0, '#ffffff', 0.95), (60, '#ffffff', 0.45), (100, '#ffffff', 0)]))


def badge():
    # a ribbon with notched tails; the top half catches the light
    svg('Level_Badge', 200, 64,
        '<path d="M4 14 H30 V56 H4 L16 35 Z" fill="#9a9a9a"/><path d="M196 14 H170 V56 H196 L184 35 Z" fill="#9a9a9a"/>'
        '<rect x="22" y="6" width="156" height="50" rx="14" fill="url(#g)" stroke="#6e6e6e" stroke-width="4"/>'
        '<rect x="34" y="12" width="132" height="14" rx="7" fill="#ffffff" fill-opacity="0.6"/>',
        lg('g', 6, 56, [(0, '#ffffff'), (100, '#c9c9c9')]))
    # the boss banner: a wide swallowtail flag with a darker band along its lower edge
    svg('Boss_Banner', 360, 90,
        '<path d="M4 16 H50 V80 H4 L22 48 Z" fill="#8f8f8f"/><path d="M356 16 H310 V80 H356 L338 48 Z" fill="#8f8f8f"/>'
        '<path d="M36 6 H324 L316 78 H44 Z" fill="url(#g)" stroke="#626262" stroke-width="5"/>'
        '<path d="M44 66 H318 L316 78 H44 Z" fill="#7a7a7a" fill-opacity="0.6"/>'
        '<rect x="56" y="12" width="248" height="16" rx="8" fill="#ffffff" fill-opacity="0.55"/>',
        lg('g', 6, 78, [(0, '#ffffff'), (100, '#bdbdbd')]))


def boss():
    # hot rays behind the boss medallion
    svg('Boss_Rays', 200, 200, wedges(100, 100, 10, 100, 10, 0.16, 'url(#g)', -math.pi / 2),
        rg('g', 100, 100, 100, [(0, '#fff2a0', 1), (45, '#ff8a2a', 0.8), (100, '#ff2a2a', 0)]))
    # a red ring with eight spikes round the medallion
    spikes = []
    for i in range(8):
        a = -math.pi / 2 + 2 * math.pi * i / 8
        tip = (70 + 68 * math.cos(a), 70 + 68 * math.sin(a))
        l = (70 + 52 * math.cos(a - 0.16), 70 + 52 * math.sin(a - 0.16))
        r = (70 + 52 * math.cos(a + 0.16), 70 + 52 * math.sin(a + 0.16))
        spikes.append('<path d="M%s %s L%s %s L%s %s Z" fill="#ffd35a" stroke="#7a1010" stroke-width="3"/>' % (
            n(l[0]), n(l[1]), n(tip[0]), n(tip[1]), n(r[0]), n(r[1])))
    svg('Boss_Ring', 140, 140,
        ''.join(spikes) + '<circle cx="70" cy="70" r="52" fill="none" stroke="url(#g)" stroke-width="10"/>'
        '<circle cx="70" cy="70" r="57" fill="none" stroke="#5a0808" stroke-width="2"/>'
        '<circle cx="70" cy="70" r="47" fill="none" stroke="#5a0808" stroke-width="2"/>',
        lg('g', 18, 122, [(0, '#ff6a5a'), (100, '#a80e1e')]))
    svg('Boss_Tag', 110, 40,
        '<rect x="3" y="5" width="104" height="32" rx="16" fill="#000" fill-opacity="0.3"/>'
        '<rect x="3" y="3" width="104" height="32" rx="16" fill="url(#g)" stroke="#ffd35a" stroke-width="3"/>',
        lg('g', 3, 35, [(0, '#e8323a'), (100, '#8a0e18')]))


def cooldown():
    svg('Level_CDDisc', 120, 120,
        el('circle', cx=60, cy=60, r=58, fill='#02101f', fill_opacity=0.78) +
        el('circle', cx=60, cy=60, r=55, fill='none', stroke='#9fd4ff', stroke_opacity=0.7, stroke_width=4))


def draw():
    glow()
    badge()
    boss()
    cooldown()
