"""What every menu screen is built from: placement relative to an edge or the centre, texts,
buttons, the keys that work the screen on top, the animations screens open with, and the menus' data
(train names, prices and statistics, the daily rewards)."""
from .format import comp
from .screens import key_cap, keys, ui


MENU = "#MenuManager:MainMenuManager"
DOG = "#MenuManager:DogSelectionManager"
LSH = "#LevelSelectionCanvas:LevelSelecionHandler"
CAL = "#MenuManager:DailyRewards"
TRAIN_NAMES = ["Red Arrow", "Blue Comet", "Green Valley", "Sunset Freight", "Royal Violet", "Iron Duke",
               "Copper King", "Sea Breeze"]
# Coins to unlock each train; the first is free.
TRAIN_PRICES = [0, 500, 1500, 3000, 5000, 8000, 12000, 20000]
# Speed, power and brakes, 0..100.
TRAIN_STATS = [[45, 40, 50], [55, 45, 55], [60, 60, 50], [50, 85, 60], [70, 65, 65], [65, 90, 70],
               [80, 70, 75], [95, 80, 85]]
DAILY = [("coins", 1000), ("train", 2), ("coins", 5000), ("mode", 1), ("coins", 20000), ("trains", 2),
         ("everything", 50000)]
# Day 2's card names the train its reward unlocks.
DAILY_TEXT = ["1000\nCOINS", TRAIN_NAMES[DAILY[1][1]].upper().replace(" ", "\n"), "5000\nCOINS", "COIN\nMODE",
              "20000\nCOINS", "TWO\nTRAINS", "ALL + 50000"]
PANEL = "#14203AF0"
DARK = "#0A1020C8"


def stretch(name, components=(), children=None, active=None, inset=(0, 0)):
    o = ui(name, (0, 0), (-2 * inset[0], -2 * inset[1]), components, children, active=active,
           anchor=((0, 0), (1, 1)))
    return o


def at(name, anchor, pos, size, components=(), children=None, active=None):
    """Placed relative to a point of its parent: (0, 1) the top-left corner, (0.5, 0.5) the centre."""
    return ui(name, pos, size, components, children, active=active, anchor=(anchor, anchor))


def text(name, pos, size, value, font=28, color="#FFFFFF", bold=False, align="MiddleCenter", anchor=(0.5, 0.5),
         active=None):
    return at(name, anchor, pos, size, [comp("Text", text=value, fontSize=font, color=color, alignment=align,
                                              bold=bold, raycastTarget=False)], active=active)


def btn(name, pos, size, color, caption, on_click=None, anchor=(0.5, 0.5), font=26, extra=(), children=(),
        active=None, interactable=None, sprite=None):
    fields = {"onClick": on_click} if on_click else {}
    if interactable is not None:
        fields["interactable"] = interactable
    img = {"color": color}
    if sprite:
        img["sprite"] = sprite
    kids = [text("Label", (0, 0), size, caption, font, bold=True)] if caption else []
    return at(name, anchor, pos, size, [comp("Image", **img), comp("Button", **fields)] + list(extra),
              kids + list(children) + key_cap(size, extra), active=active)


def back_key():
    # Esc takes the back button of whatever screen is on top.
    f = keys("Escape")
    f["fields"]["onlyWhenOnTop"] = True
    return f


def enter_key():
    # Enter presses the screen's default button, only on the screen on top.
    f = keys("Return")
    f["fields"]["onlyWhenOnTop"] = True
    return f


def pop_in(delay=0.0):
    return comp("UIAnimator", ScaleXY=True, StartScale=0.6, EndScale=1.0, ScaleEase="OutBack", ScaleTime=0.35,
                delay=delay)


def slide_in(start_y, end_y, time=0.45):
    return comp("UIAnimator", MoveInY=True, StartY=start_y, EndY=end_y, YEasy="OutCubic", time=time)


def coin_badge(name, target_path, anchor=(1, 1), pos=(-120, -45)):
    return at(name, anchor, pos, (210, 60), [comp("Image", color="#00000090")], [
        at("Icon", (0, 0.5), (35, 0), (40, 40), [comp("Image", sprite="coin", color="#FFD700")]),
        text("Value", (25, 0), (140, 50), "0", 32, "#FFD700", True)])
