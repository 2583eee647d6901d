"""The rim on the HUD's read-outs: the numbers and captions drawn straight over the scenery (speed,
limit, XP, the timer, the throttle's caption, the notices) get a dark outline, so they read on a
bright sky as on dark ground. Texts on a panel or a button of their own need none."""

READOUTS = ("SpeedText", "SpeedCaption", "LimitText", "LimitCaption", "ExpText", "ExpCaption", "Timer", "Caption",
            "GuideStop", "GuideOver", "XpPlus", "XpMinus", "ExpDown", "TimeUp")
WIDTH = 2  # canvas units: two pixels at 1280 x 720


def outlined(canvas):
    """`canvas` with the outline set on the texts of its read-out objects (wherever they sit in it)."""
    def walk(o):
        if o.get("name") in READOUTS:
            for c in o.get("components", []):
                if c["type"] == "Text":
                    c.setdefault("fields", {})["outlineWidth"] = WIDTH
        for child in o.get("children", []) or []:
            walk(child)
    walk(canvas)
    return canvas
