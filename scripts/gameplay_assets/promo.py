"""Cross-promotion: the promotion cards on the gameplay scene's screens (`promo_card`), the
more-games list of the menu (prefabs/MoreGames.json), the pictures of its fixed entries
(sprites/promo_*.png), and the sample catalogue that scripts/promo_server serves
(promo/catalogue.json, promo/icons/N.png)."""
import math

from .format import comp, obj, write, write_png
from .screens import bind, button, label, ui

# Our other games. The first three are also the list's fixed entries, shown before any catalogue.
GAMES = [
    ("Harbour Cranes", "com.tolvix.harbourcranes", "crane"),
    ("Snowline Bus", "com.tolvix.snowlinebus", "bus"),
    ("Canal Barge", "com.tolvix.canalbarge", "barge"),
    ("Night Freight", "com.tolvix.nightfreight", "freight"),
]
# The running game: listed in the catalogue like the others, never shown by its own widgets.
OWN = ("Junction Express", "com.tolvix.junctionexpress", "junction")


def _rounded(x, y, r=0.16):
    dx, dy = max(abs(x - 0.5) - (0.5 - r), 0), max(abs(y - 0.5) - (0.5 - r), 0)
    return math.hypot(dx, dy) < r


def _mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3)) + (255,)


def _box(x, y, x0, y0, x1, y1):
    return x0 <= x <= x1 and y0 <= y <= y1


def icon_pixel(kind):
    """pixel(x, y) of a game's icon: a rounded square with a sky and the game's vehicle."""
    skies = {"crane": ((40, 110, 200), (150, 200, 240)), "bus": ((120, 150, 190), (235, 240, 250)),
             "barge": ((30, 120, 170), (140, 210, 220)), "freight": ((10, 15, 50), (60, 50, 110)),
             "junction": ((70, 130, 210), (200, 225, 245))}
    top, bottom = skies[kind]

    def px(x, y):
        if not _rounded(x, y):
            return (0, 0, 0, 0)
        if kind == "crane":
            if y > 0.78:
                return (40, 60, 90, 255)  # the quay
            if _box(x, y, 0.26, 0.2, 0.32, 0.78) or _box(x, y, 0.22, 0.2, 0.86, 0.27):
                return (250, 200, 30, 255)  # mast and jib
            if abs(x - 0.72) < 0.01 and 0.27 < y < 0.55:
                return (30, 30, 30, 255)  # the cable
            if _box(x, y, 0.64, 0.55, 0.8, 0.68):
                return (210, 60, 50, 255)  # the container
        elif kind == "bus":
            if y > 0.75:
                return (245, 248, 255, 255)  # snow
            if _box(x, y, 0.14, 0.36, 0.86, 0.68):
                if _box(x, y, 0.2, 0.42, 0.8, 0.52) and (int((x - 0.2) * 20) % 3) != 2:
                    return (180, 220, 250, 255)  # windows
                return (40, 90, 200, 255)
            if math.hypot(x - 0.3, y - 0.7) < 0.07 or math.hypot(x - 0.7, y - 0.7) < 0.07:
                return (30, 30, 30, 255)
        elif kind == "barge":
            if y > 0.62:
                return _mix((20, 90, 140), (10, 50, 90), (y - 0.62) / 0.38)  # water
            if _box(x, y, 0.12, 0.48, 0.88, 0.62) and y - 0.48 < (0.88 - x) * 2 + 0.1:
                return (120, 60, 30, 255)  # hull
            if _box(x, y, 0.56, 0.32, 0.78, 0.48):
                return (240, 240, 230, 255)  # cabin
        elif kind == "freight":
            if math.hypot(x - 0.75, y - 0.22) < 0.08:
                return (250, 245, 200, 255)  # moon
            if y > 0.74:
                return (50, 40, 40, 255)  # track bed
            if _box(x, y, 0.1, 0.46, 0.42, 0.72) or _box(x, y, 0.46, 0.5, 0.9, 0.72):
                return (200, 120, 30, 255) if x < 0.44 else (90, 100, 110, 255)
            if math.hypot(x - 0.17, y - 0.58) < 0.045:
                return (255, 255, 160, 255)  # head lamp
        else:
            if y > 0.74:
                return (80, 70, 60, 255)
            if _box(x, y, 0.14, 0.44, 0.86, 0.72):
                return (200, 40, 40, 255) if not _box(x, y, 0.62, 0.5, 0.8, 0.6) else (180, 220, 250, 255)
            if _box(x, y, 0.2, 0.3, 0.3, 0.44):
                return (60, 60, 60, 255)  # chimney
        return _mix(top, bottom, y)
    return px


def catalogue():
    """The sample descriptor; the server puts its own address in place of ${BASE}."""
    entries = [{"AppTitle": title, "IconUrl": "${BASE}/icons/%d.png" % i, "Id": ident}
               for i, (title, ident, _) in enumerate(GAMES + [OWN])]
    return {"Version": 1, "AppsList-Android": entries, "AppsList-iOS": []}


