#!/usr/bin/env python3
"""Fails on an include that runs against the layers: each folder under src/ may include only
itself and the folders listed for it below. Prints file:line for every offending include.

    tools/check_includes.py [SRC_DIR]
    tools/check_includes.py --self-test    (a wrong-way include in a scratch tree must be caught)
"""
import os
import re
import sys

# Lower layers first; a folder may include itself and what is listed.
ALLOWED = {
    "engine": set(),
    "framework": {"engine"},
    "core": {"framework", "engine"},
    "bridge": {"core", "framework", "engine"},
    "sea": {"bridge", "core", "framework", "engine"},
    "mainscreen": {"sea", "bridge", "core", "framework", "engine"},
    "forms": {"mainscreen", "sea", "bridge", "core", "framework", "engine"},
    "startup": {"bridge", "forms", "mainscreen", "sea", "core", "framework", "engine"},
    "app": {"startup", "bridge", "forms", "mainscreen", "sea", "core", "framework", "engine"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([A-Za-z_]+)/')


def check(src):
    problems = []
    for layer in sorted(os.listdir(src)):
        path = os.path.join(src, layer)
        if not os.path.isdir(path):
            continue
        if layer not in ALLOWED:
            problems.append(f"{path}: folder '{layer}' has no place in the layers (add it to {__file__})")
            continue
        for d, _, files in os.walk(path):
            for f in sorted(files):
                if not f.endswith((".h", ".hpp", ".cpp")):
                    continue
                p = os.path.join(d, f)
                with open(p, encoding="utf-8") as fh:
                    for n, line in enumerate(fh, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(1)
                        if target == layer or target not in ALLOWED:
                            continue
                        if target not in ALLOWED[layer]:
                            problems.append(f"{os.path.relpath(p)}:{n}: {layer} must not include {target} "
                                            f"({line.strip()})")
    return problems


def self_test():
    import tempfile
    with tempfile.TemporaryDirectory() as tmp:
        for layer, text in (("engine", '#include "engine/A.h"\n'),
                            ("sea", '#include "core/B.h"\n\n  #  include "mainscreen/GameForm.h"\n')):
            os.makedirs(os.path.join(tmp, layer))
            with open(os.path.join(tmp, layer, "X.cpp"), "w", encoding="utf-8") as fh:
                fh.write(text)
        found = check(tmp)
    if len(found) != 1 or ":3: sea must not include mainscreen" not in found[0]:
        print("Self test failed: expected one problem at sea/X.cpp:3, got", found)
        return 1
    print("Self test passed.")
    return 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    problems = check(os.path.normpath(src))
    for p in problems:
        print(p)
    if problems:
        print(f"Include check failed: {len(problems)} include(s) against the layers.")
        return 1
    print("Include check passed.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
