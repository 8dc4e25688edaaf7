#!/usr/bin/env python3
"""Finds include cycles between the folders of the system's layers.

A node is one folder of a layer (`ui_kit/gui`; a nested folder such as `gameplay/player/states` counts
with its first-level folder) or a layer's root files (`ui_kit`). A layer's umbrella registration
(`<layer>/<Layer>Types.h/.cpp`) stands above every folder of its layer and is left out. An edge is an
`#include "..."` from a file of one node to a file of another. A folder's file that includes its own
layer's umbrella is reported too (a lower layer's umbrella is fine). The game's two layers are one library
whose parts refer to each other by design (the registry `M` holds managers of both, the managers drive the
gameplay's objects), so there only the headers' includes count: an implementation file may include any
folder of the game, a header may not close a cycle. Prints each finding with the includes that make it and
exits with status 1; prints nothing and exits with 0 when there is none.

Usage: tools/checks/include_cycles.py [repository root]
"""
import os
import re
import sys

LAYERS = ["architecture", "utilities", "ui_kit", "app_template", "gameplay"]
# Layers whose implementation files may include any folder of the same library (see above).
GAME_LAYERS = {"app_template", "gameplay"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def umbrella(path):
    parts = path.split("/")
    if len(parts) != 2:
        return False
    camel = "".join(word.capitalize() for word in parts[0].split("_"))
    return parts[1] in (f"{camel}Types.h", f"{camel}Types.cpp")


def node(path):
    parts = path.split("/")
    return "/".join(parts[:2]) if len(parts) > 2 else parts[0]


def edges(root, upward):
    found = {}
    for layer in LAYERS:
        for directory, _, files in os.walk(os.path.join(root, layer)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")
                if umbrella(path):
                    continue
                with open(os.path.join(root, path), encoding="utf-8") as source:
                    text = source.read()
                for target in INCLUDE.findall(text):
                    if target.split("/")[0] not in LAYERS:
                        continue
                    if umbrella(target):
                        if target.split("/")[0] == layer:
                            upward.append(f"{path} -> {target}")
                        continue
                    if layer in GAME_LAYERS and name.endswith(".cpp") and target.split("/")[0] in GAME_LAYERS:
                        continue
                    if node(target) != node(path):
                        found.setdefault(node(path), {}).setdefault(node(target), []).append(f"{path} -> {target}")
    return found


def cycles(graph):
    """The strongly connected components of more than one node (Tarjan)."""
    index, low, stack, on_stack, result = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph.get(v, {})):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                result.append(sorted(component))

    for v in sorted(set(graph) | {w for targets in graph.values() for w in targets}):
        if v not in index:
            visit(v)
    return result


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    upward = []
    graph = edges(root, upward)
    found = cycles(graph)
    for line in upward:
        print("a folder includes its own layer's umbrella: " + line)
    for component in found:
        print("include cycle between " + ", ".join(component) + ":")
        for v in component:
            for w in sorted(graph.get(v, {})):
                if w in component:
                    for line in graph[v][w]:
                        print("    " + line)
    return 1 if found or upward else 0


if __name__ == "__main__":
    sys.exit(main())