def write_promo():
    for i, (_, _, kind) in enumerate(GAMES + [OWN]):
        write_png("promo/icons/%d.png" % i, 128, 128, icon_pixel(kind))
    for _, _, kind in GAMES[:3]:
        write_png("sprites/promo_%s.png" % kind, 96, 96, icon_pixel(kind))
    write("promo/catalogue.json", catalogue())
    write("prefabs/MoreGames.json", more_games())


def promo_card(widget, path, setting, pos, size=(190, 270), close_field="closeButton", anchor=None):
    """A single-promotion card: a frame with its caption and close button, and the game's icon with
    a GET IT strip (not PLAY, which would read as the screen's own play button). Both stay hidden until the widget has a game to show. `path` is the card's own
    path in the scene ("Screens/LevelComplete/Promo"); `anchor`, a point of the parent as (x, y)
    fractions, places it relative to an edge instead of the centre."""
    w, h = size
    side = min(w - 40, h - 110)
    icon_y = h / 2 - 46 - side / 2
    ref = "#" + path
    return ui("Promo", pos, size, [
        comp(widget, configFileUrlSetting=setting, PromoImage=ref + "/Icon:Image", PlayBtn=ref + "/Icon:Button",
             **{close_field: ref + "/Frame"}),
    ], [
        ui("Frame", (0, 0), size, [comp("Image", color="#0B1222E8")], [
            label("Caption", (-16, h / 2 - 22), (w - 44, 30), "MORE GAMES", 16, "#FFD700", bold=True),
            button("Close", (w / 2 - 20, h / 2 - 20), (32, 32), "#803030", "X", on_click=bind(ref + ":" + widget, "Close"),
                   font=18),
        ], active=False),
        ui("Icon", (0, icon_y), (side, side), [comp("Image", color="#FFFFFF"), comp("Button")], [
            ui("Play", (0, -side / 2 - 30), (side, 40), [comp("Image", color="#20A040")],
               [label("Label", (0, 0), (side, 40), "GET IT", 24, bold=True)]),
        ], active=False),
    ], anchor=(anchor, anchor) if anchor else None)


def more_games():
    """The more-games list: a canvas of its own carrying the list widget, the row template, and the
    panel the menu's MORE GAMES button opens. The including scene sets `_moreAppsBtn`."""
    fixed = [{"AppIcon": "promo_" + kind, "AppName": title, "AppId": ident} for title, ident, kind in GAMES[:3]]
    row = ui("Template", (0, 0), (0, 110), [
        comp("Image", color="#1C2A44"),
        comp("Button"),
        comp("ItemView", icon="#Template/Icon:Image", appName="#Template/Name:Text", btn="#Template:Button"),
    ], [
        ui("Icon", (-270, 0), (90, 90), [comp("Image", color="#FFFFFF", raycastTarget=False)]),
        ui("Name", (-20, 0), (380, 60), [comp("Text", text="", fontSize=30, color="#FFFFFF", alignment="MiddleLeft",
                                                 raycastTarget=False)]),
        ui("Play", (250, 0), (120, 60), [comp("Image", color="#20A040", raycastTarget=False)],
           [label("Label", (0, 0), (120, 60), "GET IT", 24, bold=True)]),
    ], active=False, anchor=((0, 1), (1, 1)))
    view = ui("View", (0, -20), (660, 420), [
        comp("Image", color="#00000040"),
        comp("ScrollRect", content="#Panel/Box/View/Content:RectTransform", viewport="#Panel/Box/View:RectTransform",
             horizontal=False, vertical=True),
    ], [
        obj("Content", [comp("RectTransform", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1],
                             anchoredPosition=[0, 0], sizeDelta=[-20, 0])]),
    ])
    panel = ui("Panel", (0, 0), (0, 0), [comp("Image", color="#000000A0")], [
        ui("Box", (0, 0), (760, 580), [comp("Image", color="#10182AF0")], [
            label("Title", (0, 245), (600, 70), "MORE GAMES", 46, "#FFD700", bold=True),
            view,
            button("Close", (330, 245), (60, 60), "#803030", "X", on_click=bind("#:MoreAppsHandler", "HideList"),
                   font=28, extra=[comp("KeyShortcut", key="Escape", mode="Click")]),
        ]),
    ], active=False, anchor=((0, 0), (1, 1)))
    return obj("MoreGames", [
        comp("Canvas", referenceResolution=[1280, 720], sortingOrder=5),
        comp("MoreAppsScrollController", _itemTemplate="#Template", _content="#Panel/Box/View/Content",
             rowHeight=110, spacing=10),
        comp("ItemLoader", AndroidApps=fixed),
        comp("MoreAppsHandler", configFileUrlSetting="promo.more_games_url", listPanel="#Panel"),
    ], [row, panel])
