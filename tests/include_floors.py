#!/usr/bin/env python3
"""Checks the floors of the game folders by reading their #include lines.

Rule 1: a folder includes only itself and the folders below it:
    platform  <  economy  <  upgrades  <  worlds  <  shell, services
    app knows only platform.
Rule 2: only platform/ includes the outside libraries: SDL, SQLite, curl and the
JSON library.

    python3 tests/include_floors.py [--root DIR]
    python3 tests/include_floors.py --self-test   (the rules on a made-up tree)
"""
import argparse
import pathlib
import re
import sys

FLOORS = {"platform": 0, "economy": 1, "upgrades": 2, "worlds": 3, "shell": 4, "services": 4}
APP_MAY_INCLUDE = {"app", "platform"}
OUTSIDE = re.compile(r"^(SDL2?/|SDL[_.]|sqlite3\.h$|curl/|nlohmann/)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def violations(root):
    found = []
    for folder in sorted(set(FLOORS) | {"app"}):
        base = root / folder
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix not in (".h", ".hpp", ".cpp", ".cc"):
                continue
            rel = path.relative_to(root).as_posix()
            for line in path.read_text(encoding="utf-8", errors="replace").splitlines():
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = m.group(2)
                if OUTSIDE.match(target):
                    if folder != "platform":
                        found.append((rel, target, "only platform/ includes " + target.split("/")[0]))
                    continue
                head = target.split("/")[0]
                if m.group(1) != '"' or "/" not in target or head not in FLOORS and head != "app":
                    continue
                if folder == "app":
                    if head not in APP_MAY_INCLUDE:
                        found.append((rel, target, "app/ knows only platform/"))
                elif head == "app":
                    found.append((rel, target, folder + "/ may not include app/"))
                elif head != folder and FLOORS[head] >= FLOORS[folder]:
                    found.append((rel, target, folder + "/ may include only the folders below it"))
    return found


def self_test():
    """Each rule on a small tree: what must be caught is, what is allowed is not."""
    import tempfile

    cases = [
        ("economy/A.cpp", '#include "platform/engine.h"', None),
        ("economy/A.cpp", '#include "economy/B.h"', None),
        ("economy/A.cpp", '#include "upgrades/UpGradeScript.h"', "only the folders below it"),
        ("upgrades/A.cpp", '#include "shell/TutorialManager.h"', "only the folders below it"),
        ("shell/A.cpp", '#include "services/B.h"', "only the folders below it"),
        ("services/A.cpp", '#include "worlds/B.h"', None),
        ("app/A.cpp", '#include "economy/MoneyManager.h"', "app/ knows only platform/"),
        ("app/A.cpp", '#include "platform/engine.h"', None),
        ("shell/A.cpp", '#include "app/session.h"', "may not include app/"),
        ("economy/A.cpp", "#include <nlohmann/json.hpp>", "only platform/"),
        ("services/A.cpp", "#include <curl/curl.h>", "only platform/"),
        ("app/A.cpp", "#include <SDL2/SDL.h>", "only platform/"),
        ("upgrades/A.cpp", "#include <sqlite3.h>", "only platform/"),
        ("platform/A.cpp", "#include <sqlite3.h>", None),
        ("economy/A.cpp", "#include <vector>", None),
    ]
    bad = 0
    for rel, line, expected in cases:
        with tempfile.TemporaryDirectory() as d:
            root = pathlib.Path(d)
            (root / rel).parent.mkdir(parents=True)
            (root / rel).write_text(line + "\n", encoding="utf-8")
            found = violations(root)
            ok = (not found) if expected is None else (len(found) == 1 and expected in found[0][2])
            if not ok:
                print(f"self-test: {rel} with {line}: expected {expected or 'no violation'}, got {found}")
                bad += 1
    print(f"{len(cases) - bad} passed, {bad} failed")
    return 1 if bad else 0


def main():
    here = pathlib.Path(__file__).resolve().parent
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", type=pathlib.Path, default=here.parent)
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        return self_test()

    found = violations(args.root)
    for rel, target, why in found:
        print(f"{rel}: includes {target}: {why}")
    print(f"include floors: {len(found)} violation(s)", file=sys.stderr)
    return 1 if found else 0

if __name__ == "__main__":
    sys.exit(main())
