"""Advertising: the house-ad creatives (pictures promoting the game's own modes, trains and coin
mode, each with an eCPM) in ads/catalogue.json and sprites/ad_*.png, the run's ad objects
(prefabs/AdObjects.json: AdsManager with its loading panel, the secondary network's mediator and
slots, the rewarded-video controller, the consent prompt) and the ad placements of the gameplay
scene's screens."""
import math

from .format import comp, obj, write, write_png
from .screens import bind, button, fit, label, portrait, ui

FULL = ["interstitial", "rewarded", "rewarded_interstitial", "app_open"]

# id, picture, title, kinds, eCPM in US dollars
CREATIVES = [
    ("coin_mode", "ad_coin_mode", "FREE MODE - drive the coin run and fill your pockets!", FULL, 12.0),
    ("challenge", "ad_challenge", "CHALLENGE - 20 levels of signals, junctions and stations", FULL, 9.5),
    ("showroom", "ad_showroom", "NEW TRAINS in the showroom - try one after a video", FULL, 11.0),
    ("banner_coins", "ad_banner_coins", "Coins are waiting in FREE MODE", ["banner"], 0.8),
    ("banner_trains", "ad_banner_trains", "Eight trains to drive", ["banner"], 0.6),
    ("mrec_training", "ad_mrec_training", "TRAINING - practise every junction", ["mrec"], 2.2),
    ("mrec_challenge", "ad_mrec_challenge", "Can you finish all 20?", ["mrec"], 1.9),
]

AD_UNITS = {  # local ad unit ids (settings may replace them)
    "interstitial": "4a1c7e20b9d35f68", "rewarded": "7d2e9b41c6a08f35", "banner": "c3f05a8e1d2b7946",
    "mrec": "92b6d1e07f4ac853", "app_open": "e5a8304c2f9b61d7",
}
SECONDARY_INTERSTITIALS = ["house-pub-7314/1001", "house-pub-7314/1002", "house-pub-7314/1003"]
SECONDARY_REWARDED = ["house-pub-7314/2001", "house-pub-7314/2002"]
SECONDARY_REWARDED_INTERSTITIALS = ["house-pub-7314/2001", "house-pub-7314/2002", "house-pub-7314/2003"]


def _mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def _sky(top, bottom):
    return lambda x, y: _mix(top, bottom, y) + (255,)


def _train(x, y, left, base, scale, body, stripe):
    """A side view of a locomotive with its nose to the right: box, cab, wheels."""
    u, v = (x - left) / scale, (base - y) / scale  # v up from the rail
    if 0 <= u <= 1.0:
        for wx in (0.15, 0.38, 0.62, 0.85):
            if math.hypot(u - wx, v - 0.06) < 0.07:
                return (30, 30, 34, 255)
        if 0.06 < v < 0.34 and u < 0.86 or 0.06 < v < 0.26 and u < 1.0 - (v - 0.06) * 0.7:
            return stripe + (255,) if 0.18 < v < 0.22 else body + (255,)
        if 0.34 <= v < 0.5 and 0.08 < u < 0.32:
            return (170, 210, 240, 255) if 0.38 < v < 0.46 and 0.12 < u < 0.28 else body + (255,)
    return None


def _coin(x, y, cx, cy, r):
    d = math.hypot(x - cx, (y - cy) * 1.0)
    if d < r * 0.62:
        return (255, 200, 0, 255)
    if d < r:
        return (255, 232, 100, 255)
    return None


def _rails(x, y, base):
    if base < y < base + 0.012:
        return (120, 110, 100, 255)
    if base + 0.012 <= y < base + 0.03 and (x * 40) % 1 < 0.35:
        return (90, 60, 40, 255)
    return None


def _layered(*layers):
    def px(x, y):
        for layer in layers:
            c = layer(x, y)
            if c:
                return c
        return (0, 0, 0, 255)
    return px


