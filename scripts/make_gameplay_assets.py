#!/usr/bin/env python3
"""Writes the gameplay scene, its prefabs, its 20 levels and the cab's pictures
(assets/scenes/SampleScene.json, assets/prefabs/*.json, assets/levels/NN.json, assets/sprites/*.png).

The files are the game's data and are committed; the generator (the gameplay_assets package beside
this script) is how they were laid out, so that a change to all eight trains or all twenty levels
stays one edit. Run it from anywhere:
    python3 scripts/make_gameplay_assets.py            # rewrites assets/
    python3 scripts/make_gameplay_assets.py --out DIR  # writes into DIR instead
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no __pycache__ in the source tree

from gameplay_assets.build import main  # noqa: E402

if __name__ == "__main__":
    sys.exit(main())
