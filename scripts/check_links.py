#!/usr/bin/env python3
"""Each engine library links what its folder includes, and the engine includes nothing above it.

CMakeLists.txt makes one library per engine folder with jx_library(engine_<folder> engine/<folder>
deps...). A folder whose .h/.cpp files include another engine folder's headers, nlohmann-json,
libcurl or Recast/Detour must name that library among its own deps: relying on another library to
bring it along breaks as soon as that one stops needing it. engine/core includes no other engine folder, and no
engine file includes the game's folders, app/ or tests/. Prints what is wrong and exits 1; exits 0
when all holds. An argument names another tree to check (tests do).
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
# Folders above the engine: it knows nothing of them.
ABOVE = ("gameplay/", "progress/", "menus/", "ads/", "analytics/", "promo/", "net/", "app/", "tests/")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.M)


def libraries(cmake_text):
    """{folder: set of deps} for every jx_library(...) call of an engine folder."""
    out = {}
    for m in re.finditer(r"jx_library\(([^)]*)\)", cmake_text):
        words = m.group(1).split()
        if len(words) >= 2 and words[1].startswith("engine/"):
            out[words[1]] = set(words[2:])
    return out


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
            lib = None
            parts = inc.split("/")
            if parts[0] == "engine" and len(parts) > 2 and parts[1] != own:
                lib = "engine_" + parts[1]
            for prefix, target in EXTERNAL.items():
                if inc.startswith(prefix):
                    lib = target
            if lib and lib not in out:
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
    for line in missing:
        print("check: " + line)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