def write_pictures():
    coins = [(0.2 + 0.12 * k, 0.3 + 0.08 * math.sin(k * 1.7), 0.045) for k in range(6)]
    write_png("sprites/ad_coin_mode.png", 320, 180, _layered(
        lambda x, y: next((c for c in (_coin(x, y * 0.5625 / 0.5625, cx, cy, r) for cx, cy, r in coins) if c), None),
        lambda x, y: _train(x, y, 0.3, 0.78, 0.4, (40, 140, 90), (255, 215, 0)),
        lambda x, y: _rails(x, y, 0.78),
        _sky((255, 190, 60), (200, 90, 20))), samples=1)
    write_png("sprites/ad_challenge.png", 320, 180, _layered(
        lambda x, y: (220, 30, 30, 255) if math.hypot(x - 0.16, y - 0.3) < 0.05 else None,
        lambda x, y: (40, 40, 40, 255) if 0.15 < x < 0.17 and 0.3 < y < 0.78 else None,
        lambda x, y: _train(x, y, 0.32, 0.78, 0.45, (190, 40, 40), (240, 224, 160)),
        lambda x, y: _rails(x, y, 0.78),
        _sky((40, 80, 160), (150, 200, 240))), samples=1)
    write_png("sprites/ad_showroom.png", 320, 180, _layered(
        lambda x, y: _train(x, y, 0.08, 0.7, 0.36, (30, 110, 210), (255, 255, 255)),
        lambda x, y: _train(x, y, 0.56, 0.7, 0.36, (140, 70, 170), (240, 200, 20)),
        lambda x, y: (70, 70, 80, 255) if 0.7 < y < 0.74 else None,
        lambda x, y: _mix((60, 60, 70), (20, 20, 26), abs(x - 0.5) * 2) + (255,) if y > 0.74 else None,
        _sky((25, 25, 40), (70, 70, 95))), samples=1)
    write_png("sprites/ad_banner_coins.png", 320, 50, _layered(
        lambda x, y: next((c for c in (_coin(x, y * 0.16, 0.08 + 0.05 * k, 0.08, 0.03) for k in range(3)) if c), None),
        _sky((255, 200, 70), (220, 120, 30))), samples=1)
    write_png("sprites/ad_banner_trains.png", 320, 50, _layered(
        lambda x, y: _train(x, y * 0.16, 0.02, 0.14, 0.1, (200, 60, 40), (250, 230, 160)),
        lambda x, y: _train(x, y * 0.16, 0.14, 0.14, 0.1, (40, 120, 200), (255, 255, 255)),
        _sky((50, 90, 170), (120, 170, 230))), samples=1)
    write_png("sprites/ad_mrec_training.png", 150, 125, _layered(
        lambda x, y: (255, 255, 255, 255) if abs((x - 0.5) - (0.7 - y) * 0.5) < 0.02 and 0.35 < y < 0.7 else None,
        lambda x, y: _train(x, y * 0.83, 0.2, 0.72, 0.55, (22, 160, 133), (247, 249, 249)),
        lambda x, y: _rails(x, y * 0.83, 0.72),
        _sky((60, 150, 90), (160, 220, 150))), samples=1)
    write_png("sprites/ad_mrec_challenge.png", 150, 125, _layered(
        lambda x, y: (255, 210, 40, 255) if math.hypot(x - 0.5, y - 0.38) < 0.2 and
        math.hypot(x - 0.5, y - 0.38) > 0.13 else None,
        lambda x, y: _rails(x, y * 0.83, 0.72),
        _sky((120, 30, 30), (220, 90, 60))), samples=1)


def write_catalogue():
    write("ads/catalogue.json", {"creatives": [
        {"id": i, "picture": p, "title": t, "kinds": k, "ecpm": e} for i, p, t, k, e in CREATIVES]})


def ad_objects():
    """The run's ad objects: they survive scene loads once the first scene has them."""
    loading = ui("Loading", (0, 0), (1280, 720), [comp("Image", color="#000000D0")], [
        label("Text", (0, 40), (800, 60), "Loading ad...", 40),
        ui("Bar", (0, -40), (600, 24), [
            comp("Image", color="#303030"),
            comp("Slider", fillRect="#AdsManager/AdCanvas/Loading/Bar/Fill:RectTransform",
                 minValue=0, maxValue=1, value=0, interactable=False)],
           [ui("Fill", (0, 0), (0, 0), [comp("Image", color="#FFD700")], anchor=((0, 0), (1, 1)))]),
        label("Percent", (0, -90), (300, 50), "0%", 30),
    ], active=False)
    loading["components"].append(comp("LoadingProgress", multiplaxer=50,
                                      slider="#AdsManager/AdCanvas/Loading/Bar:Slider",
                                      ShowLoadingAmount="#AdsManager/AdCanvas/Loading/Percent:Text"))
    manager = obj("AdsManager", [
        comp("AdsManager", InterstitialAdUnitId=AD_UNITS["interstitial"], RewardedAdUnitId=AD_UNITS["rewarded"],
             BannerAdUnitId=AD_UNITS["banner"], MRecAdUnitId=AD_UNITS["mrec"], AppOpenAdUnitId=AD_UNITS["app_open"],
             progress="#AdsManager/AdCanvas/Loading:LoadingProgress",
             Loading="#AdsManager/AdCanvas/Loading"),
    ], [obj("AdCanvas", [comp("Canvas", referenceResolution=[1280, 720], sortingOrder=900)], [loading])])
    slots = []
    for n in range(len(SECONDARY_INTERSTITIALS)):
        slots.append(obj("Interstitial%d" % (n + 1), [comp("AdMob_InterstitialHandler", enabled=False)]))
    for n in range(len(SECONDARY_REWARDED)):
        slots.append(obj("Rewarded%d" % (n + 1), [comp("AdMob_RewardedVideoHandler", enabled=False)]))
    for n in range(len(SECONDARY_REWARDED_INTERSTITIALS)):
        slots.append(obj("RewardedInterstitial%d" % (n + 1), [comp("AdMob_RewardedInderstitialHandler", enabled=False)]))
    mediator = obj("AdsMediatorManagerZR", [comp(
        "AdsMediatorManagerZR", interstitalAdUnitIds=SECONDARY_INTERSTITIALS, rewardAdUnitIds=SECONDARY_REWARDED,
        rewardInterstitialAdUnitIds=SECONDARY_REWARDED_INTERSTITIALS,
        interHandlers=["#AdsMediatorManagerZR/Interstitial%d:AdMob_InterstitialHandler" % (n + 1)
                       for n in range(len(SECONDARY_INTERSTITIALS))],
        rewardedHandlers=["#AdsMediatorManagerZR/Rewarded%d:AdMob_RewardedVideoHandler" % (n + 1)
                          for n in range(len(SECONDARY_REWARDED))],
        RewardedInderstitialHandlers=[
            "#AdsMediatorManagerZR/RewardedInterstitial%d:AdMob_RewardedInderstitialHandler" % (n + 1)
            for n in range(len(SECONDARY_REWARDED_INTERSTITIALS))])], slots)
    return obj("AdObjects", [], [
        manager,
        mediator,
        obj("AdMobBanner", [comp("AdMob_BannerHandler", bannerID="house-pub-7314/3001", m_bannerSize="Adaptive",
                                 m_bannerPosition="Bottom")]),
        obj("RewardedAdsController", [comp("RewardedAdsController")]),
        obj("UmpManager", [comp("UmpManager")]),
    ])


