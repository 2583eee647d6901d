#!/usr/bin/env python3
"""Each library links what its folder includes, and includes point one way.

CMakeLists.txt makes one library per engine folder with jx_library(engine_<folder> engine/<folder>
deps...) and one per game folder with jx_library(game_<folder> <folder> deps...). A folder whose
.h/.cpp files include another folder's headers, nlohmann-json, libcurl or Recast/Detour must name
that library among its own deps: relying on another library to bring it along breaks as soon as
that one stops needing it. The game folders' deps are their direction: they form no cycle, so a
folder including one that is not below it fails here. engine/core includes no other engine folder,
no engine file includes the game's folders, app/ or tests/, and no game file includes app/ or
tests/. Prints what is wrong and exits 1; exits 0 when all holds. An argument names another tree
to check (tests do).
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
# Headers outside engine/ that need a library of their own, and the CMake target that provides it.
EXTERNAL = {
    "nlohmann/": "nlohmann_json::nlohmann_json",
    "curl/": "CURL::libcurl",
    "recastnavigation/Recast": "${RECAST_LIB}",
    "recastnavigation/Detour": "${DETOUR_LIB}",
}
# The game's folders: above the engine, below app/ and tests/.
GAME = ("common", "progress", "net", "analytics", "promo", "menus", "ads", "gameplay")
# Folders above the engine: it knows nothing of them.
ABOVE = tuple(g + "/" for g in GAME) + ("app/", "tests/")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.M)


def libraries(cmake_text):
    """{folder: set of deps} for every jx_library(...) call."""
    out = {}
    for m in re.finditer(r"jx_library\(([^)]*)\)", cmake_text):
        words = m.group(1).split()
        if len(words) >= 2:
            out[words[1]] = set(words[2:])
    return out


def library_of(inc, own):
    """The library an include needs, or None for one of the folder's own headers or the system's."""
    parts = inc.split("/")
    if parts[0] == "engine" and len(parts) > 2 and parts[1] != own:
        return "engine_" + parts[1]
    if parts[0] in GAME and len(parts) > 1 and parts[0] != own:
        return "game_" + parts[0]
    for prefix, target in EXTERNAL.items():
        if inc.startswith(prefix):
            return target
    return None


def game_needed(folder, wrong):
    """{library: first file that needs it} for a game folder's includes."""
    out = {}
    for path in sorted((ROOT / folder).rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(ROOT).as_posix()
        for inc in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            if inc.startswith(("app/", "tests/")):
                wrong.append(f"{rel} includes {inc}: the game knows nothing of the app or the tests")
            lib = library_of(inc, folder)
            if lib and not lib.startswith("engine_") and lib not in out:
                out[lib] = rel
    return out


def cycle(graph):
    """One cycle of {node: set of nodes} as a list of nodes, first repeated last; None if none."""
    state = {}

    def visit(node, path):
        state[node] = "open"
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return path[path.index(nxt):] + [nxt] if nxt in path else [node, nxt]
            if nxt not in state:
                found = visit(nxt, path + [nxt])
                if found:
                    return found
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node, [node])
            if found:
                return found
    return None


def needed(folder, wrong):
    """{library: first file that needs it} for what the folder's sources include; includes that
    break the layering go to wrong."""
    own = folder.split("/")[1]
    out = {}
    for path in sorted((ROOT / folder).rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(ROOT).as_posix()
        for inc in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            if inc.startswith(ABOVE):
                wrong.append(f"{rel} includes {inc}: the engine knows nothing of the game or the app")
            elif own == "core" and inc.startswith("engine/") and not inc.startswith("engine/core/"):
                wrong.append(f"{rel} includes {inc}: engine/core depends on the standard library only")
            lib = library_of(inc, own)
            if lib and not lib.startswith("game_") and lib not in out:
                out[lib] = rel
    return out


def main():
    libs = libraries((ROOT / "CMakeLists.txt").read_text(encoding="utf-8"))
    missing = []
    for folder in sorted(p.relative_to(ROOT).as_posix() for p in (ROOT / "engine").iterdir() if p.is_dir()):
        if folder not in libs:
            missing.append(f"{folder}: no jx_library for this folder in CMakeLists.txt")
            continue
        for lib, where in sorted(needed(folder, missing).items()):
            if lib not in libs[folder]:
                missing.append(f"{folder}: links no {lib} ({where} includes it)")
    games = [g for g in GAME if (ROOT / g).is_dir()]
    for folder in games:
        if folder not in libs:
            missing.append(f"{folder}: no jx_library for this folder in CMakeLists.txt")
            continue
        for lib, where in sorted(game_needed(folder, missing).items()):
            if lib not in libs[folder]:
                missing.append(f"{folder}: links no {lib} ({where} includes it)")
    below = {g: {d[len("game_"):] for d in libs.get(g, ()) if d.startswith("game_")} for g in games}
    loop = cycle(below)
    if loop:
        missing.append("game folders in a cycle: " + " -> ".join(loop))
    for line in missing:
        print("check: " + line)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
