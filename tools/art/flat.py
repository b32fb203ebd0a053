"""Hand-laid flat pictures (main screen and panels): SVG text written much as one would type it,
with at most a gradient or two, numbers printed as Python prints them."""


def head(w, h):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'


def _stops(stops):
    """(offset %, colour) or (offset %, colour, opacity)."""
    out = []
    for st in stops:
        alpha = f' stop-opacity="{st[2]}"' if len(st) > 2 else ''
        out.append(f'<stop offset="{st[0]}%" stop-color="{st[1]}"{alpha}/>')
    return ''.join(out)


def lg(id, y1, y2, stops, x1=0, x2=0):
    return (f'<linearGradient id="{id}" gradientUnits="userSpaceOnUse" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">'
            f'{_stops(stops)}</linearGradient>')


def rg(id, cx, cy, r, stops):
    return f'<radialGradient id="{id}" gradientUnits="userSpaceOnUse" cx="{cx}" cy="{cy}" r="{r}">{_stops(stops)}</radialGradient>'


def el(tag, **attrs):
    """One empty element; stroke_width=4 is written stroke-width="4", in the order given."""
    return '<%s %s/>' % (tag, ' '.join(f'{k.replace("_", "-")}="{v}"' for k, v in attrs.items()))
