#!/usr/bin/env python3
"""Prints which folders of engine/ include which, from the #include lines of its files.

    tools/engine-deps/engine-deps.py [--why] [--root ENGINE_DIR]

Each folder that holds sources is a node (render, render/gl, ...). A line
"render/gl -> core render ui" says that files in render/gl include headers of
those folders. Folders that include one another, directly or round a longer
loop, are reported as a cycle, and the exit status is then 1. With --why, each
edge lists the files and includes that make it.
"""

import argparse
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]engine/([^">]+)[">]')


def folder_of(relative_path):
    parent = Path(relative_path).parent.as_posix()
    return "." if parent in ("", ".") else parent


def read_graph(root):
    """Returns {folder: {included folder: [(file, line number, header)]}}."""
    graph = {}
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".hpp", ".cpp", ".inl") or not path.is_file():
            continue
        source = path.relative_to(root).as_posix()
        node = folder_of(source)
        edges = graph.setdefault(node, {})
        text = path.read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = folder_of(match.group(1))
            if target != node:
                edges.setdefault(target, []).append((source, number, match.group(1)))
    for edges in list(graph.values()):
        for target in edges:
            graph.setdefault(target, {})
    return graph


def strongly_connected(graph):
    """Tarjan's algorithm; returns the components with more than one folder."""
    index = {}
    low = {}
    stack = []
    on_stack = set()
    found = []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for target in sorted(graph[node]):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def one_loop(graph, component):
    """A shortest loop through the component's first folder, to name in the report."""
    members = set(component)
    start = component[0]
    paths = {start: [start]}
    queue = [start]
    while queue:
        node = queue.pop(0)
        for target in sorted(graph[node]):
            if target == start:
                return paths[node] + [start]
            if target in members and target not in paths:
                paths[target] = paths[node] + [target]
                queue.append(target)
    return component


def main():
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, default=here.parent.parent / "engine", help="the engine folder")
    parser.add_argument("--why", action="store_true", help="list the includes behind each edge")
    args = parser.parse_args()
    if not args.root.is_dir():
        print(f"engine-deps: {args.root} is not a folder", file=sys.stderr)
        return 2

    graph = read_graph(args.root)
    for node in sorted(graph):
        print(f"{node} -> {' '.join(sorted(graph[node]))}".rstrip())
        if args.why:
            for target in sorted(graph[node]):
                for source, number, header in graph[node][target]:
                    print(f"    {source}:{number}: engine/{header}")

    cycles = strongly_connected(graph)
    if not cycles:
        print("no cycle")
        return 0
    for component in cycles:
        loop = one_loop(graph, component)
        print(f"cycle: {' -> '.join(loop)} (folders {', '.join(component)})")
        for a, b in zip(loop, loop[1:]):
            source, number, header = graph[a][b][0]
            print(f"    {a} -> {b}: {source}:{number} includes engine/{header}")
    return 1


if __name__ == "__main__":
    sys.exit(main())
