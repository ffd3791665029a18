#!/usr/bin/env python3
"""Checks that includes between the source folders run one way only.

platform <- core <- rules <- program <- windows <- main.cpp; widgets stand over core beside the
rules and serve the windows; platform/fake serves tests only. Inside rules/ and windows/ the
subsystem folders stand in one order, recording <- scheduling <- panel <- power <- guide <-
extras, in both layers alike: a subsystem uses those before it, never one after it.
windows/common serves the windows of every subsystem and uses none of them; windows/app composes
them all. Also no include circle between folders or between files.

The tools in tools/ are programs of their own: each may use the platform, core and rules of src/
and tools/common, which uses no tool; no tool uses another, except that the TV guide OrvexGuide
stands over CfFavExport's guide library; src/ never uses a tool.
Prints every offence and exits 1 when there is one.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
TOOLS = ROOT / "tools"
RANK = {"platform": 0, "core": 1, "rules": 2, "widgets": 2, "program": 3, "windows": 4}
SUBSYSTEMS = ["recording", "scheduling", "panel", "power", "guide", "extras"]
INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)
TOOLS_MAY_USE = ("platform", "core", "rules")
# The tools whose library another tool builds on, by their folders' names; it includes their
# files by name as its own.
TOOL_STANDS_OVER = {"OrvexGuide": ("CfFavExport",)}


def folder(path):
    parts = path.split("/")
    if parts[0] in ("rules", "windows") and len(parts) > 2:
        return "/".join(parts[:2])
    if parts[:2] == ["platform", "fake"]:
        return "platform/fake"
    return parts[0]


def rank(path):
    return RANK.get(path.split("/")[0], 5)


def subsystem_order(path):
    """The place of a file's subsystem folder in the order, or None outside the subsystems."""
    parts = path.split("/")
    if parts[0] not in ("rules", "windows") or len(parts) < 3:
        return None
    return SUBSYSTEMS.index(parts[1]) if parts[1] in SUBSYSTEMS else None


def subsystem_offence(name, inc):
    if folder(name) == "windows/common" and subsystem_order(inc) is not None and inc.startswith("windows/"):
        return "the windows' common pieces include a subsystem's window"
    mine, theirs = subsystem_order(name), subsystem_order(inc)
    if mine is not None and theirs is not None and theirs > mine:
        return "a subsystem after its own"
    return None


def exists_in_src(inc):
    # Made by the build from a template beside it (core/version.h from core/version.h.in).
    return (SRC / inc).exists() or (SRC / (inc + ".in")).exists()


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


def sources(root):
    for path in sorted(root.rglob("*")):
        if path.suffix in (".h", ".cpp"):
            yield path, INCLUDE.findall(path.read_text(encoding="utf-8"))


def check_src(offences):
    files, folders = {}, {}
    for path, included in sources(SRC):
        name = path.relative_to(SRC).as_posix()
        included = [inc for inc in included if "/" in inc]
        files[name] = set(included)
        for inc in included:
            if not exists_in_src(inc):
                where = "a tool's" if (TOOLS / inc).exists() else "no"
                offences.append(f"{name} includes {inc} ({where} file of src)")
                continue
            if rank(inc) > rank(name) or {folder(name).split("/")[0], inc.split("/")[0]} == {"rules", "widgets"}:
                offences.append(f"{name} includes {inc} (upward or sideways)")
            if folder(inc) == "platform/fake" and folder(name) != "platform/fake":
                offences.append(f"{name} includes the test kit's {inc}")
            why = subsystem_offence(name, inc)
            if why:
                offences.append(f"{name} includes {inc} ({why})")
            if folder(inc) != folder(name):
                folders.setdefault(folder(name), set()).add(folder(inc))
    for circle in cycles(folders):
        offences.append("folder circle: " + " -> ".join(circle))
    for circle in cycles(files):
        offences.append("file circle: " + " -> ".join(circle))


def check_tools(offences):
    for path, included in sources(TOOLS):
        name = path.relative_to(TOOLS).as_posix()
        tool = name.split("/")[0]
        for inc in included:
            # A tool's own files go by their names inside its folder, first.
            if (path.parent / inc).exists() or (TOOLS / tool / inc).exists():
                continue
            if any((TOOLS / lower / inc).exists() for lower in TOOL_STANDS_OVER.get(tool, ())):
                continue
            top = inc.split("/")[0]
            if top == "common" and (TOOLS / inc).exists():
                continue
            if top in TOOLS_MAY_USE and (SRC / inc).exists():
                if folder(inc) == "platform/fake":
                    offences.append(f"tools/{name} includes the test kit's {inc}")
                continue
            if (SRC / inc).exists():
                offences.append(f"tools/{name} includes {inc} (the program's own {top}/)")
            elif (TOOLS / inc).exists():
                offences.append(f"tools/{name} includes {inc} (another tool's file)")
            elif not inc.endswith(".moc"):
                offences.append(f"tools/{name} includes {inc} (no file of its own, common or src)")


def main():
    offences = []
    check_src(offences)
    check_tools(offences)
    for offence in offences:
        print(offence)
    return 1 if offences else 0


if __name__ == "__main__":
    sys.exit(main())
