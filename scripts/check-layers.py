#!/usr/bin/env python3
"""Checks that includes between the source folders run one way only.

platform <- core <- rules <- program <- windows <- main.cpp; widgets stand over core beside the
rules and serve the windows; platform/fake serves tests only. Also no include circle between
subsystem folders or between files. Prints every offence and exits 1 when there is one.
"""
import pathlib
import re
import sys

SRC = pathlib.Path(__file__).resolve().parent.parent / "src"
RANK = {"platform": 0, "core": 1, "rules": 2, "widgets": 2, "program": 3, "windows": 4}
INCLUDE = re.compile(r'^#include "([^"]+/[^"]+)"', re.M)


def folder(path):
    parts = path.split("/")
    if parts[0] in ("rules", "windows") and len(parts) > 2:
        return "/".join(parts[:2])
    if parts[:2] == ["platform", "fake"]:
        return "platform/fake"
    return parts[0]


def rank(path):
    return RANK.get(path.split("/")[0], 5)


def cycles(graph):
    found, state = [], {}

    def visit(node, trail):
        state[node] = 1
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 1:
                found.append(trail[trail.index(nxt):] + [nxt])
            elif nxt not in state:
                visit(nxt, trail + [nxt])
        state[node] = 2

    for node in sorted(graph):
        if node not in state:
            visit(node, [node])
    return found


def main():
    offences = []
    files, folders = {}, {}
    for path in sorted(SRC.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        name = path.relative_to(SRC).as_posix()
        included = INCLUDE.findall(path.read_text(encoding="utf-8"))
        files[name] = set(included)
        for inc in included:
            if rank(inc) > rank(name) or {folder(name).split("/")[0], inc.split("/")[0]} == {"rules", "widgets"}:
                offences.append(f"{name} includes {inc} (upward or sideways)")
            if folder(inc) == "platform/fake" and folder(name) != "platform/fake":
                offences.append(f"{name} includes the test kit's {inc}")
            if folder(inc) != folder(name):
                folders.setdefault(folder(name), set()).add(folder(inc))
    for circle in cycles(folders):
        offences.append("folder circle: " + " -> ".join(circle))
    for circle in cycles(files):
        offences.append("file circle: " + " -> ".join(circle))
    for offence in offences:
        print(offence)
    return 1 if offences else 0


if __name__ == "__main__":
    sys.exit(main())
