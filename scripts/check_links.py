#!/usr/bin/env python3
"""Each engine library links what its folder includes.

CMakeLists.txt makes one library per engine folder with jx_library(engine_<folder> engine/<folder>
deps...). A folder whose .h/.cpp files include another engine folder's headers, nlohmann-json or
libcurl must name that library among its own deps: relying on another library to bring it along
breaks as soon as that one stops needing it. Prints what is missing and exits 1; exits 0 when
every list is complete.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
# Headers outside engine/ that need a library of their own, and the CMake target that provides it.
EXTERNAL = {"nlohmann/": "nlohmann_json::nlohmann_json", "curl/": "CURL::libcurl"}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.M)


def libraries(cmake_text):
    """{folder: set of deps} for every jx_library(...) call of an engine folder."""
    out = {}
    for m in re.finditer(r"jx_library\(([^)]*)\)", cmake_text):
        words = m.group(1).split()
        if len(words) >= 2 and words[1].startswith("engine/"):
            out[words[1]] = set(words[2:])
    return out


def needed(folder):
    """{library: first file that needs it} for what the folder's sources include."""
    own = folder.split("/")[1]
    out = {}
    for path in sorted((ROOT / folder).rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        for inc in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            lib = None
            parts = inc.split("/")
            if parts[0] == "engine" and len(parts) > 2 and parts[1] != own:
                lib = "engine_" + parts[1]
            for prefix, target in EXTERNAL.items():
                if inc.startswith(prefix):
                    lib = target
            if lib and lib not in out:
                out[lib] = path.relative_to(ROOT).as_posix()
    return out


def main():
    libs = libraries((ROOT / "CMakeLists.txt").read_text(encoding="utf-8"))
    missing = []
    for folder in sorted(p.relative_to(ROOT).as_posix() for p in (ROOT / "engine").iterdir() if p.is_dir()):
        if folder not in libs:
            missing.append(f"{folder}: no jx_library for this folder in CMakeLists.txt")
            continue
        for lib, where in sorted(needed(folder).items()):
            if lib not in libs[folder]:
                missing.append(f"{folder}: links no {lib} ({where} includes it)")
    for line in missing:
        print("check: " + line)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
