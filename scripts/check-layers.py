#!/usr/bin/env python3
"""Fails on an include that runs upward through the layers, or on two command
groups that include each other (directly or round a longer circle).

The layers, from the bottom up; a file belongs to the longest folder that
holds it. A file may include its own layer and those below it. Tests and
fuzz targets (*_test.cpp, *_fuzz.cpp, *_for_tests.h, *_for_fuzz.h) may reach
across: they build whole commands to test a shared flow.

Run: python3 scripts/check-layers.py [ROOT]
"""

import pathlib
import re
import sys

LAYERS = [
    ["pkg/cli/error", "pkg/cli/text", "pkg/cli/json", "pkg/cli/style", "pkg/cli/command",
     "pkg/cli/dynlib", "pkg/cli/digest", "pkg/cli/jq", "pkg/version",
     "pkg/cli"],  # a new folder of pkg/cli starts at the bottom until it is placed
    ["pkg/cli/prompt", "pkg/cli/config", "pkg/cli/keyring", "pkg/cli/api", "pkg/cli/archive"],
    ["pkg/prosemirror"],
    ["pkg/cmd/iostreams"],
    ["pkg/cmd/entry"],
    ["pkg/cmd/cmdutil"],
    ["pkg/cmd"],  # the command groups, and pkg/cmd/root above them all
    ["pkg/varnuctl"],
    ["cmd", "tools", "bench", "test"],
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
EXEMPT = re.compile(r"(_test\.cpp|_fuzz\.cpp|_for_tests\.h|_for_fuzz\.h)$")


def layer_of(path):
    best = None
    for level, folders in enumerate(LAYERS):
        for folder in folders:
            if (path == folder or path.startswith(folder + "/")) and (best is None or len(folder) > len(best[1])):
                best = (level, folder)
    return best[0] if best else None


def group_of(path):
    """The command group folder of a file under pkg/cmd (pkg/cmd/soa/statement),
    None for the shared folders and the root command, which includes them all."""
    parts = pathlib.PurePosixPath(path).parts
    if len(parts) < 4 or parts[:2] != ("pkg", "cmd") or parts[2] in ("cmdutil", "iostreams", "entry", "root"):
        return None
    return str(pathlib.PurePosixPath(path).parent)


def find_circle(edges):
    """One circle of the directed graph, as a list of its nodes, or None."""
    state = {}

    def visit(node, trail):
        state[node] = "open"
        trail.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                return trail[trail.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt, trail)
                if found:
                    return found
        trail.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node, [])
            if found:
                return found
    return None


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    faults = []
    group_edges = {}
    sources = [p for top in ("pkg", "cmd", "tools", "bench") for p in (root / top).rglob("*")
               if p.suffix in (".cpp", ".h", ".c") and "node_modules" not in p.parts]
    for file in sorted(sources):
        path = file.relative_to(root).as_posix()
        if EXEMPT.search(path):
            continue
        level = layer_of(path)
        for included in INCLUDE.findall(file.read_text(errors="replace")):
            target = layer_of(included)
            if level is None or target is None:
                continue
            if target > level:
                faults.append(f"{path} includes {included}, a layer above its own")
            source_group, target_group = group_of(path), group_of(included)
            if source_group and target_group and source_group != target_group:
                group_edges.setdefault(source_group, set()).add(target_group)
    circle = find_circle(group_edges)
    if circle:
        faults.append("command groups include each other: " + " -> ".join(circle))
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    print(f"layers hold: {len(sources)} files read")
    return 0


if __name__ == "__main__":
    sys.exit(main())
