"""The tutorial's pictures (UI): a friendly pointing hand in a blue cuff, and the target ring that
shows where to touch the sea."""

from .common import emit
from .flat import head, lg, rg


def svg(name, w, h, body, defs=''):
    emit('UI', name, head(w, h) + '<defs>\n' + (defs + '\n' if defs else '') + '</defs>\n' + body + '\n</svg>\n')


def hand():
    # Pointing up and a little to the left; the fingertip is near the top-left corner, the cuff at
    # the bottom right, so the hand never hides the middle of what it points at.
    skin, line = '#ffe0bd', '#7a4526'
    body = (
        '<g transform="rotate(-24 100 120)">'
        # the index finger
        f'<rect x="78" y="14" width="38" height="112" rx="19" fill="url(#s)" stroke="{line}" stroke-width="6"/>'
        f'<path d="M86 30 Q97 22 108 30" fill="none" stroke="#ffffff" stroke-opacity="0.7" stroke-width="5" stroke-linecap="round"/>'
        # the curled fingers and the palm
        f'<path d="M70 106 Q70 90 88 92 L150 96 Q170 98 170 116 L170 178 Q170 206 142 206 L96 206 Q66 206 64 178 Z" '
        f'fill="url(#s)" stroke="{line}" stroke-width="6" stroke-linejoin="round"/>'
        f'<path d="M116 100 Q132 98 134 114 M134 104 Q152 102 154 118" fill="none" stroke="{line}" stroke-width="5" stroke-linecap="round"/>'
        # the thumb, folded over the palm
        f'<path d="M66 132 Q44 128 46 150 Q50 170 84 168 L112 160" fill="url(#s)" stroke="{line}" stroke-width="6" '
        'stroke-linecap="round" stroke-linejoin="round"/>'
        # the cuff
        '<rect x="60" y="196" width="116" height="40" rx="12" fill="url(#c)" stroke="#173d7a" stroke-width="6"/>'
        '<path d="M72 208 L164 208" stroke="#bfe4ff" stroke-width="5" stroke-linecap="round"/>'
        '</g>')
    svg('Guide_Hand', 220, 260, body,
        lg('s', 10, 230, [(0, '#fff1df'), (60, skin), (100, '#f4b98a')]) + '\n'
        + lg('c', 196, 236, [(0, '#5fb6ff'), (100, '#2a6fd6')]))


def ring():
    # Two rings and a soft glow: where a touch on the sea lands.
    c = 120
    body = (f'<circle cx="{c}" cy="{c}" r="112" fill="url(#g)"/>'
            f'<circle cx="{c}" cy="{c}" r="96" fill="none" stroke="#ffffff" stroke-width="10" stroke-dasharray="30 16"/>'
            f'<circle cx="{c}" cy="{c}" r="58" fill="none" stroke="#8ff0ff" stroke-width="8"/>'
            f'<circle cx="{c}" cy="{c}" r="14" fill="#ffffff"/>')
    svg('Guide_Ring', 240, 240, body, rg('g', c, c, 112, [(0, '#8ff0ff', 0.0), (70, '#8ff0ff', 0.25), (100, '#8ff0ff', 0)]))


def draw():
    hand()
    ring()