def _find(objects, path):
    head, _, rest = path.partition("/")
    for o in objects:
        if o.get("name") == head:
            return _find(o.get("children", []), rest) if rest else o
    raise KeyError(path)


def _on_click(o, target, method, arg=None):
    for c in o["components"]:
        if c["type"] == "Button":
            c.setdefault("fields", {})["onClick"] = bind(target, method, arg)


def place_in_gameplay(objects):
    """The gameplay scene's ad placements: interstitials after the pause, complete and fail screens,
    the MREC on the pause and fail screens, the level-complete double reward (placement 5) and the
    pause screen's coins (placement 10)."""
    complete = _find(objects, "Screens/LevelComplete")
    complete["components"] += [comp("RewardedAdPanel"), comp("Adscaller_Lumo", isDelay=True)]
    _on_click(_find(objects, "Screens/LevelComplete/DoubleReward"), "#Screens/LevelComplete:RewardedAdPanel",
              "RewardedAd", 5)
    pause = _find(objects, "Screens/PauseMenu")
    pause["components"] += [comp("RewardedAdPanel"), comp("Adscaller_Lumo", isLoading=True), comp("RectBannerManager")]
    for c in pause["components"]:
        if c["type"] == "RectTransform":
            c["fields"]["sizeDelta"] = [700, 560]
            c["fields"]["anchoredPosition"] = [0, -20]
    pause["children"].append(button("Coins", (0, -235), (300, 70), "#C08000", "+500 COINS (VIDEO)",
                                    on_click=bind("#Screens/PauseMenu:RewardedAdPanel", "RewardedAd", 10), font=22))
    fail = _find(objects, "Screens/LevelFail")
    fail["components"] += [comp("Adscaller_Lumo"), comp("RectBannerManager")]


def write_ads():
    write_pictures()
    write_catalogue()
    write("prefabs/AdObjects.json", ad_objects())


# The store's video offers: videos to watch, coins paid.
STORE_OFFERS = [(1, 300), (3, 1200), (5, 2500)]


