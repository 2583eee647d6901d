"""Runs every part of the generator in order: pictures, prefabs, levels, then the scene, which
needs the levels' lengths for its time limits."""
import argparse
import json

from . import adtest, ads, format, icon, levels, menus, models, prefabs, privacy, promo, scene, sprites, textures


def main(argv=None):
    parser = argparse.ArgumentParser(description="Writes the game's generated assets.")
    parser.add_argument("--out", metavar="DIR", help="write into DIR instead of assets/ (the asset check uses a copy)")
    parser.add_argument("--quiet", action="store_true", help="no summary of the levels")
    parser.add_argument("--curve-report", metavar="FILE",
                        help="only write FILE: the levels' tracks as measured here, for the spline test")
    args = parser.parse_args(argv)
    if args.curve_report:
        with open(args.curve_report, "w") as f:
            json.dump(levels.curve_report(), f)
        return 0
    if args.out:
        format.set_output(args.out)

    sprites.write_sprites()
    icon.write_icon()
    ads.write_ads()
    textures.write_textures()
    models.write_models()
    promo.write_promo()
    privacy.write_privacy()
    prefabs.write_prefabs()
    lengths = levels.write_levels()
    rewards, times = scene.write_scene(lengths)
    menus.write_menu_scenes()
    adtest.write_ad_test_scenes()

    if not args.quiet:
        for n, (length, t) in enumerate(zip(lengths, times), 1):
            print("level %2d: main line %5.0f units, %3d s, reward %d" % (n, length, t, rewards[n - 1]))
    return 0
