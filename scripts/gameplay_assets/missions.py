"""What each level asks of the driver: its intro (a camera circling the start with a name card), the
mission statement, and the ordered objectives with their on-screen line and the gate that reports
each one done. Every level ends at its station, so its last objective is the stop there; the coin
level's (entry 19, the coin mode's) is the coins themselves, which end the run when all are taken."""
from .format import comp, obj
from .levels import LEVEL_COUNT
from .screens import TOP, dock, fit, label, portrait, ui

INTRO_SECONDS = 3
OBJECTIVES = "#/Objectives:ObjectiveHandler"
STATION = "Stop at the station below speed 5"
COIN_COUNT = 24  # the coin level's coins, coin0 .. coin23

# Per level: its card title, how its first objective is done, that objective's line and the lead
# of its mission statement. The kinds: ("main",) a gate on the main line, ("main", zone) the gate
# 80 past that zone; ("track", name) a gate
# halfway along the branch the driver must take; ("checkpoints", name) the last checkpoint of the
# level's chain; ("yard",) the loading bay; ("coins",) the coin level.
LEVEL_DATA = {
    1: ("First run", ("main",), "Drive through the gate ahead",
        "Your first run: open the throttle, keep the read-out under the limit and brake in time."),
    2: ("The broken main line", ("track", "loop"), "Take the left loop round the broken main line",
        "The main line is broken ahead. Take the left loop at the junction and rejoin it."),
    3: ("Signals and crossings", ("checkpoints", "checkpoint2"), "Pass the three checkpoints in order",
        "Pass the three checkpoints in order, wait at red signals and watch the level crossing."),
    4: ("The right branch", ("track", "loop"), "Take the branch at the junction, through its gate",
        "Take the right branch at the junction: the main line is closed beyond it."),
    5: ("The red signal", ("main", "signal0"), "Wait at the red signal, then drive through the gate",
        "A signal ahead turns red as you near it while another train crosses the line. Stop at the "
        "signal and wait for green: running a red light costs experience."),
    6: ("The level crossing", ("main", "crossing0"), "Pass the level crossing and drive through the gate",
        "The barrier lowers as you near the level crossing. Beyond it a hurdle blocks the line before "
        "the station: brake below 5 to pass it."),
    7: ("Choose your own way", ("track", "loop1"), "Take the right loop round the closed line",
        "No one will point the way this time: the main line is closed ahead. Press the right arrow "
        "before the junction to take the loop round it."),
    8: ("Speed limits", ("main",), "Keep under every limit through the gate",
        "A winding line with a limit on every stretch, from 60 down to 20. Slow down before each lower "
        "board, not after it."),
    9: ("The checkpoint chain", ("checkpoints", "checkpoint4"), "Pass the five checkpoints in order",
        "Pass the five checkpoints in order through the curves, then brake below 5 for the hurdle."),
    10: ("Two junctions", ("track", "loop1"), "Take the left loop at the first junction",
         "Two junctions: at the first the main line is closed (take the left loop), at the second the "
         "loop is closed (keep to the main line)."),
    11: ("Two signals", ("main", "signal1"), "Wait at both signals and drive through the gate",
         "Two signals, each with a train crossing ahead of it: wait for green at each. The view rises "
         "over the curves and comes down for the station."),
    12: ("Points set against you", ("main", "endTrackChangeMain1"), "Keep to the main line at the junction",
         "The points ahead are set for a closed loop on the left. Press the right arrow to keep to the "
         "main line, then mind the level crossing and brake for the hurdle."),
    13: ("The getaway", ("main",), "Follow the getaway car to the square: through the gate by it",
         "Thieves are racing you in a getaway car on the road beside the line. Stop before their "
         "roadblock on the line, then follow them through the gate by the square."),
    14: ("Checkpoints and signals", ("checkpoints", "checkpoint3"), "Pass the four checkpoints in order",
         "Pass the four checkpoints in order: a signal and a level crossing stand among them."),
    15: ("Three junctions", ("track", "loop3"), "Take the left loop at the third junction",
         "Three junctions closed on alternate sides: right loop, main line, left loop. The clock is "
         "tight: no dawdling."),
    16: ("Rush hour", ("track", "loop1"), "Take the right loop round the closed line",
         "A signal, the right loop round a closed line, a level crossing and two hurdles, on a tight "
         "clock."),
    17: ("The loading yard", ("yard",), "Wait in the loading bay until the cars are loaded", None),
    18: ("The express", ("checkpoints", "checkpoint5"), "Pass the six checkpoints in order",
         "A long line with a limit on every stretch, six checkpoints and two hurdles: keep up the pace, "
         "the clock is tight."),
    19: ("The last test", ("checkpoints", "checkpoint3"), "Pass the four checkpoints in order",
         "Everything at once: three junctions (the second set against you for a closed loop), two "
         "signals, a level crossing, two hurdles and four checkpoints, on a tight clock."),
    20: ("The long sweep", ("coins",), "Collect every coin along the line (coin run: before the time is up)",
         None),
}


