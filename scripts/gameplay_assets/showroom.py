"""The train showroom: the eight trains on a turntable with their panels, statistics bars, prices and
the buttons that browse, buy, try and play them."""
from .format import comp, obj
from .promo import promo_card
from .screens import bind, portrait, ui
from .menu_widgets import (DARK, DOG, PANEL, TRAIN_NAMES, TRAIN_PRICES, at, back_key, btn, coin_badge, enter_key, pop_in,
    stretch, text)



def train_panel(i):
    price = TRAIN_PRICES[i]
    kids = []
    if i > 0:
        kids.append(stretch("Lock", [], [
            text("Price", (0, 20), (340, 40), "LOCKED - %d COINS" % price, 24, "#FFD060", True),
            btn("Buy", (90, -30), (170, 56), "#D08A10", "BUY %d" % price, bind(DOG, "UnlockDog", price), font=22)]
            # Trains 1..7 may also be unlocked by watching a video.
            + ([btn("Video", (-90, -30), (170, 56), "#8040C0", "VIDEO UNLOCK", bind(DOG, "UnlockOnVideo"), font=20)]
               if i <= 7 else [])))
    else:
        kids.append(stretch("Lock", [], [], active=False))
    kids.append(text("Name", (0, 70), (340, 50), TRAIN_NAMES[i].upper(), 32, "#FFFFFF", True))
    # Low enough to leave the back button's corner free in a short (21:9) window.
    return at("Panel%d" % i, (0, 0.5), (200, 140), (360, 190), [comp("Image", color="#0A142890")],
              [kids[0]] + kids[1:], active=i == 0)


def stat_bar(j, caption):
    y = -110 - 50 * j
    return at("Stat%d" % j, (0, 0.5), (250, y), (260, 24), [comp("Image", color="#0A1428C0"),
                                                           comp("filled", endpoint=0)], [
        ui("Fill", (0, 0), (0, 0), [comp("Image", color="#40C0F0", type="Filled", fillMethod="Horizontal",
                                         fillAmount=0)], anchor=((0, 0), (1, 1))),
        text("Caption", (-185, 0), (100, 30), caption, 20, align="MiddleRight")])


def showroom_canvas():
    d = "#DogSelectionCanvas/"
    return obj("DogSelectionCanvas", [comp("Canvas", referenceResolution=[1280, 720], sortingOrder=1)], [
        # Upright, under the back button's and the coins' corners.
        portrait(at("TopBar", (0.5, 1), (0, -45), (700, 70), [comp("Text", text="CHOOSE YOUR TRAIN", fontSize=44,
                                                                    color="#FFD400", bold=True,
                                                                    alignment="MiddleCenter", raycastTarget=False)]),
                 (0, -75)),
        coin_badge("Coins", None),
        btn("Back", (90, -45), (150, 60), "#606060", "BACK", None, anchor=(0, 1), extra=[back_key()]),
    ] + [train_panel(i) for i in range(8)] + [
        stat_bar(0, "SPEED"), stat_bar(1, "POWER"), stat_bar(2, "BRAKES"),
        at("LockSprite", (0.5, 0.5), (0, 40), (90, 90), [comp("Image", sprite="lock", color="#FFFFFFD0")]),
        btn("Prev", (80, 0), (90, 120), "#2A3E66", "<", bind(DOG, "OnBackPressed"), anchor=(0, 0.5), font=60,
            active=False),
        btn("Next", (-80, 0), (90, 120), "#2A3E66", ">", bind(DOG, "OnNextPressed"), anchor=(1, 0.5), font=60),
        # One of our other games, between the next arrow and the train.
        promo_card("IconLinkHandler", "DogSelectionCanvas/Promo", "promo.train_selection_url", (-250, 90),
                   anchor=(1, 0.5)),
        btn("Play", (-170, 60), (300, 90), "#20A040", "PLAY", None, anchor=(1, 0), font=40, extra=[enter_key()]),
        btn("Try", (-170, 60), (300, 90), "#8040C0", "TRY (VIDEO)", bind(DOG, "TryTrainOnVideo"), anchor=(1, 0),
            font=28, active=False),
        # On a dark strip: the turntable's yellow ring passes behind it.
        # Above the buttons along the bottom, however narrow the window.
        at("Special", (0.5, 0), (0, 130), (540, 40), [comp("Image", color="#000000A0", raycastTarget=False),
                                                     comp("Text", text="Locked trains open with coins or on daily rewards",
                                                          fontSize=20, color="#C8D8F0", alignment="MiddleCenter",
                                                          raycastTarget=False)]),
        stretch("NotCash", [comp("Image", color=DARK)], [
            at("Box", (0.5, 0.5), (0, 0), (640, 280), [comp("Image", color=PANEL), pop_in()], [
                text("Text", (0, 50), (600, 80), "Not enough coins yet.\nWin levels or claim daily rewards.", 28),
                btn("Ok", (0, -80), (220, 64), "#20A040", "OK", bind(DOG, "OffNoCash"),
                    extra=[back_key(), enter_key()])])], active=False),
        at("Success", (0.5, 0.5), (0, 200), (760, 80), [comp("Image", color="#103010E0")], [
            text("Text", (0, 0), (740, 70), "", 30, "#80FF80", True)], active=False),
        stretch("Loading", [comp("Image", color="#000000FF")], [
            text("Text", (0, 30), (600, 80), "LOADING...", 44, bold=True),
            at("Bar", (0.5, 0.5), (0, -40), (500, 30), [
                comp("Image", color="#202830"),
                comp("Slider", fillRect=d + "Loading/Bar/Fill:RectTransform", minValue=0, maxValue=1, value=0,
                     interactable=False),
                comp("LoadingProgress", multiplaxer=60, slider=d + "Loading/Bar:Slider",
                     ShowLoadingAmount=d + "Loading/Bar/Percent:Text")], [
                ui("Fill", (0, 0), (0, 0), [comp("Image", color="#FFD400")], anchor=((0, 0), (1, 1))),
                text("Percent", (0, -40), (200, 40), "0%", 26)]),
            obj("Loader", [comp("SceneLoaderKit", loadingScreen=d + "Loading")]),
        ], active=False),
    ], active=False)


def showroom_loco(i):
    # The same models the train drives with: the body 2.5 over the rails, a bogie at each end.
    mesh = lambda name: [comp("MeshRenderer", model=name)]
    return obj("Train%d" % i, None, [
        obj("body", mesh("loco_%d" % i), pos=[0, 2.62, 0]),
        obj("front", mesh("bogie"), pos=[0, 0.12, 4]),
        obj("back", mesh("bogie"), pos=[0, 0.12, -4]),
    ], active=i == 0)


def showroom():
    return obj("Showroom", None, [
        obj("Stand", [comp("Turntable", degreesPerSecond=14)], [showroom_loco(i) for i in range(8)]),
        obj("enviroment", None, [
            obj("Floor", [comp("ShapeRenderer", shape="Cylinder", size=[22, 0.4, 22], color="#3A4660")],
                pos=[0, -0.2, 0]),
            obj("Ring", [comp("ShapeRenderer", shape="Cylinder", size=[24, 0.2, 24], color="#FFD400")],
                pos=[0, -0.35, 0]),
            obj("Rails", [comp("ShapeRenderer", shape="Box", size=[2.2, 0.15, 20], color="#707070")],
                pos=[0, 0.05, 0]),
        ]),
        obj("Dust", [comp("ShapeRenderer", shape="Cylinder", size=[8, 0.05, 12], color="#C8B89A")],
            pos=[0, 0.02, 0]),
    ])
