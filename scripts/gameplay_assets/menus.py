"""The splash and the menu scene: the objects that live for the whole run, the main menu with its
settings, dialogs and daily rewards, the mode and level selection, and the train showroom.

Every screen is laid out to fit windows from 4:3 to 21:9: backgrounds stretch over the canvas,
bars and corner buttons anchor to their edge, and the content in between stays within 1060 x 600
canvas units, which every such window shows.
"""
from . import ads
from .format import comp, obj, write, write_png
from .levels import LEVEL_COUNT
from .scene import sound_player
from .screens import bind, fit, keys, portrait, ui
from .menu_widgets import (CAL, DAILY, DAILY_TEXT, DARK, DOG, LSH, MENU, PANEL, TRAIN_STATS, at, back_key, btn, coin_badge,
    enter_key, pop_in, slide_in, stretch, text)
from .showroom import showroom_canvas, showroom


# ---------------------------------------------------------------- objects that live for the whole run

def run_objects_prefab():
    """The splash's long-lived objects; a run started straight into a level spawns the same prefab."""
    return obj("RunObjects", [comp("PersistentRoot")], [
        sound_player(),
        obj("firebasecall", [comp("firebasecall")]),
        obj("Data", [comp("Data"), comp("ByteBrewCustom")]),
        obj("UseOfPrefListner", [comp("UseOfPrefListner")]),
        {"prefab": "AdObjects", "name": "AdObjects"},
    ])


def splash_scene():
    return {"name": "Splash",
            "render": {"skyTopColor": "#101C38", "skyBottomColor": "#2A4A80", "ground": False},
            "objects": [
                obj("Main Camera", [comp("Camera", fieldOfView=60)], pos=[0, 2, -10], tag="MainCamera"),
                obj("PrefsManager", [comp("PrefsManager")]),
                {"prefab": "RunObjects", "name": "RunObjects"},
                obj("SplashCanvas", [comp("Canvas", referenceResolution=[1280, 720])], [
                    stretch("Background", [comp("Image", color="#101C38")]),
                    text("Title", (0, 90), (1000, 120), "JUNCTION EXPRESS", 84, "#FFD400", True),
                    text("Subtitle", (0, 10), (900, 50), "Drive the line. Take the junctions. Stop on time.", 30,
                         "#C8D8F0"),
                    at("Loco", (0.5, 0.5), (0, -110), (240, 70), [comp("Image", color="#C03030"),
                                                                   slide_in(-110, -110)], [
                        at("Cab", (0, 1), (40, 15), (70, 50), [comp("Image", color="#404650")]),
                        at("Stripe", (0.5, 0.5), (0, -5), (240, 10), [comp("Image", color="#F0E0A0")])]),
                    at("Bar", (0.5, 0), (0, 110), (600, 26), [comp("Image", color="#00000080"),
                                                              comp("FilledLoading", endpoint=600)], [
                        ui("Fill", (0, 0), (0, 0), [comp("Image", color="#FFD400", type="Filled",
                                                         fillMethod="Horizontal", fillAmount=0)],
                           anchor=((0, 0), (1, 1)))]),
                    # The scene loader shows it when the menu starts loading.
                    text("Progress", (0, 60), (600, 50), "LOADING...", 30, "#FFFFFF", anchor=(0.5, 0), active=False),
                ]),
                # The switcher that starts the progression analytics, tells the menu it is entered
                # from the splash and has the app-open ad greet the player over the menu.
                obj("Splash", [comp("SceneSwitch_Lumo", time=3, sceneLoader="#Splash:SceneLoaderKit"),
                               comp("SceneLoaderKit", loadingScreen="#SplashCanvas/Progress")]),
            ]}


# ---------------------------------------------------------------- main menu

def check(name, pos, caption, on_click, mark_name):
    """A choice with a tick mark the menu switches on for the current value."""
    return btn(name, pos, (150, 56), "#2A3E66", caption, on_click, font=22, children=[
        at(mark_name, (1, 1), (-10, -10), (22, 22), [comp("Image", color="#40E060")], active=False)])