def _kind(n):
    return LEVEL_DATA[n][1][0]


def objective_lines(n):
    _, goal, first, _ = LEVEL_DATA[n]
    if goal[0] in ("coins", "yard"):
        return [first]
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
    return LEVEL_DATA[n][3] + " Then stop at the station before the time is up."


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
    goal = LEVEL_DATA[n][1]
    kind = goal[0]
    gate_name = goal[1] if kind == "checkpoints" else "objectiveGate"
    # Passing the gate bursts gold sparks over it, the objective's finish.
    done = [{"target": OBJECTIVES, "method": "Progressed"},
            {"target": "#zones/%s:EnableEffect" % gate_name, "method": "EnableFinsihEffect"}]
    finish = {"components": [comp("EnableEffect", Effect="#zones/%s/finishEffect" % gate_name)],
              "children": [obj("finishEffect", [
                  comp("ParticleSystem", looping=False, burstCount=40, rateOverTime=0, startLifetime=1.5,
                       startSpeed=7, spreadAngle=70, startSize=0.45, endSize=0.1, startColor=[1, 0.85, 0.2, 1],
                       endColor=[1, 1, 1, 0], gravity=[0, -5, 0], emissive=True)], pos=[0, 7.5, 0], active=False)]}
    gate = {"prefab": "Checkpoint", "active": False,
            "overrides": [{"components": [comp("Checkpoint", CheckpointActivated=done)]}], **finish}
    if kind == "main":
        lb.zone(_main_gate_at(lb, *goal[1:]), name="objectiveGate", **gate)
    elif kind == "track":
        lb.zone(lb.curves[goal[1]].length / 2, track=goal[1], name="objectiveGate", **gate)
    elif kind == "coins":
        coins = [z for z in lb.zones if z["name"] == "Coins"][0]["children"]
        assert len(coins) == COIN_COUNT, len(coins)
    elif kind == "checkpoints":
        last = [z for z in lb.zones if z["name"] == goal[1]][0]
        last["overrides"] = [{"components": [comp("Checkpoint", CheckpointActivated=done)]}]
        last.update(finish)


def _main_gate_at(lb, after=None):
    """Where the main line's gate stands: 80 past the zone named `after`, else 30 % along; moved on
    past any zone within 30 of it (a signal, a barrier, the points)."""
    if after:
        d = [z for z in lb.zones if z["name"] == after][0]["at"] + 80
    else:
        d = max(200, lb.curves["main"].length * 0.3)
    while any(z["track"] == "main" and abs(z["at"] - d) < 30 and z.get("prefab") not in ("Tree", "Pole")
              for z in lb.zones):
        d += 10
    return d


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
        if kind in ("main", "track"):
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
            label("Title", (0, -30), (600, 40), LEVEL_DATA[n][0], 28),
        ], active=False))
    lines = []
    for n in range(1, LEVEL_COUNT + 1):
        texts = objective_lines(n)
        for k, text in enumerate(texts):
            if _kind(n) == "coins":
                continue  # the coin level's objective is its coins; the statement says so
            # Bar and words on one object, so the bar grows with the text size; a line too long for
            # the screen at the largest size is drawn smaller to fit it.
            # From the top of the window, under the read-outs (21:9 and portrait alike).
            lines.append(portrait(fit(dock(ui("L%d_%d" % (n, k), (0, 217), (1000, 40), [
                comp("Image", color="#00000090"),
                comp("Text", text="OBJECTIVE %d/%d: %s" % (k + 1, len(texts), text), fontSize=24, color="#FFFFA0",
                     alignment="MiddleCenter", shrinkToFit=True)], active=False), TOP))))
    # The objective lines are read while driving: the HUD's text size (hud.text_scale) applies.
    # Over the whole window, so the lines keep to its top edge.
    return [ui("IntroCards", (0, 0), (0, 0), [], cards),
            ui("Objectives", (0, 0), (0, 0), [comp("TextScale"),
                                               comp("HudTextSize", target="#Screens/Objectives:TextScale")], lines,
               anchor=((0, 0), (1, 1)))]
