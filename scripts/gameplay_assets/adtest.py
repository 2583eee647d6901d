"""The ad test screens that come with the ad set-up, for trying every ad placement without playing:
scenes/AdsTest.json, a test menu (a main panel with the MREC, a selection panel that asks for an
interstitial and starts a level straight away), and scenes/GamePlay.json, a test gameplay screen
whose pause, game-over and success panels ask for the ads the real in-level screens ask for.
`junction --scene AdsTest` opens the menu; its GAMEPLAY button loads "GamePlay"."""
from .format import comp, obj, write
from .menu_widgets import PANEL, at, back_key, btn, stretch, text
from .screens import bind

TEST_LEVELS = [1, 2, 3, 13, 17, 20]
MENU = "#AdsTestCanvas:AdsTest_Lumo"
GAME = "#GamePlayCanvas:GamePlayTest_Lumo"


def _scene(name, canvas):
    return {"name": name,
            "render": {"skyTopColor": "#18102C", "skyBottomColor": "#3A2A60", "ground": False},
            "objects": [
                obj("Main Camera", [comp("Camera", fieldOfView=60)], pos=[0, 2, -10], tag="MainCamera"),
                obj("PrefsManager", [comp("PrefsManager")]),
                canvas,
            ]}


def _title(caption, sub):
    return [text("Title", (0, 250), (1000, 80), caption, 56, "#FFD400", True),
            text("Sub", (0, 190), (1000, 40), sub, 24, "#C8D8F0")]


def level_button(k, n):
    """Stores level n and loads the gameplay scene at once, past the showroom."""
    lsm = "#AdsTestCanvas/Selection/Level%d:LevelSelectionManager" % n
    b = btn("Level%d" % n, (-375 + 150 * k, 0), (120, 120), "#2E6FD0", str(n),
            bind(lsm, "SetLevelValue", n) + bind(lsm, "LoadGamePlay"), font=44)
    b["components"].append(comp("LevelSelectionManager"))
    return b


def ads_test_scene():
    main = stretch("Main", [comp("Image", color="#0C1830F0"), comp("RectBannerManager")], _title(
        "AD TEST", "The MREC shows on this panel; the selection asks for an interstitial when it opens.") + [
        btn("Selection", (-220, 0), (380, 90), "#20A040", "SELECTION", bind(MENU, "BtnSelection")),
        btn("GamePlay", (220, 0), (380, 90), "#C08010", "GAMEPLAY", bind(MENU, "BtnGamePlay")),
    ])
    selection = stretch("Selection", [comp("Image", color="#101C38F0"), comp("Adscaller_Lumo", isLoading=True)],
                        _title("LEVELS", "Straight into the level, in the mode and with the train last chosen.") +
                        [level_button(k, n) for k, n in enumerate(TEST_LEVELS)] + [
        btn("Back", (90, 45), (150, 60), "#606060", "BACK", bind(MENU, "BtnMainMenu"), anchor=(0, 0),
            extra=[back_key()]),
    ], active=False)
    canvas = obj("AdsTestCanvas", [
        comp("Canvas", referenceResolution=[1280, 720]),
        comp("AdsTest_Lumo", MainMenuPannel="#AdsTestCanvas/Main", selectionPannel="#AdsTestCanvas/Selection"),
        # Its conversions are for layouts designed at the canvas's 1280 x 720.
        comp("AppController_Lumo"),
    ], [main, selection])
    return _scene("AdsTest", canvas)


def _panel(name, color, caption, components, active=False, extra=()):
    return stretch(name, [comp("Image", color="#0A1020C8")] + components, [
        at("Box", (0.5, 0.5), (0, 0), (760, 380), [comp("Image", color=PANEL)], [
            text("Title", (0, 120), (700, 80), caption, 52, color, True),
            btn("Back", (-170, -110), (300, 70), "#20A040", "BACK", bind(GAME, "btnBack"), extra=[back_key()]),
            btn("Menu", (170, -110), (300, 70), "#606060", "MAIN MENU", bind(GAME, "btnBackMainMenu")),
        ] + list(extra))], active=active)


def game_play_scene():
    g = "#GamePlayCanvas/"
    success = _panel("Success", "#40E070", "SUCCESS", [
        comp("Adscaller_Lumo", isDelay=True),
        comp("EnableEffect", Effect=g + "Success/Box/Stars")],
        extra=[at("Stars", (0.5, 0.5), (0, 40), (420, 60), [], [
            at("Star%d" % k, (0.5, 0.5), (-140 + 70 * k, 0), (56, 56), [comp("Image", sprite="star", color="#FFD400")])
            for k in range(5)], active=False)])
    game_on = stretch("GameOn", [], [
        text("Title", (0, 250), (1000, 80), "TEST GAMEPLAY", 56, "#FFD400", True),
        text("Sub", (0, 190), (1000, 40), "Each panel asks for the ads the level's own screens ask for.", 24,
             "#C8D8F0"),
        btn("Pause", (-340, 0), (300, 90), "#3060C0", "PAUSE", bind(GAME, "btnPause")),
        btn("GameOver", (0, 0), (300, 90), "#C03030", "GAME OVER", bind(GAME, "btnGameOver")),
        # The finish effect is shown by the control that ends the test game.
        btn("Success", (340, 0), (300, 90), "#20A040", "SUCCESS",
            bind(GAME, "btnGameSuccess") + bind(g + "Success:EnableEffect", "EnableFinsihEffect")),
    ])
    canvas = obj("GamePlayCanvas", [
        comp("Canvas", referenceResolution=[1280, 720]),
        comp("GamePlayTest_Lumo", pasuePannel=g + "Pause", gameOverPannel=g + "GameOver",
             gameSuccessPannel=g + "Success", gameOn=g + "GameOn"),
    ], [
        stretch("Background", [comp("Image", color="#101C38")]),
        game_on,
        _panel("Pause", "#FFFFFF", "PAUSED", [comp("Adscaller_Lumo", isLoading=True), comp("RectBannerManager")]),
        _panel("GameOver", "#FF6060", "GAME OVER", [comp("Adscaller_Lumo"), comp("RectBannerManager")]),
        success,
    ])
    return _scene("GamePlay", canvas)


def write_ad_test_scenes():
    write("scenes/AdsTest.json", ads_test_scene())
    write("scenes/GamePlay.json", game_play_scene())