def settings_panel():
    box = "#MenuCanvas/SettingsPanel/Box"
    hud = box + ":HudTextSize"
    return fit(stretch("SettingsPanel", [comp("Image", color=DARK)], [
        at("Box", (0.5, 0.5), (0, 0), (860, 560), [
            comp("Image", color=PANEL), pop_in(),
            # The HUD's text size: the mark of the size in force; a choice is saved in the user's
            # settings file (hud.text_scale).
            comp("HudTextSize", marks=[box + "/Hud%d/Mark" % p for p in (100, 120, 140)], choices=[1.0, 1.2, 1.4])], [
            text("Title", (0, 235), (700, 70), "SETTINGS", 48, "#FFD400", True),
            text("VolumeCaption", (-300, 160), (200, 50), "VOLUME", 26, align="MiddleLeft"),
            at("Volume", (0.5, 0.5), (60, 160), (420, 34), [
                comp("Image", color="#0A1428"),
                comp("Slider", fillRect="#MenuCanvas/SettingsPanel/Box/Volume/Fill:RectTransform",
                     handleRect="#MenuCanvas/SettingsPanel/Box/Volume/Handle:RectTransform", minValue=0, maxValue=1,
                     value=1, onValueChanged=bind(MENU, "SettingVolume"))], [
                ui("Fill", (0, 0), (0, 0), [comp("Image", color="#40C040")], anchor=((0, 0), (1, 1))),
                ui("Handle", (0, 0), (24, 44), [comp("Image", color="#F0F0F0")])]),
            btn("Mute", (330, 160), (110, 50), "#606060", None, None, children=[
                ui("SoundOffFace", (0, 0), (110, 50), [
                    comp("Image", color="#306030"), comp("Button", onClick=bind(MENU, "MuteEvent"))],
                    [text("Label", (0, 0), (110, 50), "MUTE", 22, bold=True)]),
                ui("SoundOnFace", (0, 0), (110, 50), [
                    comp("Image", color="#803030"), comp("Button", onClick=bind(MENU, "UnMuteEvent"))],
                    [text("Label", (0, 0), (110, 50), "UNMUTE", 22, bold=True)], active=False)]),
            text("QualityCaption", (-300, 85), (200, 50), "QUALITY", 26, align="MiddleLeft"),
            check("Low", (-60, 85), "LOW", bind(MENU, "SetGraphicQuality", 1), "Mark"),
            check("Medium", (110, 85), "MEDIUM", bind(MENU, "SetGraphicQuality", 3), "Mark"),
            check("High", (280, 85), "HIGH", bind(MENU, "SetGraphicQuality", 6), "Mark"),
            text("ControlsCaption", (-300, 10), (200, 50), "CONTROLS", 26, align="MiddleLeft"),
            check("Arrows", (-60, 10), "ARROWS", bind(MENU, "SetControlls", 0), "Mark"),
            check("Steering", (110, 10), "WHEEL", bind(MENU, "SetControlls", 1), "Mark"),
            check("Tilt", (280, 10), "TILT", bind(MENU, "SetControlls", 2), "Mark"),
            text("HudCaption", (-300, -65), (200, 50), "HUD TEXT", 26, align="MiddleLeft"),
            check("Hud100", (-60, -65), "100%", bind(hud, "SetTextScale", 1.0), "Mark"),
            check("Hud120", (110, -65), "120%", bind(hud, "SetTextScale", 1.2), "Mark"),
            check("Hud140", (280, -65), "140%", bind(hud, "SetTextScale", 1.4), "Mark"),
            btn("Keys", (-360, -160), (120, 60), "#6040A0", "KEYS", bind("#MenuCanvas/ControlsPanel:ControlsPanel", "Show"), font=22),
            btn("Privacy", (-150, -160), (260, 60), "#3060C0", "PRIVACY POLICY", bind(MENU, "Visitwebsite"),
                font=22),
            btn("Back", (150, -160), (260, 60), "#20A040", "DONE", bind(MENU, "BackfromSettingPannel"),
                extra=[back_key()]),
            text("Hint", (0, -235), (800, 40), "Keyboard: arrows or Tab to move, Enter to press, Esc to go back",
                 20, "#A0B0D0"),
        ])], active=False), (860, 560))


