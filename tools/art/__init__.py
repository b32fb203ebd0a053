"""Writes every picture of the game as SVG text: assets/Art/<Kind>/<Name>.svg.

Kind is the texture folder the build rasterises into (Game/Textures/<Kind>/<Name>.png, by
tools/rasterize_svg.cpp through cmake/Art.cmake): UI, Scene, Fish, CannonBalls. The SVGs are the
editable source and are committed; change the drawing here and run, from the repository root,

    python3 -m tools.art                  # rewrites assets/Art (deterministic: same bytes every run)
    python3 -m tools.art --out DIR        # writes into DIR instead
    python3 -m tools.art --list           # prints every picture name, grouped

One module per family (fish, bosses, backdrops, cannons, effects, ui, mainscreen, panels, unlock,
levelpanel, chapter), each with a draw() that emits its pictures; common, pieces, fishbody,
seabed and flat are shared helpers; build collects, writes and prunes.

The SVG subset is what SDL2_image's nanosvg draws: paths and basic shapes, group transforms and
opacity, linear and radial gradients in userSpaceOnUse coordinates. No <use>, <text>, filters,
clip paths or masks: glows are radial gradients, patterns are built inside their outlines.

Sprites face up (a fish's head, a barrel's muzzle at the top) and turn about their centre.
Standard library only.
"""