def store_panel():
    from .menus import at, btn, stretch, text
    s = "#MenuCanvas/StorePanel/"
    offers = []
    for n, (videos, coins) in enumerate(STORE_OFFERS, 1):
        offers.append(at("Offer%d" % n, (0.5, 0.5), (-330 + 330 * (n - 1), -10), (300, 330),
                         [comp("Image", color="#1C2C4C")], [
            text("Title", (0, 120), (280, 50), "OFFER %d" % n, 30, "#FFD400", True),
            at("Icon", (0.5, 0.5), (0, 50), (70, 70), [comp("Image", sprite="coin", color="#FFD700")]),
            text("Reward", (0, -20), (280, 50), str(coins), 40, "#FFD700", True),
            text("Progress", (0, -70), (280, 40), "0 / %d" % videos, 28),
            btn("Watch", (0, -125), (240, 56), "#8040C0", "WATCH VIDEO", bind(s[:-1] + ":StoreScript",
                                                                           "ShowRewardedAd", n), font=22)]))
    return fit(stretch("StorePanel", [comp("Image", color="#081020F0"), comp("StoreScript",
        numberOfvideo=[v for v, _ in STORE_OFFERS], reward=[c for _, c in STORE_OFFERS],
        watchvideoCount=[s + "Offer%d/Progress:Text" % n for n in range(1, len(STORE_OFFERS) + 1)],
        rewardText=[s + "Offer%d/Reward:Text" % n for n in range(1, len(STORE_OFFERS) + 1)],
        money=s + "Balance/Value:Text", cashtext="#MenuCanvas/Coins/Value:Text")], [
        text("Title", (0, 280), (800, 70), "STORE", 56, "#FFD400", True),
        text("Hint", (0, 215), (900, 40), "Watch videos to earn coins: each offer pays when its count is full.", 24,
             "#C8D8F0"),
    ] + offers + [
        at("Balance", (0.5, 0.5), (0, -250), (300, 56), [comp("Image", color="#00000090")], [
            at("Icon", (0, 0.5), (35, 0), (40, 40), [comp("Image", sprite="coin", color="#FFD700")]),
            text("Value", (25, 0), (200, 50), "0", 32, "#FFD700", True)]),
        btn("Back", (90, 45), (150, 60), "#606060", "BACK", bind(s[:-1] + ":StoreScript", "CloseStore"),
            anchor=(0, 0), extra=[comp("KeyShortcut", key="Escape", mode="Click")]),
    ], active=False), (1000, 640))


def place_in_menu(objects):
    """The menu scene's rewarded placements (coins from the main menu 2, the level list 3, the
    not-enough-coins panel 4, the train selection 9), the store (6), interstitials when the level
    list and the train selection open, and the MREC on the settings and exit dialogs."""
    from .menus import at, btn
    canvas = _find(objects, "MenuCanvas")
    canvas["components"].append(comp("RewardedAdPanel"))
    rap = "#MenuCanvas:RewardedAdPanel"
    # With the menu's own buttons, before its panels (settings first), so an open panel covers them.
    first_panel = next(i for i, c in enumerate(canvas["children"]) if c["name"] == "SettingsPanel")
    # Upright, below the title's line (the subtitle reaches the corner there).
    canvas["children"][first_panel:first_panel] = [
        portrait(at("VideoCoins", (1, 1), (-120, -105), (210, 50), [], [
            btn("Button", (0, 0), (210, 50), "#8040C0", "VIDEO: +500", bind(rap, "RewardedAd", 2), font=20)]),
            (0, -130)),
        portrait(btn("Store", (-120, -160), (210, 50), "#D08A10", "STORE", bind("#MenuCanvas/StorePanel:StoreScript",
                                                                                "OpenStore"), anchor=(1, 1), font=22),
                 (0, -130)),
    ]
    canvas["children"].append(store_panel())
    levels = _find(objects, "LevelSelectionCanvas")
    levels["components"].append(comp("RewardedAdPanel"))
    level_list = _find(objects, "LevelSelectionCanvas/LevelPanel0")
    level_list["components"].append(comp("Adscaller_Lumo"))
    level_list["children"].append(btn("VideoCoins", (-160, 45), (280, 60), "#8040C0", "VIDEO: +500",
                                      bind("#LevelSelectionCanvas:RewardedAdPanel", "RewardedAd", 3), anchor=(1, 0)))
    _on_click(_find(objects, "LevelSelectionCanvas/ModePanel/WatchVideo"), "#LevelSelectionCanvas:RewardedAdPanel",
              "RewardedAd", 3)
    dogs = _find(objects, "DogSelectionCanvas")
    dogs["components"] += [comp("RewardedAdPanel"), comp("Adscaller_Lumo")]
    dap = "#DogSelectionCanvas:RewardedAdPanel"
    # Bottom left: after the showroom's other controls in the keyboard's reading order.
    dogs["children"].insert(len(dogs["children"]) - 3, btn("VideoCoins", (150, 60), (240, 60), "#8040C0",
                                                           "VIDEO: +500", bind(dap, "RewardedAd", 9), anchor=(0, 0),
                                                           font=22))
    box = _find(objects, "DogSelectionCanvas/NotCash/Box")
    for c in box["children"]:
        if c["name"] == "Ok":
            c["components"][0]["fields"]["anchoredPosition"] = [150, -80]
    box["children"].append(btn("Video", (-150, -80), (260, 64), "#8040C0", "VIDEO: +1000", bind(dap, "RewardedAd", 4),
                               font=22))
    for path in ("MenuCanvas/SettingsPanel", "MenuCanvas/ExitDialog"):
        _find(objects, path)["components"].append(comp("RectBannerManager"))