CONTROL_ROWS = ["Throttle up", "Throttle down", "Brake (hold)", "Left arrow", "Right arrow", "Horn", "Camera",
                "Pause"]


def controls_panel():
    """The keys of every cab action (ControlsPanel): a row listens for its new key; saved at once."""
    path = "#MenuCanvas/ControlsPanel"
    rows = []
    for i, caption in enumerate(CONTROL_ROWS):
        x, y = (-210 if i % 2 == 0 else 210), 130 - 62 * (i // 2)
        rows.append(btn("Row%d" % i, (x, y), (400, 52), "#2A3E66", caption, bind(path + ":ControlsPanel", "Rebind", i),
                        font=20))
    return fit(stretch("ControlsPanel", [comp("Image", color=DARK),
                                     comp("ControlsPanel", rows=[path + "/Box/Row%d/Label:Text" % i
                                                                 for i in range(len(CONTROL_ROWS))],
                                          hint=path + "/Box/Hint:Text")], [
        at("Box", (0.5, 0.5), (0, 0), (900, 520), [comp("Image", color=PANEL), pop_in()], [
            text("Title", (0, 205), (700, 70), "KEYS", 46, "#FFD400", True),
        ] + rows + [
            text("Hint", (0, -130), (820, 40), "", 22, "#C8D8F0"),
            btn("Reset", (-150, -200), (240, 60), "#606060", "RESET", bind(path + ":ControlsPanel", "ResetControls"),
                font=22),
            btn("Done", (150, -200), (240, 60), "#20A040", "DONE", bind(path + ":ControlsPanel", "Hide"), font=22),
        ])], active=False), (900, 520))


def daily_panel():
    days = []
    for d in range(7):
        x = -375 + 125 * d
        days.append(at("Day%d" % (d + 1), (0.5, 0.5), (x, 20), (115, 190), [comp("Image", color="#25365C")], [
            text("Caption", (0, 65), (110, 40), "DAY %d" % (d + 1), 22, bold=True),
            text("Reward", (0, -10), (110, 90), DAILY_TEXT[d], 20, "#FFE070", True),
            at("Tick", (0.5, 0), (0, 25), (60, 34), [comp("Image", color="#30C050")],
               [text("Label", (0, 0), (60, 34), "OK", 20, bold=True)], active=False)]))
    path = "#MenuCanvas/DailyRewards/Box/"
    return fit(stretch("DailyRewards", [comp("Image", color=DARK)], [
        at("Box", (0.5, 0.5), (0, 0), (960, 500), [comp("Image", color=PANEL), pop_in()], [
            text("Title", (0, 205), (800, 70), "DAILY REWARDS", 46, "#FFD400", True),
            text("Status", (0, 150), (800, 40), "", 26, "#C8D8F0"),
        ] + days + [
            btn("Claim", (-130, -180), (240, 70), "#20A040", "CLAIM", bind(CAL, "ClaimPrize"), extra=[enter_key()]),
            btn("Close", (130, -180), (240, 70), "#606060", "CLOSE", bind(CAL, "ClosePanel"), extra=[back_key()]),
        ])], active=False), (960, 500))


def main_menu_canvas():
    m = "#MenuCanvas/"
    return obj("MenuCanvas", [comp("Canvas", referenceResolution=[1280, 720])], [
        stretch("Backdrop", [comp("Image", color="#0C183050")]),
        # Between the settings button and the coins, however narrow the window: the title is drawn
        # smaller where that room is short of it (a 4:3 window). Upright, the title and its line go
        # under the corners and take the window's width.
        ui("TitleBar", (0, -75), (-460, 110), [slide_in(60, -75, 0.6)], [
            portrait(ui("Title", (0, 10), (0, 90), [comp("Text", text="JUNCTION EXPRESS", fontSize=72, color="#FFD400",
                                                         alignment="MiddleCenter", bold=True, raycastTarget=False,
                                                         shrinkToFit=True)], anchor=((0, 0.5), (1, 0.5))),
                     (0, -70), (420, 0)),
            portrait(text("Subtitle", (0, -45), (900, 36), "Drive the line. Take the junctions. Stop on time.", 24,
                          "#C8D8F0"), (0, -70))], anchor=((0, 1), (1, 1))),
        coin_badge("Coins", m + "Coins/Value"),
        btn("Settings", (70, -45), (120, 56), "#3A4A6A", "SETTINGS", bind(MENU, "ShowConformSettingsPanel"),
            anchor=(0, 1), font=20),
        at("Buttons", (0.5, 0.5), (0, -30), (420, 360), [pop_in(0.1)], [
            # The mode panel opens with its video-for-coins button.
            btn("Play", (0, 130), (360, 90), "#20A040", "PLAY",
                bind(DOG, "OnMainMenuPlayClicked") + bind(DOG, "OnModeSelection"), font=40,
                extra=[enter_key()]),
            btn("Daily", (0, 30), (360, 70), "#D08A10", "DAILY REWARDS",
                bind(CAL, "OpenPanel")),
            btn("RateUs", (-92, -60), (176, 60), "#3060C0", "RATE US", bind(MENU, "RateUsButtonEvent"), font=22),
            btn("OurGames", (92, -60), (176, 60), "#3060C0", "OUR PAGE", bind(MENU, "MoreGamesEvent"), font=22),
            btn("Exit", (0, -145), (360, 60), "#803030", "EXIT", bind(MENU, "QuitBtnEvent"), extra=[back_key()]),
        ]),
        # The list of the maker's other games (the MoreGames prefab's panel).
        btn("MoreGamesButton", (140, 55), (240, 64), "#3060C0", "MORE GAMES", bind("#MoreGames:MoreAppsHandler", "ShowList"),
            anchor=(0, 0), font=24),
        # The timed rewards only report a claim (they pay nothing), so their button stays out of the menu.
        at("Gift", (1, 0), (-130, 60), (220, 80), [
            comp("Image", color="#00000090"),
            comp("TimedRewards", rewards=[{"unit": "coins", "reward": 100}, {"unit": "coins", "reward": 250},
                                          {"unit": "horn", "reward": 1}], waitSeconds=4 * 3600,
                 claimButton=m + "Gift/Claim:Button", timerText=m + "Gift/Timer:Text")], [
            btn("Claim", (0, 12), (200, 44), "#8040C0", "FREE GIFT",
                bind("#MenuCanvas/Gift:TimedRewards", "ClaimReward"), font=20),
            text("Timer", (0, -25), (200, 26), "", 18, "#E0D0FF")], active=False),
        settings_panel(),
        controls_panel(),
        daily_panel(),
        # On a box of its own over the menu's buttons.
        at("Rewarded", (0.5, 0.5), (0, 0), (840, 120), [comp("Image", color=PANEL)], [
            text("Text", (0, 0), (800, 80), "", 36, "#FFD700", True)], active=False),
        stretch("ExitDialog", [comp("Image", color=DARK)], [
            at("Box", (0.5, 0.5), (0, 0), (620, 300), [comp("Image", color=PANEL), pop_in()], [
                text("Text", (0, 70), (560, 80), "Leave the railway?", 40, bold=True),
                btn("Yes", (-130, -70), (220, 70), "#803030", "YES", bind(MENU, "Yes")),
                btn("No", (130, -70), (220, 70), "#20A040", "NO", bind(MENU, "No"), extra=[back_key(), enter_key()]),
            ])], active=False),
        fit(stretch("PrivacyDialog", [comp("Image", color=DARK)], [
            at("Box", (0.5, 0.5), (0, 0), (760, 380), [comp("Image", color=PANEL), pop_in()], [
                text("Title", (0, 130), (700, 60), "PRIVACY", 44, "#FFD400", True),
                text("Text", (0, 35), (680, 110),
                     "We keep your progress on this computer. Read how we handle data in our privacy policy.",
                     26, "#E0E8F8"),
                btn("Read", (-150, -115), (260, 70), "#3060C0", "READ POLICY", bind(MENU, "Visitwebsite"), font=22),
                btn("Accept", (150, -115), (260, 70), "#20A040", "ACCEPT", bind(MENU, "AcceptPolicy"),
                    extra=[enter_key()]),
            ])], active=False), (760, 380)),
    ])


# ---------------------------------------------------------------- modes and levels

def mode_button(name, pos, caption, sub, color, on_click, locked_note=None):
    kids = [text("Sub", (0, -40), (300, 40), sub, 20, "#E0E8F8")]
    return btn(name, pos, (310, 230), color, None, on_click, children=[
        text("Caption", (0, 40), (300, 60), caption, 38, bold=True)] + kids)


def level_button(n):
    col, row = (n - 1) // 2, (n - 1) % 2
    x, y = 95 + col * 150, 75 - row * 150
    tile = "#LevelSelectionCanvas/LevelPanel0/Scroll/Content/Level%d/" % n
    # Its record once won: three stars along the top, the best time along the bottom.
    stars = [at("Star%d" % (k + 1), (0.5, 1), (-30 + 30 * k, -16), (26, 26),
                [comp("Image", sprite="star", color="#00000070", raycastTarget=False)], active=False) for k in range(3)]
    return ui("Level%d" % n, (x, y), (120, 120), [
        comp("Image", color="#2E6FD0"),
        comp("Button", interactable=False, disabledColor="#70707080", onClick=bind(DOG, "SetLevelValue", n)),
        comp("LevelLockingCheck", ID=n),
        comp("UIShine", enabled=False, shineColor="#FFE060"),
        comp("LevelRecord", level=n, stars=[tile + "Star%d:Image" % (k + 1) for k in range(3)],
             bestTime=tile + "Best:Text")], [
        text("Number", (0, 4), (120, 60), str(n), 44, bold=True),
        at("Lock", (1, 0), (-28, 28), (46, 46), [comp("Image", sprite="lock", color="#FFFFFF")]),
        text("Best", (0, -46), (116, 22), "", 15, "#E8F0FF", bold=True)] + stars,
        anchor=((0, 0.5), (0, 0.5)))


def level_panel():
    content_width = 40 + 150 * (LEVEL_COUNT // 2)
    view = "#LevelSelectionCanvas/LevelPanel0/Scroll"
    return stretch("LevelPanel0", [comp("ScrollToCurrentLevelCareer", divider=20, SelectionScrollRect=view)], [
        # Upright, under the coins' corner.
        portrait(at("Title", (0.5, 1), (0, -60), (800, 70), [comp("Text", text="CHALLENGE", fontSize=52, color="#FFD400",
                                                                  bold=True, alignment="MiddleCenter",
                                                                  raycastTarget=False)]), (0, -75)),
        # As wide as the window leaves room for (a portrait window too), never past it.
        ui("Scroll", (0, -20), (-240, 330), [
            comp("Image", color="#0A142890"),
            comp("ScrollRect", content=view + "/Content:RectTransform", horizontal=True, vertical=False)], [
            obj("Content", [comp("RectTransform", anchorMin=[0, 0], anchorMax=[0, 1], pivot=[0, 0.5],
                                 anchoredPosition=[0, 0], sizeDelta=[content_width, 0])],
                [level_button(n) for n in range(1, LEVEL_COUNT + 1)])], anchor=((0, 0.5), (1, 0.5))),
        # Under the title, clear of the buttons along the bottom however narrow the window.
        portrait(text("Hint", (0, -128), (660, 56), "Finish a level to open the next. The shining one is yours to drive.",
                      22, "#C8D8F0", anchor=(0.5, 1)), (0, -75)),
        btn("Back", (90, 45), (150, 60), "#606060", "BACK", bind(DOG, "OnLevelSelectionBackClicked"), anchor=(0, 0),
            extra=[back_key()]),
    ], active=False)


def mode_panel():
    err = "#LevelSelectionCanvas/ModePanel/Error"
    return fit(stretch("ModePanel", [comp("Image", color="#0C1830F0")], [
        at("Title", (0.5, 1), (0, -60), (800, 70), [comp("Text", text="CHOOSE A MODE", fontSize=52,
                                                         color="#FFD400", bold=True, alignment="MiddleCenter",
                                                         raycastTarget=False)]),
        at("Modes", (0.5, 0.5), (0, -10), (1040, 260), [pop_in()], [
            mode_button("Challenge", (-345, 0), "CHALLENGE", "20 levels, one by one", "#20A040",
                        bind(LSH, "ChallangeMode", 0)),
            mode_button("Training", (0, 0), "TRAINING", "Opens after 5 levels", "#3060C0", bind(LSH, "FreeMode", False)),
            mode_button("Free", (345, 0), "FREE", "Coin run, opens on day 4", "#C08010", bind(LSH, "FreeMode", True)),
        ]),
        btn("Back", (90, 45), (150, 60), "#606060", "BACK", bind(DOG, "OnModeSelectionBackClicked"), anchor=(0, 0),
            extra=[back_key()]),
        btn("WatchVideo", (-160, 45), (280, 60), "#8040C0", "VIDEO: +500", bind(DOG, "GiveVideoReward"),
            anchor=(1, 0), active=False),
        stretch("Error", [comp("Image", color=DARK)], [
            at("Box", (0.5, 0.5), (0, 0), (760, 320), [comp("Image", color=PANEL), pop_in()], [
                text("Text", (0, 60), (700, 120), "", 30, "#FFE0A0"),
                btn("Video", (-150, -90), (260, 64), "#8040C0", "WATCH VIDEO", bind(LSH, "UnlockModeOnVideo"),
                    font=22),
                btn("Ok", (150, -90), (260, 64), "#20A040", "OK", bind(LSH, "HideError"),
                    extra=[back_key(), enter_key()]),
            ])], active=False),
    ]), (1060, 0))


def level_selection_canvas():
    return obj("LevelSelectionCanvas", [
        comp("Canvas", referenceResolution=[1280, 720], sortingOrder=1),
        comp("LevelSelecionHandler", Levels=["#LevelSelectionCanvas/LevelPanel0"],
             LevelContent=["#LevelSelectionCanvas/LevelPanel0/Scroll/Content/Level%d" % n
                           for n in range(1, LEVEL_COUNT + 1)],
             Modes="#LevelSelectionCanvas/ModePanel", errorOnMode="#LevelSelectionCanvas/ModePanel/Error",
             coinsValue="#LevelSelectionCanvas/Coins/Value:Text")], [
        stretch("Backdrop", [comp("Image", color="#0C1830E0")]),
        level_panel(),
        mode_panel(),
        coin_badge("Coins", None),
    ], active=False)


# ---------------------------------------------------------------- the menu scene

def menu_manager():
    d, m, l = "#DogSelectionCanvas/", "#MenuCanvas/", "#LevelSelectionCanvas/"
    box = m + "SettingsPanel/Box/"
    return obj("MenuManager", [
        comp("MainMenuManager", soundOn=box + "Mute/SoundOnFace", soundOff=box + "Mute/SoundOffFace",
             ExitDialog=m + "ExitDialog", settingPannel=m + "SettingsPanel", Modes=l + "ModePanel",
             rewarded=m + "Rewarded", lMark=box + "Low/Mark", MMark=box + "Medium/Mark", HMark=box + "High/Mark",
             arrow=box + "Arrows/Mark", stering=box + "Steering/Mark", tild=box + "Tilt/Mark",
             PrivacyDialog=m + "PrivacyDialog", CoinText=m + "Coins/Value:Text",
             volume_value=box + "Volume:Slider"),
        comp("DogSelectionManager",
             SpecificationValue=[{"Values": v} for v in TRAIN_STATS],
             sp_bar=[d + "Stat%d" % j for j in range(3)],
             selectedDogArray=["#Showroom/Stand/Train%d" % i for i in range(8)],
             selectedDogPanel=[d + "Panel%d" % i for i in range(8)],
             Bikes=["#Showroom/Stand/Train%d" % i for i in range(8)],
             nextBtn=d + "Next", backBtn=d + "Prev", menuCanvas="#MenuCanvas", dogSelectionCanvas="#DogSelectionCanvas",
             levelSelectionCanvas="#LevelSelectionCanvas", modeselectionCanvas=l + "ModePanel",
             lockSprite=d + "LockSprite", Play=d + "Play", tryButton=d + "Try",
             backBttnTrainSelection=d + "Back:Button", LOADING=d + "Loading", notCash=d + "NotCash",
             successPannel=d + "Success", coinText=d + "Coins/Value:Text", ls_cointext=l + "Coins/Value:Text",
             dustParticles="#Showroom/Dust", enviroment="#Showroom/enviroment", specialTrainRequiredPanel=d + "Special",
             watchvideoForCoinsButton=l + "ModePanel/WatchVideo"),
        # The ready day in green: the kit's gold would hide the cards' yellow reward text.
        comp("DailyRewards", rewards=[{"unit": u, "reward": r} for u, r in DAILY], panel=m + "DailyRewards",
             readyColor="#1E8C3A",
             dayPanels=[m + "DailyRewards/Box/Day%d" % (k + 1) for k in range(7)],
             claimButton=m + "DailyRewards/Box/Claim:Button", statusText=m + "DailyRewards/Box/Status:Text"),
        comp("IntegrationTimedRewards", timedRewards=m + "Gift:TimedRewards"),
        comp("ComingFromGameplayController"),
    ])


def menu_scene():
    return {"name": "MenuScene",
            "render": {"skyTopColor": "#1A2C58", "skyBottomColor": "#5A78B0", "fogColor": "#5A78B0",
                       "fogEndDistance": 300, "groundColor": "#2A3448", "groundColor2": "#303A50",
                       "groundTileSize": 8},
            "objects": [
                obj("Main Camera", [comp("Camera", fieldOfView=50),
                                    comp("SmoothFollow", target="#Showroom/Stand/Train0", distance=19,
                                         height=6, heightDamping=2, rotationDamping=0)],
                    pos=[-12, 6, -14], rot=[14, 40, 0], tag="MainCamera"),
                obj("PrefsManager", [comp("PrefsManager")]),
                showroom(),
                menu_manager(),
                main_menu_canvas(),
                level_selection_canvas(),
                showroom_canvas(),
                {"prefab": "MoreGames", "overrides": [{"components": [
                    {"type": "MoreAppsHandler", "fields": {"_moreAppsBtn": "#/MenuCanvas/MoreGamesButton:Button"}}]}]},
                obj("Connectivity", [comp("CheckInternetPing_Lumo"), comp("CheckInternetConnectivity_SMS")]),
                obj("MenuLoading", [comp("Canvas", referenceResolution=[1280, 720], sortingOrder=20),
                                    comp("LoadingScript", time=0.6)], [
                    stretch("Panel", [comp("Image", color="#0C1830FF")]),
                    text("Text", (0, 0), (600, 80), "LOADING...", 44, bold=True)]),
            ]}


def write_lock_sprite():
    def px(x, y):
        # A padlock: a shackle ring over a rounded body.
        if 0.22 < x < 0.78 and 0.45 < y < 0.88:
            return (240, 190, 40, 255) if abs(x - 0.5) > 0.05 or not (0.58 < y < 0.75) else (60, 40, 10, 255)
        dx, dy = x - 0.5, y - 0.45
        r = (dx * dx + dy * dy) ** 0.5
        if dy < 0 and 0.15 < r < 0.24:
            return (200, 200, 210, 255)
        return (0, 0, 0, 0)
    write_png("sprites/lock.png", 64, 64, px)


def write_star_sprite():
    from .sprites import inside_polygon, star
    poly = star(0.5, 0.53, 0.48, 0.2)
    write_png("sprites/star.png", 64, 64, lambda x, y: (255, 255, 255, 255) if inside_polygon(x, y, poly) else (0, 0, 0, 0))


def write_menu_scenes():
    write_lock_sprite()
    write_star_sprite()
    write("prefabs/RunObjects.json", run_objects_prefab())
    write("scenes/Splash.json", splash_scene())
    scene = menu_scene()
    ads.place_in_menu(scene["objects"])
    write("scenes/MenuScene.json", scene)
    # Build index 0 the splash, 1 the menu, 2 the gameplay; the demo and the ad test screens after them.
    write("scenes/build.json", {"scenes": ["Splash", "MenuScene", "SampleScene", "Demo", "AdsTest", "GamePlay"]})
