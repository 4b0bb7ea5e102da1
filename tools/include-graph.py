#!/usr/bin/env python3
"""Prints which folder under src/ includes which, and fails when the folders form a cycle.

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


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "src")
    edges = folder_graph(src.resolve())
    for folder in sorted(edges):
        targets = ", ".join(f"{target} ({count})" for target, count in sorted(edges[folder].items()))
        print(f"{folder:12} -> {targets or '-'}")
    cycle = find_cycle(edges)
    if cycle:
        print("cycle: " + " -> ".join(cycle), file=sys.stderr)
        return 1
    print("no cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
