#!/usr/bin/env python3
"""Checks that the source folders include each other only downward, in the order the build
links them (CMakeLists.txt's GAME_LAYERS, lowest first), and that their include graph has no cycle.

  check_layers.py ROOT LAYER...          fails (exit 1) on an upward include or a cycle, naming each
  check_layers.py ROOT LAYER... --graph  also prints the folder graph (edges with include counts)
  check_layers.py --self-test            runs the checker over planted faults

An include is `#include "<folder>/..."` in a .h or .cpp file under a listed folder."""
import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z_0-9]+)/')


def scan(root, layers):
    """{(from, to): [(file, line), ...]} over the listed folders."""
    edges = {}
    for folder in layers:
        base = os.path.join(root, folder)
        for dirpath, _, files in os.walk(base):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for n, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m and m.group(1) in layers and m.group(1) != folder:
                            edges.setdefault((folder, m.group(1)), []).append((os.path.relpath(path, root), n))
    return edges


def cycles(layers, edges):
    """Strongly connected groups of more than one folder (Tarjan)."""
    graph = {l: sorted({b for (a, b) in edges if a == l}) for l in layers}
    index, low, stack, on, out = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in graph[v]:
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                out.append(sorted(group))

    for v in layers:
        if v not in index:
            visit(v)
    return out


def check(root, layers, show_graph=False, out=sys.stdout):
    rank = {l: i for i, l in enumerate(layers)}
    edges = scan(root, layers)
    problems = []
    for (a, b), sites in sorted(edges.items()):
        if rank[b] > rank[a]:
            for path, n in sites:
                problems.append(f"{path}:{n}: {a}/ includes {b}/, which lies above it")
    for group in cycles(layers, edges):
        problems.append("include cycle between " + ", ".join(group))
    if show_graph:
        for l in layers:
            targets = [(b, len(s)) for (a, b), s in sorted(edges.items(), key=lambda e: rank[e[0][1]]) if a == l]
            print(f"{l:10} -> " + (", ".join(f"{b} ({n})" for b, n in targets) or "-"), file=out)
    for p in problems:
        print(p, file=out)
    return not problems


def self_test():
    with tempfile.TemporaryDirectory() as root:
        def put(path, text):
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        put("low/A.h", '#include "engine/x.h"\n')
        put("high/B.h", '#include "low/A.h"\n')
        quiet = open(os.devnull, "w")
        assert check(root, ["low", "high"], out=quiet), "a downward include is fine"
        put("low/C.cpp", '#include <vector>\n  #include "high/B.h"\n')
        assert not check(root, ["low", "high"], out=quiet), "an upward include fails"
        assert len(cycles(["low", "high"], scan(root, ["low", "high"]))) == 1, "and shows as a cycle"
        os.remove(os.path.join(root, "low/C.cpp"))
        assert check(root, ["low", "high"], out=quiet)
    print("check_layers self-test passed")
    return True


def main(argv):
    if argv[1:] == ["--self-test"]:
        return 0 if self_test() else 1
    show = "--graph" in argv
    args = [a for a in argv[1:] if a != "--graph"]
    if len(args) < 2:
        sys.exit(__doc__)
    ok = check(args[0], args[1:], show)
    if not ok:
        print("the folders must include only the folders listed before them (CMakeLists.txt GAME_LAYERS)",
              file=sys.stdout)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
