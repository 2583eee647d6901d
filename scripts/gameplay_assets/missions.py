"""What each level asks of the driver: its intro (a camera circling the start with a name card), the
mission statement, and the ordered objectives with their on-screen line and the gate that reports
each one done. Every level ends at its station, so its last objective is the stop there; the coin
level's (entry 19, the coin mode's) is the coins themselves, which end the run when all are taken."""
from .format import comp, obj
from .levels import LEVEL_COUNT
from .screens import label, ui

INTRO_SECONDS = 3
OBJECTIVES = "#/Objectives:ObjectiveHandler"
STATION = "Stop at the station below speed 5"
COIN_COUNT = 24  # the coin level's coins, coin0 .. coin23

TITLES = {1: "First run", 2: "The broken main line", 3: "Signals and crossings", 4: "The right branch",
          13: "The getaway", 17: "The loading yard", 20: "The long sweep"}


def _kind(n):
    """How level n's first objective is done: 'main' (a gate on the main line), 'loop' (a gate on
    the loop a junction leads to), 'checkpoints' (the last of the level's checkpoint chain) or
    'coins' (the coin level)."""
    if n == 3:
        return "checkpoints"
    if n == 17:
        return "yard"
    if n == 20:
        return "coins"
    if n in (2, 4) or (n > 4 and n % 4 == 0):
        return "loop"
    return "main"


def objective_lines(n):
    kind = _kind(n)
    if kind == "coins":
        return ["Collect every coin along the line (coin run: before the time is up)"]
    if kind == "yard":
        return ["Wait in the loading bay until the cars are loaded"]
    first = {
        "main": "Drive through the gate ahead",
        "loop": "Take the branch at the junction, through its gate",
        "checkpoints": "Pass the three checkpoints in order",
    }[kind]
    if n == 2:
        first = "Take the left loop round the broken main line"
    if n == 13:
        first = "Keep up with the getaway car: through the gate by the square"
    return [first, STATION]


def statement(n):
    """The mission statement of level n (index n - 1 of the statement list)."""
    kind = _kind(n)
    if kind == "yard":
        return ("The loading yard: stop in the bay and wait while the cars are loaded. Brake gently: a hard "
                "stop from speed, or the buffer stop, throws the loaded cars off.")
    if kind == "coins":
        return ("The long sweep: keep under the limits and stop at the station. In the coin run, "
                "collect every coin along the line before the clock runs out.")
    lead = {
        1: "Your first run: open the throttle, keep the read-out under the limit and brake in time.",
        2: "The main line is broken ahead. Take the left loop at the junction and rejoin it.",
        3: "Pass the three checkpoints in order, wait at red signals and watch the level crossing.",
        4: "Take the right branch at the junction: the main line is closed beyond it.",
        13: "Thieves are racing you in a getaway car. Stop before their roadblock on the line and keep up "
            "with them through the gate by the square.",
    }.get(n)
    if lead is None:
        lead = ("Choose the branch at the junction and drive through the gate." if kind == "loop"
                else "Drive through the gate and keep under every speed limit.")
    return lead + " Then stop at the station before the time is up."


def add_to_level(n, lb):
    """The intro and the objective gates of level n, added to its builder."""
    main = lb.curves["main"]
    lb.zone(50, name="introPoint", offset=[0, 2, 0])
    lb.objects.append(obj("Intro", [comp(
        "LevelIntro", Cam="#Intro/Camera:Camera", CamDummie="#zones/introPoint",
        ToEnable=["#/Screens/IntroCards/Level%d" % n], delay=INTRO_SECONDS,
        onIntroEnd=[{"target": "#/Screens:UIManagerObject", "method": "ShowStatment"}])], [
        # Drawn instead of the follow camera while it is active (higher depth); it circles the start.
        obj("Camera", [comp("Camera", fieldOfView=55, farClipPlane=900, depth=1),
                       comp("OrbitCamera", target="#zones/introPoint", distance=34, pitch=24, orbitSpeed=30)],
            pos=[-30, 14, 20]),
    ]))
    done = [{"target": OBJECTIVES, "method": "Progressed"}]
    kind = _kind(n)
    gate = {"prefab": "Checkpoint", "active": False,
            "overrides": [{"components": [comp("Checkpoint", CheckpointActivated=done)]}]}
    if kind == "main":
        lb.zone(max(200, main.length * 0.3), name="objectiveGate", **gate)
    elif kind == "loop":
        lb.zone(lb.curves["loop"].length / 2, track="loop", name="objectiveGate", **gate)
    elif kind == "coins":
        coins = [z for z in lb.zones if z["name"] == "Coins"][0]["children"]
        assert len(coins) == COIN_COUNT, len(coins)
    elif kind == "checkpoints":
        last = [z for z in lb.zones if z["name"] == "checkpoint2"][0]
        last["overrides"] = [{"components": [comp("Checkpoint", CheckpointActivated=done)]}]


def _line(n, k):
    return "#Screens/Objectives/L%d_%d" % (n, k)


def objectives():
    """ObjectiveHandler.AllObjectives: entry n - 1 for level n; entry 19 is also the coin mode's."""
    out = []
    for n in range(1, LEVEL_COUNT + 1):
        kind = _kind(n)
        if kind == "coins":
            # The coins are the enemies of a Kill objective: each one taken counts one down.
            out.append({"All": [{"type": "Kill", "AsociatedObjects": [
                {"DisableOnNext": True, "AObject": "#Level20/zones/Coins/coin%d" % i} for i in range(COIN_COUNT)]}]})
            continue
        if kind == "yard":
            # One objective: the bay's gauge reports it (TriggerParking), and the level is won.
            out.append({"All": [{"type": "Secure", "AsociatedObjects": [{"DisableOnNext": True,
                                                                          "AObject": _line(n, 0)}]}]})
            continue
        first = [{"DisableOnNext": True, "AObject": _line(n, 0)}]
        if kind in ("main", "loop"):
            first.append({"DisableOnNext": True, "AObject": "#Level%d/zones/objectiveGate" % n})
        out.append({"All": [{"type": "Secure", "AsociatedObjects": first},
                            {"type": "Secure", "AsociatedObjects": [{"DisableOnNext": True, "AObject": _line(n, 1)}]}]})
    return out


def statements():
    return [statement(n) for n in range(1, LEVEL_COUNT + 1)]


def screen_objects():
    """The intro name cards and the objective lines, for the screens canvas."""
    cards = []
    for n in range(1, LEVEL_COUNT + 1):
        cards.append(ui("Level%d" % n, (0, 130), (640, 130), [comp("Image", color="#10182AD0")], [
            label("Number", (0, 25), (600, 60), "LEVEL %d" % n, 48, "#FFD700", bold=True),
            label("Title", (0, -30), (600, 40), TITLES.get(n, "Mainline run"), 28),
        ], active=False))
    lines = []
    for n in range(1, LEVEL_COUNT + 1):
        texts = objective_lines(n)
        for k, text in enumerate(texts):
            if _kind(n) == "coins":
                continue  # the coin level's objective is its coins; the statement says so
            lines.append(ui("L%d_%d" % (n, k), (0, 222), (1000, 40), [comp("Image", color="#00000090")],
                            [label("Text", (0, 0), (980, 36), "OBJECTIVE %d/%d: %s" % (k + 1, len(texts), text), 24,
                                   "#FFFFA0")],
                            active=False))
    return [ui("IntroCards", (0, 0), (0, 0), [], cards), ui("Objectives", (0, 0), (0, 0), [], lines)]
