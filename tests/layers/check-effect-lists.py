#!/usr/bin/env python3
"""Fails when a source file other than the effect catalogue lists the effects by their ids: an
effect is declared once, in src/engine/EffectCatalogue.h, and every other list of effects (the
rack's order, the factory recipes' order, the browser's rows) is read from there.

usage: check-effect-lists.py ROOT_DIR   (searches ROOT_DIR/src and ROOT_DIR/tools)
"""
import pathlib
import re
import sys

CATALOGUE = pathlib.PurePosixPath("src/engine/EffectCatalogue.h")
DESCRIBE = re.compile(r'describe<[\w:]+> \("(\w+)"')


def main():
    root = pathlib.Path(sys.argv[1])
    ids = DESCRIBE.findall((root / CATALOGUE).read_text())
    if len(ids) < 2:
        print(f"no effects found in {CATALOGUE}")
        return 2
    quoted = re.compile(r'"(' + "|".join(ids) + r')"')
    # A file naming half of the effects as ids is a list of them; a module names its own.
    found = []
    for folder in ("src", "tools"):
        for file in sorted((root / folder).rglob("*.[ch]*")):
            relative = file.relative_to(root).as_posix()
            if relative == str(CATALOGUE) or file.suffix not in (".h", ".cpp"):
                continue
            named = set(quoted.findall(file.read_text(errors="replace")))
            if len(named) >= len(ids) // 2:
                found.append(f"{relative} lists {len(named)} of the {len(ids)} effects by id; read them from {CATALOGUE}")
    for line in found:
        print(line)
    print(f"check-effect-lists: {len(ids)} effects, {'a second list' if found else 'listed once'}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
