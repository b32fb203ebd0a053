#!/usr/bin/env python3
"""Checks that the committed generated assets are what their generators write today.

Runs each generator into a temporary folder and compares every file it writes, byte for byte,
with the tree: the SVG art (python3 -m tools.art), the data tables (tools/gen_tables.py) and the
main screen's templates and effects (tools/gen_main_ui.py). The art folder belongs to one
generator, so an SVG there that it does not write is reported too. Exits 1 naming each file that
differs or is missing; fix by re-running the generator (or the generator itself) and committing.

    tools/check_generators.py [--root DIR]    (default: the checkout holding this script)
"""

import argparse
import os
import subprocess
import sys
import tempfile

# name, generator arguments after the interpreter, folder it writes in the tree, whether it owns
# every SVG in that folder
GENERATORS = [
    ('tools/art', ['-m', 'tools.art'], 'assets/Art', True),
    ('tools/gen_tables.py', ['tools/gen_tables.py'], 'assets/Game/DataTables', False),
    ('tools/gen_main_ui.py', ['tools/gen_main_ui.py'], 'assets/Game', False),
]


def files_under(top):
    out = set()
    for d, _, names in os.walk(top):
        for name in names:
            out.add(os.path.relpath(os.path.join(d, name), top).replace(os.sep, '/'))
    return out


def first_difference(a, b):
    la, lb = a.split(b'\n'), b.split(b'\n')
    for i, (x, y) in enumerate(zip(la, lb), start=1):
        if x != y:
            return i
    return min(len(la), len(lb)) + 1


def check(root, label, args, folder, owns_svgs, scratch):
    """Problems for one generator, as text lines."""
    out = os.path.join(scratch, os.path.basename(label))
    # No byte-code caches: the check leaves the checkout as it found it.
    env = dict(os.environ, PYTHONDONTWRITEBYTECODE='1')
    run = subprocess.run([sys.executable] + args + ['--out', out], cwd=root, env=env, capture_output=True, text=True)
    if run.returncode != 0:
        return ['%s: the generator failed (exit %d):\n%s' % (label, run.returncode, (run.stderr or run.stdout).rstrip())]
    written = files_under(out)
    if not written:
        return ['%s: the generator wrote nothing into %s' % (label, out)]
    problems = []
    tree = os.path.join(root, folder)
    for rel in sorted(written):
        shown = folder + '/' + rel
        committed = os.path.join(tree, *rel.split('/'))
        if not os.path.isfile(committed):
            problems.append('%s: missing (%s writes it)' % (shown, label))
            continue
        with open(os.path.join(out, *rel.split('/')), 'rb') as f:
            fresh = f.read()
        with open(committed, 'rb') as f:
            old = f.read()
        if fresh != old:
            problems.append('%s: differs from what %s writes (first at line %d)' % (shown, label, first_difference(fresh, old)))
    if owns_svgs and os.path.isdir(tree):
        for rel in sorted(r for r in files_under(tree) - written if r.endswith('.svg')):
            problems.append('%s/%s: no generator writes it (draw it in %s or delete it)' % (folder, rel, label))
    print('%s: %d files compared, %d wrong' % (label, len(written), len(problems)))
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help='the checkout to check (default: the one holding this script)')
    root = os.path.abspath(parser.parse_args(argv).root)
    problems = []
    with tempfile.TemporaryDirectory(prefix='tw_generators_') as scratch:
        for label, args, folder, owns in GENERATORS:
            problems += check(root, label, args, folder, owns, scratch)
    for p in problems:
        print(p)
    if problems:
        print('FAILED: %d problems; re-run the generator named and commit its output' % len(problems))
        return 1
    print('ok: every generated file matches the tree')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
