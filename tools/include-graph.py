#!/usr/bin/env python3
"""Prints which folder under src/ includes which, and fails when the folders form a cycle or
an include goes against the layers of tools/layers.txt.

Each folder counts on its own (mainwin/tk apart from mainwin). An edge is one folder's
files including a header of another folder, with the number of such includes.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def folder_graph(src):
    edges = {}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        source_folder = path.parent.relative_to(src).as_posix()
        edges.setdefault(source_folder, {})
        for header in INCLUDE.findall(path.read_text(encoding="utf-8")):
            target = (src / header)
            if not target.exists():
                continue
            target_folder = target.parent.relative_to(src).as_posix()
            if target_folder != source_folder:
                counts = edges[source_folder]
                counts[target_folder] = counts.get(target_folder, 0) + 1
    return edges


def find_cycle(edges):
    """One cycle as a list of folders, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for target in sorted(edges.get(node, {})):
            if state.get(target) == "open":
                return stack[stack.index(target):] + [target]
            if target not in state:
                cycle = visit(target)
                if cycle:
                    return cycle
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            cycle = visit(node)
            if cycle:
                return cycle
    return None


def read_layers(path):
    """Each folder's layer, 0 at the top."""
    layers = {}
    lines = [line.split("#")[0].split() for line in path.read_text(encoding="utf-8").splitlines()]
    for depth, folders in enumerate(line for line in lines if line):
        for folder in folders:
            layers[folder] = depth
    return layers


def layer_faults(edges, layers):
    """Each folder missing from the layers, and each include of a folder not below the includer."""
    faults = [f"{folder} is on no line of the layers" for folder in sorted(edges) if folder not in layers]
    for folder, targets in sorted(edges.items()):
        for target in sorted(targets):
            if folder in layers and target in layers and layers[target] <= layers[folder]:
                faults.append(f"{folder} includes {target}, which is not below it")
    return faults


def main():
    here = pathlib.Path(__file__).parent
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else here.parent / "src")
    layers = read_layers(pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else here / "layers.txt")
    edges = folder_graph(src.resolve())
    for folder in sorted(edges):
        targets = ", ".join(f"{target} ({count})" for target, count in sorted(edges[folder].items()))
        print(f"{folder:12} -> {targets or '-'}")
    cycle = find_cycle(edges)
    if cycle:
        print("cycle: " + " -> ".join(cycle), file=sys.stderr)
        return 1
    faults = layer_faults(edges, layers)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    print("no cycle, every include goes down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
