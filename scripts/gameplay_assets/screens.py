"""The screens of the gameplay scene: the cab's controls (GameplayCanvas) and the in-level screens
(Screens: mission, pause, complete, fail, time up, loading), with the UI building blocks they
share (rect objects, labels, buttons, key shortcuts, tutorial hands)."""
from .format import comp, obj
from .levels import BRAKE_BEFORE_STATION


def ui(name, pos, size, components=(), children=None, active=None, anchor=None, **extra):
    rt = {"anchoredPosition": list(pos), "sizeDelta": list(size)}
    if anchor:
        rt["anchorMin"], rt["anchorMax"] = list(anchor[0]), list(anchor[1])
    return obj(name, [comp("RectTransform", **rt)] + list(components), children, active=active, **extra)


def label(name, pos, size, text, font=28, color="#FFFFFF", active=None, bold=False):
    return ui(name, pos, size, [comp("Text", text=text, fontSize=font, color=color, alignment="MiddleCenter", bold=bold)],
              active=active)


def bind(target, method, arg=None):
    b = {"target": target, "method": method}
    if arg is not None:
        b["arg"] = arg
    return [b]


def key_cap(size, extra):
    """The key of a button's shortcut, small in its bottom-right corner ("Space", "Esc"), kept up to
    date with the player's bindings (KeyCap); none for a button without a shortcut."""
    shortcut = [c for c in extra if c.get("type") == "KeyShortcut" and c.get("fields", {}).get("mode", "Click")
                in ("Click", "Hold")]
    if not shortcut:
        return []
    w = min(size[0] - 8, 72)
    return [ui("KeyCap", ((size[0] - w) / 2 - 4, -size[1] / 2 + 10), (w, 16), [
        comp("Text", text="", fontSize=13, color="#FFFFFFB0", alignment="MiddleRight", raycastTarget=False),
        comp("KeyCap")])]


def button(name, pos, size, color, text, on_click=None, down=None, up=None, sprite=None, extra=(), active=None,
           font=24, children=()):
    fields = {}
    if on_click:
        fields["onClick"] = on_click
    if down:
        fields["onPointerDown"] = down
    if up:
        fields["onPointerUp"] = up
    img = {"color": color}
    if sprite:
        img["sprite"] = sprite
    kids = [label("Label", (0, 0), size, text, font)] if text else []
    return ui(name, pos, size, [comp("Image", **img), comp("Button", **fields)] + list(extra),
              kids + list(children) + key_cap(size, extra), active=active)


def keys(key, alt=None, mode="Click", rate=None, action=None):
    """A keyboard shortcut for the control on the same object (it never works a hidden control);
    `action` names the remappable action whose keys replace these once bound (ControlBindings)."""
    f = {"key": key, "mode": mode}
    if alt:
        f["altKey"] = alt
    if action:
        f["action"] = action
    if rate is not None:
        f["rate"] = rate
    return comp("KeyShortcut", **f)


def hand(name, pos, hint, hint_x=0, pad=None, hint_y=72):
    # The hint sits over the hand on a dark strip, shifted in where the hand is near the screen's edge.
    # It names the keys and the mouse (a desktop player has no fingers on the screen), or the
    # gamepad's buttons while one is plugged in.
    tip = ui("Hint", (hint_x, hint_y), (420, 40), [
        comp("Image", color="#000000A0"),
        comp("Text", text=hint, fontSize=20, color="#FFFF80", alignment="MiddleCenter", bold=True),
        comp("PromptHint", label="#GameplayCanvas/%s/Hint:Text" % name, keysText=hint, padText=pad or hint)])
    return ui(name, pos, (90, 90), [comp("Image", sprite="hand", color="#FFE0B0")], [tip], active=False)


def dock(o, anchor):
    """Anchors an element laid out from the centre of the 1280 x 720 canvas to a point of the screen
    instead ((1, 0) the bottom-right corner), where it stays at the same distance from the edges
    however wide or tall the window is."""
    rt = o["components"][0]["fields"]
    x, y = rt["anchoredPosition"]
    rt["anchorMin"] = rt["anchorMax"] = list(anchor)
    rt["anchoredPosition"] = [x - (anchor[0] - 0.5) * 1280, y - (anchor[1] - 0.5) * 720]
    return o


