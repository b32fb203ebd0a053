"""Collects every family's pictures, writes them, and prunes pictures it wrote before but no longer
draws. What it wrote is recorded in <out>/generated.txt; it never deletes a file not named there,
so hand-made files next to the generated ones are safe."""

import argparse
import os
import re

from . import backdrops, bosses, cannons, chapter, effects, fish, guide, levelpanel, mainscreen, offers, panels, settings, ui, unlock, upgrade
from .common import PICTURES, picture_text

FAMILIES = (fish, bosses, backdrops, cannons, effects, ui, mainscreen, panels, unlock, levelpanel, chapter, offers, upgrade, guide, settings)
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
DEFAULT_OUT = os.path.join(ROOT, 'assets', 'Art')
MANIFEST = 'generated.txt'
MANIFEST_HEAD = ('# Pictures written by tools/art (python3 -m tools.art), one <Kind>/<Name>.svg a line.\n'
                 '# It deletes a picture it stops drawing only if the picture is named here.\n')
ENTRY = re.compile(r'[A-Za-z0-9_]+/[A-Za-z0-9_]+\.svg')


def collect():
    """Every picture as {"<Kind>/<Name>.svg": text}."""
    PICTURES.clear()
    for family in FAMILIES:
        family.draw()
    return {key + '.svg': picture_text(p) for key, p in sorted(PICTURES.items())}


def read_manifest(path):
    """The names a previous run wrote; a line that is not one stops the run before anything changes."""
    if not os.path.exists(path):
        return set()
    names = set()
    with open(path, encoding='utf-8') as f:
        for i, line in enumerate(f, start=1):
            line = line.strip()
            if not line or line.startswith('#'):
                continue
            if not ENTRY.fullmatch(line):
                raise SystemExit('art: %s line %d: "%s" is not <Kind>/<Name>.svg; fix or remove the line'
                                 % (path, i, line))
            names.add(line)
    return names


def write_if_changed(path, text):
    """Unchanged files keep their time stamp, so the build redraws only what changed."""
    if os.path.exists(path):
        with open(path, encoding='utf-8', newline='') as f:
            if f.read() == text:
                return False
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)
    return True


def write(out, pictures):
    """Writes pictures under out; returns (written, removed)."""
    if os.path.exists(out) and not os.path.isdir(out):
        raise SystemExit('art: %s is not a directory' % out)
    manifest = os.path.join(out, MANIFEST)
    before = read_manifest(manifest)
    written = 0
    for rel, text in pictures.items():
        path = os.path.join(out, *rel.split('/'))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        written += write_if_changed(path, text)
    removed = 0
    for rel in sorted(before - set(pictures)):
        path = os.path.join(out, *rel.split('/'))
        if os.path.isfile(path):
            os.remove(path)
            removed += 1
    write_if_changed(manifest, MANIFEST_HEAD + ''.join(rel + '\n' for rel in pictures))
    return written, removed


def main(argv):
    parser = argparse.ArgumentParser(prog='python3 -m tools.art', description='Writes the game\'s pictures as SVG.')
    parser.add_argument('--out', default=DEFAULT_OUT, help='folder to write <Kind>/<Name>.svg into (default assets/Art)')
    parser.add_argument('--list', action='store_true', help='print every picture name, grouped, and write nothing')
    args = parser.parse_args(argv)
    pictures = collect()
    if args.list:
        groups = {}
        for rel in pictures:
            kind, name = rel[:-len('.svg')].split('/')
            groups.setdefault(kind, []).append(name)
        for kind in sorted(groups):
            print('%s (%d): %s' % (kind, len(groups[kind]), ' '.join(groups[kind])))
        return 0
    written, removed = write(args.out, pictures)
    print('art: %d pictures, %d written, %d removed (%s)' % (len(pictures), written, removed, args.out))
    return 0