def fit(o, size=(0, 0), margin=10):
    """Scales an element down to fit a narrow or short window (a portrait one); `size` is what it
    holds when that is more than its rect (a panel stretched over the screen)."""
    o["components"].append(comp("FitToScreen", size=list(size), margin=margin))
    return o


# In a window taller than wide the read-outs take a row of their own under the pause and camera
# buttons, and what stacks under them moves down by as much.
PORTRAIT_DROP = -95


def portrait(o, offset=(0, PORTRAIT_DROP), grow=(0, 0)):
    o["components"].append(comp("PortraitLayout", offset=list(offset), grow=list(grow)))
    return o


def fullscreen(o):
    """Stretches an element over the whole canvas, at any aspect ratio."""
    rt = o["components"][0]["fields"]
    rt.update(anchorMin=[0, 0], anchorMax=[1, 1], anchoredPosition=[0, 0], sizeDelta=[0, 0])
    return o


TOP, BOTTOM, LEFT, RIGHT = (0.5, 1), (0.5, 0), (0, 0.5), (1, 0.5)
TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT = (0, 1), (1, 1), (0, 0), (1, 0)
CAB = "#Cab:GameHandler"
UIM = "#Screens:UIManagerObject"


def gameplay_canvas():
    throttle = ui("Throttle", (565, -110), (60, 320), [
        comp("Image", color="#202830C0"),
        comp("Slider", direction="BottomToTop", fillRect="#GameplayCanvas/Controls/Throttle/Fill:RectTransform",
             handleRect="#GameplayCanvas/Controls/Throttle/Handle:RectTransform", minValue=0, maxValue=60, value=0,
             onValueChanged=bind(CAB, "UpdateSliderValue")),
        comp("VehicleUIButton"),
        # Held, a key moves the throttle over its whole range in two seconds.
        keys("W", "UpArrow", "SliderUp", 30, action="throttle_up"),
        keys("S", "DownArrow", "SliderDown", 30, action="throttle_down"),
    ], [
        ui("Fill", (0, 0), (0, 0), [comp("Image", color="#40C040")], anchor=((0, 0), (1, 0))),
        ui("Handle", (0, 0), (20, 30), [comp("Image", color="#F0F0F0")]),
        # Above the slider: below it, a larger text would meet the brake button.
        label("Caption", (-10, 180), (160, 30), "THROTTLE", 20),
    ])
    # The loading yard's controls, shown by the forklift: the lift lever and the bay's gauge.
    # Under the distances' strip (at the largest text size too) and over the arrows and the stop hint.
    forklift_panel = ui("ForkliftPanel", (-470, -10), (220, 260), [comp("Image", color="#20283090")], [
        ui("Lift", (-50, 15), (50, 180), [
            comp("Image", color="#202830C0"),
            comp("Slider", direction="BottomToTop", fillRect="#GameplayCanvas/ForkliftPanel/Lift/Fill:RectTransform",
                 handleRect="#GameplayCanvas/ForkliftPanel/Lift/Handle:RectTransform", minValue=-1, maxValue=1,
                 value=0, onValueChanged=bind("#SliderHandler:SliderHandler", "Slider7Value")),
            keys("R", mode="SliderUp", rate=1), keys("F", mode="SliderDown", rate=1),
        ], [
            ui("Fill", (0, 0), (0, 0), [comp("Image", color="#F0B020")], anchor=((0, 0), (1, 0))),
            ui("Handle", (0, 0), (40, 24), [comp("Image", color="#F0F0F0")]),
        ]),
        label("LiftCaption", (-50, -105), (120, 30), "LIFT R/F", 18),
        ui("ParkGauge", (55, 40), (90, 90), [comp("Image", color="#40E060", type="Filled", fillMethod="Radial360",
                                                      fillAmount=0)]),
        label("ParkCaption", (55, -25), (120, 30), "LOADING", 18),
    ], active=False)
    # The chase's boost gauge: the getaway car's nitro.
    # Below the middle of the left edge: the column of lines and notices down the middle stays free.
    chase_panel = ui("ChasePanel", (-470, -60), (220, 70), [comp("Image", color="#20283090")], [
        ui("NosGauge", (0, 8), (180, 22), [comp("NOS_Filled"), comp("Image", color="#101010C0")], [
            ui("Fill", (0, 0), (180, 22), [comp("Image", color="#30A0FF", type="Filled", fillMethod="Horizontal")])]),
        label("NosCaption", (0, -20), (200, 26), "THIEF'S NITRO", 18),
        # Wide enough for its word at the largest HUD text size.
        button("Wave", (175, 0), (110, 50), "#E0A020", "WAVE",
               on_click=bind("#Level13/ChaseScene/Guard:PlayerAnimationController", "PlayAnimation", 2)),
    ], active=False)
    # The cab's arrow keys drive, so the keyboard focus stays off this canvas.
    guide = "#GameplayCanvas/"
    return obj("GameplayCanvas", [comp("Canvas", referenceResolution=[1280, 720], sortingOrder=0,
                                       keyboardNavigation=False),
                                  comp("DriveGuide", aheadText=guide + "GuideAhead:Text", stopText=guide + "GuideStop:Text",
                                       overText=guide + "ReadOuts/GuideOver:Text", stopHintWithin=BRAKE_BEFORE_STATION,
                                       introCards="#Screens/IntroCards"),
                                  # Enter (a pad's A) answers the prompt on screen.
                                  comp("PromptAnswer", cab=CAB),
                                  # The player's text size (hud.text_scale) for every text on it.
                                  comp("TextScale"), comp("HudTextSize", target="#GameplayCanvas:TextScale"),
                                  # What the horn, the brakes, a crash or a checkpoint sound says, in words.
                                  comp("SoundCaption", caption=guide + "SoundCaption:Text")], [
        # The cab's controls first: the intro camera hides the canvas's first child while it shows.
        fullscreen(ui("Controls", (0, 0), (1280, 720), [], [
            dock(throttle, RIGHT),
            dock(button("Brake", (420, -270), (150, 90), "#C02020", "BRAKE", down=bind(CAB, "breakeDown"),
                        up=bind(CAB, "breakeUp"), extra=[comp("VehicleUIButton"), keys("Space", mode="Hold", action="brake")], font=30),
                 BOTTOM_RIGHT),
            dock(button("Left", (-560, -260), (110, 110), "#FFFFFF", None, on_click=bind(CAB, "OnLeftArrowPressed"),
                        sprite="arrow_left_off", extra=[comp("VehicleUIButton"), keys("A", "LeftArrow", action="left")]), BOTTOM_LEFT),
            dock(button("Right", (-420, -260), (110, 110), "#FFFFFF", None, on_click=bind(CAB, "OnRightArrowPressed"),
                        sprite="arrow_right_off", extra=[comp("VehicleUIButton"), keys("D", "RightArrow", action="right")]), BOTTOM_LEFT),
            dock(button("Horn", (260, -285), (120, 70), "#E0A020", "HORN", on_click=bind(CAB, "PlayTrainHorn"),
                        extra=[comp("VehicleUIButton"), keys("H", action="horn")]), BOTTOM_RIGHT),
            dock(button("Camera", (570, 305), (100, 60), "#3060C0", "CAM", on_click=bind(CAB, "ChangeCamera"),
                        extra=[keys("C", action="camera")]), TOP_RIGHT),
        ])),
        # What is coming (distances along the line), the stop's rule near the station, over-speed
        # in words as well as in red.
        # The distances sit under the objective line, clear of it and of the cab's buttons at any
        # text size (both strips grow with the text).
        portrait(fit(dock(ui("GuideAhead", (0, 164), (780, 34), [
            comp("Image", color="#00000070"),
            comp("Text", text="", fontSize=22, color="#E0ECFF", alignment="MiddleCenter", bold=True)], active=False),
            TOP))),
        portrait(fit(dock(ui("GuideStop", (-60, -180), (700, 50), [
            comp("Image", color="#00000070", raycastTarget=False),
            comp("Text", text="", fontSize=30, color="#FFB030", alignment="MiddleCenter", bold=True)], active=False),
            BOTTOM)), (60, 0)),
        # Under the arrows in the corner, clear of the stop hint and of the yard's and the chase's panels.
        dock(ui("SoundCaption", (-530, -338), (170, 36), [
            comp("Image", color="#000000A0"),
            comp("Text", text="", fontSize=20, color="#FFFFFF", alignment="MiddleCenter", bold=True)], active=False),
             BOTTOM_LEFT),
        dock(button("Pause", (-580, 305), (90, 60), "#606060", "II", on_click=bind(UIM, "ShowPauseMenu"),
                    extra=[keys("Escape", action="pause")]), TOP_LEFT),
        # The read-outs on a dark strip of their own, readable over a white sky or snow.
        portrait(dock(ui("ReadOuts", (100, 287), (620, 90), [comp("Image", color="#00000078", raycastTarget=False)], [
            label("SpeedText", (-230, 13), (140, 60), "0", 44, bold=True),
            label("SpeedCaption", (-230, -27), (140, 30), "SPEED", 18),
            label("LimitText", (-100, 13), (110, 60), "20", 40, "#FF4040", bold=True),
            label("LimitCaption", (-100, -27), (140, 30), "LIMIT", 18),
            label("ExpText", (40, 13), (140, 60), "0", 36),
            label("ExpCaption", (40, -27), (140, 30), "XP", 18),
            label("Timer", (230, 13), (160, 60), "00:00", 36),
            # Flashes in place of the speed's caption, a red badge under the red read-out.
            ui("GuideOver", (-230, -27), (110, 30), [
                comp("Image", color="#D02020FF", raycastTarget=False),
                comp("Text", text="OVER!", fontSize=20, color="#FFFFFF", alignment="MiddleCenter", bold=True)],
               active=False),
        ]), TOP), (-100, PORTRAIT_DROP)),
        dock(ui("Coins", (-420, 300), (180, 60), [comp("Image", color="#00000080")],
                [label("CoinText", (20, 0), (120, 50), "0", 34, "#FFD700"),
                 ui("Icon", (-60, 0), (40, 40), [comp("Image", sprite="coin", color="#FFD700")])], active=False), TOP_LEFT),
        # The notices stack below the objective line and the distances, from the top of the window
        # (a short one too), clear of the row the banner and the stickers take.
        portrait(dock(label("XpPlus", (0, 130), (300, 50), "+5 XP", 34, "#60FF60", active=False), TOP)),
        portrait(dock(label("XpMinus", (0, 130), (300, 50), "-5 XP", 34, "#FF6060", active=False), TOP)),
        portrait(dock(label("ExpDown", (0, -50), (600, 50), "Red signal! -100 XP", 34, "#FF6060", active=False), TOP)),
        portrait(dock(label("TimeUp", (0, 70), (700, 60), "", 40, "#FF4040", active=False), TOP)),
        # The hints name the keys bound to each action now ({brake}: Space, or what the player chose).
        dock(hand("hand1", (565, -60), "{throttle_up}, or drag it up: move", -330, "{throttle_up}: move"), RIGHT),
        dock(hand("hand2", (-490, -150), "Press {left} or {right} (or click)", 80, "{left} or {right}: choose the track"),
             BOTTOM_LEFT),
        dock(hand("hand3", (420, -170), "Hold {brake} (or click) to brake", -200, "Hold {brake} to brake"), BOTTOM_RIGHT),
        dock(hand("hand4", (570, 210), "Press {camera} (or click): camera", -150, "{camera}: camera", hint_y=-85),
             TOP_RIGHT),  # its hint below it: above, it would cover the timer
        dock(hand("hand5", (260, -190), "Press {horn} (or click): horn", -20, "{horn}: horn"), BOTTOM_RIGHT),
        dock(hand("hand6", (-420, -150), "Press {right} (or click): right track", 60, "{right}: the right track"),
             BOTTOM_LEFT),
        dock(hand("hand3New", (420, -170), "Hold {brake}: brake for the station", -200, "Hold {brake}: brake for the station"),
             BOTTOM_RIGHT),
        dock(forklift_panel, LEFT),
        dock(chase_panel, LEFT),
    ], tag="MainCanvas")


def rating_prompt():
    """The star rating over the level-complete screen: it pops up a moment after the screen opens;
    four or five stars open the store's review (the Review panel hides itself again)."""
    rate = "#Screens/LevelComplete/RatingPrompt/RatePanel"
    stars = []
    for k in range(5):
        stars.append(ui("Star%d" % (k + 1), (-160 + 80 * k, 0), (70, 70), [
            comp("Image", sprite="star", color="#FFFFFF50"),
            comp("Button", onClick=bind(rate + ":RateUsHandler", "FillImage", round(0.2 * (k + 1), 1)))], [
            ui("Lit", (0, 0), (70, 70), [comp("Image", sprite="star", color="#FFD700", raycastTarget=False)],
               active=False)]))
    return obj("RatingPrompt", [comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])], [
        # High enough to cover the screen's own stars.
        ui("RatePanel", (0, 90), (660, 380), [
            comp("Image", color="#1A2A50FF"),
            comp("RateUsHandler", AllStars=[rate + "/Stars/Star%d/Lit" % (k + 1) for k in range(5)],
                 RatePannel=rate, Hand=rate + "/Hand", ReviewObject="#Screens/LevelComplete/RatingPrompt/Review",
                 levelCompleteStars="#Screens/LevelComplete/Stars"),
            comp("UIAnimator", ScaleXY=True, StartScale=0, EndScale=1, ScaleEase="OutBack", ScaleTime=0.4,
                 delay=1.5)], [
            label("Title", (0, 110), (600, 60), "ENJOYING THE RIDE?", 40, "#FFD700", bold=True),
            label("Text", (0, 60), (600, 40), "Rate Junction Express", 26),
            ui("Stars", (0, -10), (420, 80), [], stars),
            ui("Hand", (170, -60), (60, 60), [comp("Image", sprite="hand", color="#FFE0B0", raycastTarget=False)]),
            button("Later", (0, -120), (200, 56), "#606060", "LATER", on_click=bind(rate + ":RateUsHandler", "Later"),
                   extra=[keys("Escape")]),
        ], active=True),
        ui("Review", (0, 0), (640, 200), [comp("Image", color="#103010F0"), comp("ReviewManger"),
                                          comp("LoadingScript", time=3)], [
            label("Text", (0, 0), (600, 120), "Thank you! Opening the store page...", 30, "#80FF80", bold=True)],
           active=False),
    ])


# The keys in braces are the ones bound now (the dialog fills them in).
HELP = ("Throttle: drag it, or hold {throttle_up} to speed up, {throttle_down} to slow down.  Brake: hold it, or {brake}.  Arrows "
        "({left}, {right}): before a junction, to choose the branch.  {horn}: horn, {camera}: camera, {pause}: pause."
        "  Enter answers a prompt.")


def keep_replay(path, pos, size):
    """Writes the drive so far into the data folder's replays/ (K); its label says it was kept."""
    return button("KeepReplay", pos, size, "#505A70", "KEEP REPLAY", font=20,
                  on_click=bind(path + ":ReplayKeeper", "KeepReplay"),
                  extra=[comp("ReplayKeeper", status=path + "/Label:Text"), keys("K")])


def screens_canvas(objective_text=None, extra=()):
    """The in-level screens; `objective_text` is the mission statement of each level and `extra`
    the objects other areas add to the canvas (intro cards, objective lines)."""
    from .promo import promo_card  # promo builds its cards from this module's helpers
    panel = "#10182AE0"
    ui_fields = {}
    if objective_text:
        ui_fields["ObjectiveText"] = objective_text
    rewards = "#Screens/LevelComplete/"
    complete = fit(fullscreen(ui("LevelComplete", (0, 0), (1280, 720), [
        comp("Image", color="#00000050"),
        comp("AudioSource"),
        comp("LevelCompleteScript", timetocompleteLevel=rewards + "TimeText:Text", LOADING="#Screens/Loading",
             nextbutton=rewards + "Buttons/Next", levelCompleteStars=rewards + "Stars"),
        comp("MoneyCounterAdd", rate=0.05, coinsSource="#Screens/LevelComplete:AudioSource", coinsCountSound="coin",
             rewradMoneyText=[rewards + "Xp:Text", rewards + "Reward:Text", rewards + "Balance:Text"],
             startsObj=rewards + "Stars", AllButton=rewards + "Buttons", DoubleRewardBtn=rewards + "DoubleReward"),
    ], [
        ui("Panel", (0, 0), (880, 610), [comp("Image", color="#10182AD8")]),
        label("Title", (0, 260), (800, 80), "LEVEL COMPLETE", 56, "#FFD700", bold=True),
        ui("Stars", (0, 170), (360, 80), [comp("Image", sprite="stars", color="#FFD700")], active=False),
        label("TimeCaption", (-150, 90), (300, 50), "TIME", 28),
        label("TimeText", (150, 90), (300, 50), "00:00", 32),
        label("XpCaption", (-150, 30), (300, 50), "EXPERIENCE", 28),
        label("Xp", (150, 30), (300, 50), "0", 32),
        label("RewardCaption", (-150, -30), (300, 50), "REWARD", 28),
        label("Reward", (150, -30), (300, 50), "0", 32, "#FFD700"),
        label("BalanceCaption", (-150, -90), (300, 50), "COINS", 28),
        label("Balance", (150, -90), (300, 50), "0", 32, "#FFD700"),
        button("DoubleReward", (0, -165), (300, 60), "#20A040", "DOUBLE REWARD"),
        keep_replay("#Screens/LevelComplete/KeepReplay", (330, -165), (200, 60)),
        ui("Buttons", (0, -260), (900, 90), [], [
            button("Menu", (-300, 0), (220, 80), "#606060", "MENU", on_click=bind("#Screens/LevelComplete:LevelCompleteScript", "OnNextClicked")),
            button("Replay", (0, 0), (220, 80), "#3060C0", "REPLAY",
                   on_click=bind("#Screens/LevelComplete:LevelCompleteScript", "ReplayButtonEvent")),
            button("Next", (300, 0), (220, 80), "#20A040", "NEXT",
                   on_click=bind("#Screens/LevelComplete:LevelCompleteScript", "NextButtonEvent"),
                   extra=[keys("Return")]),
        ], active=False),
        # Docked right, so the card stays whole on a 4:3 window.
        dock(promo_card("SelfCrossPromotionHandler", "Screens/LevelComplete/Promo", "promo.level_complete_url",
                        (535, 40), (180, 260), close_field="closeBtn"), RIGHT),
        rating_prompt(),
    ], active=False)), (900, 620))
    return obj("Screens", [
        comp("Canvas", referenceResolution=[1280, 720], sortingOrder=10),
        comp("UIManagerObject", rcc_canvas="#GameplayCanvas", ObjectivePanel="#Screens/ObjectivePanel",
             objectiveText="#Screens/ObjectivePanel/ObjectiveText:Text", pauseMenu="#Screens/PauseMenu",
             levelCompleteMenu="#Screens/LevelComplete", levelFailMenu="#Screens/LevelFail",
             LevelfailSetment="#Screens/LevelFail/Statement:Text", timeupsDialog="#Screens/TimeUp",
             ContinuePannel="#Screens/Continue", Loading="#Screens/Loading", fade="#Screens/Fade",
             levelCompleteStars=rewards + "Stars", **ui_fields),
    ], list(extra) + [
        # Faded in and out between two objectives; the next objective's line comes at its peak.
        # The banner, the messages and the stickers take one row under the objective line and the
        # distances, from the top of the window, so they never cover the objective.
        portrait(fit(dock(ui("Banner", (0, 55), (900, 90), [comp("Image", color="#FFD70000")],
                             [label("Text", (0, 0), (880, 80), "OBJECTIVE COMPLETE", 44, "#FFFFFF", bold=True)],
                             active=False), TOP))),
        portrait(fit(dock(ui("Message", (0, 70), (900, 60), [comp("Image", color="#00000080")],
                             [label("Text", (0, 0), (880, 56), "", 30)], active=False), TOP))),
        # The game stands still while it shows; OK or Enter goes on.
        fit(ui("ObjectivePanel", (0, 0), (900, 400), [comp("Image", color=panel)], [
            label("Heading", (0, 140), (800, 60), "MISSION", 44, "#FFD700", bold=True),
            # Room for the five lines of the controls help below the heading.
            label("ObjectiveText", (0, 15), (820, 170), "", 28),
            button("Ok", (0, -130), (220, 80), "#20A040", "OK", on_click=bind(UIM, "DisableObjectivePanel"),
                   extra=[keys("Return")]),
        ], active=False)),
        # The mission and help buttons leave the pause screen first, so closing the panel they open
        # goes back to driving.
        ui("PauseMenu", (0, 0), (700, 620), [comp("Image", color=panel)], [
            label("Heading", (0, 232), (600, 60), "PAUSED", 50, bold=True),
            button("Resume", (0, 155), (300, 70), "#20A040", "RESUME", on_click=bind(UIM, "HidePauseMenu"),
                   extra=[keys("Escape", "Return")]),
            button("Mission", (0, 77), (300, 70), "#B08020", "MISSION",
                   on_click=bind(UIM, "HidePauseMenu") + bind(UIM, "ShowStatment")),
            button("Help", (0, -1), (300, 70), "#6040A0", "CONTROLS",
                   on_click=bind(UIM, "HidePauseMenu") + bind(UIM, "ShowDialog", HELP)),
            button("Replay", (0, -79), (300, 70), "#3060C0", "REPLAY", on_click=bind(UIM, "ReplayButtonEvent")),
            button("Home", (0, -157), (300, 70), "#606060", "MENU", on_click=bind(UIM, "RedirectHome")),
            promo_card("NativeAdsHandler", "Screens/PauseMenu/Promo", "promo.pause_url", (470, 0)),
        ], active=False),
        complete,
        fit(fullscreen(ui("LevelFail", (0, 0), (1280, 720), [comp("Image", color="#30000070")], [
            ui("Panel", (0, 30), (980, 480), [comp("Image", color="#2A0E0ED8")]),
            label("Title", (0, 220), (800, 80), "LEVEL FAILED", 56, "#FF5050", bold=True),
            label("Statement", (0, 90), (900, 120), "", 34),
            button("Replay", (-160, -120), (260, 80), "#3060C0", "REPLAY", on_click=bind(UIM, "ReplayButtonEvent"),
                   extra=[keys("Return")]),
            keep_replay("#Screens/LevelFail/KeepReplay", (-390, -120), (180, 80)),
            # The fail screen has stopped the engine sound already: the short way home.
            button("Home", (160, -120), (260, 80), "#606060", "MENU", on_click=bind(UIM, "RedirectToHome")),
            dock(promo_card("GameLink3Handler", "Screens/LevelFail/Promo", "promo.level_fail_url", (565, 30),
                            (140, 220)), RIGHT),
        ], active=False)), (1000, 500)),
        fit(ui("TimeUp", (0, 0), (800, 420), [comp("Image", color=panel)], [
            label("Title", (0, 130), (700, 80), "TIME UP", 56, "#FF5050", bold=True),
            label("Text", (0, 40), (700, 60), "The coin run is over.", 30),
            button("Replay", (-250, -100), (220, 80), "#3060C0", "AGAIN", on_click=bind(UIM, "ReplayButtonEvent"),
                   extra=[keys("Return")]),
            button("Continue", (0, -100), (220, 80), "#20A040", "CONTINUE", on_click=bind(UIM, "ShowContinue")),
            button("Home", (250, -100), (220, 80), "#606060", "MENU", on_click=bind(UIM, "RedirectToHome")),
            promo_card("GameLink2Handler", "Screens/TimeUp/Promo", "promo.time_up_url", (520, 0)),
        ], active=False)),
        # The coin run's continue, offered on its time-up dialog: ten more seconds on the clock. The
        # two UI animators only hide the time-up dialog and the HUD's time-up line when it is taken.
        ui("Continue", (0, 0), (700, 340), [comp("Image", color="#10182AFA"),
                                            comp("UIAnimator", StartOnEnable=False, DisableObject="#Screens/TimeUp")], [
            label("Text", (0, 60), (640, 80), "Ten more seconds for the coin run?", 34),
            button("More", (-140, -80), (240, 80), "#20A040", "+10 SECONDS", extra=[
                comp("UIAnimator", StartOnEnable=False, DisableObject="#GameplayCanvas/TimeUp")],
                on_click=bind("#LevelTimer:TimeController", "starton_failtime")
                + bind("#Screens/Continue:UIAnimator", "DisableThisAfter")
                + bind("#Screens/Continue/More:UIAnimator", "DisableThisAfter")
                + bind(UIM, "HideContinue") + bind(UIM, "Reset") + bind(UIM, "ShowGamePlay")),
            button("Close", (140, -80), (240, 80), "#606060", "NO", on_click=bind(UIM, "HideContinue")),
        ], active=False),
        portrait(dock(ui("Sticker", (0, 40), (560, 120), [comp("Image", sprite="level_complete_sticker", color="#FFD700")],
                         [label("Text", (0, 0), (540, 100), "WELL DONE!", 52, "#402000", bold=True)], active=False),
                      TOP)),
        fullscreen(ui("Fade", (0, 0), (1280, 720), [comp("Image", color="#00000060")], active=False)),
        fullscreen(ui("Loading", (0, 0), (1280, 720), [comp("Image", color="#000000FF")], [
            label("Text", (0, 0), (600, 80), "LOADING...", 44),
            obj("Loader", [comp("SceneLoaderKit", loadingScreen="#Screens/Loading")]),
        ], active=False)),
    ])
