"""The gameplay scene, scenes/SampleScene.json: the level controller, the level slots, the eight
trains, the cab, the canvases, the camera, the sounds, the level timer and the objectives."""

from . import ads, hazards, missions, scenery
from .format import comp, obj, write
from .hud_outline import outlined
from .levels import LEVEL_COUNT, time_limit
from .screens import gameplay_canvas, screens_canvas


TRAIN_LOOKS = [
    # cars, loco body, stripe, cab, wagon body, loco height
    (3, "#C03030", "#F0E0A0", "#404650", "#2A6FB0", 2.8),
    (1, "#1F6FD0", "#FFFFFF", "#203040", None, 2.8),
    (2, "#2E8B57", "#FFD700", "#1E3A2A", "#7CB342", 3.0),
    (3, "#F39C12", "#2C3E50", "#5D4037", "#ECF0F1", 2.6),
    (4, "#8E44AD", "#F1C40F", "#2C2C54", "#BB8FCE", 2.9),
    (5, "#34495E", "#E74C3C", "#1B2631", "#95A5A6", 3.2),
    (2, "#D35400", "#FDEBD0", "#6E2C00", "#F5B041", 2.7),
    (4, "#16A085", "#F7F9F9", "#0B5345", "#48C9B0", 3.0),
]


def sound_player():
    """The sound player with every clip; the menus' run objects carry the same one (the gameplay
    scene's copy gives way to it when the game came through the splash)."""
    return obj("SoundManager", [
        comp("AudioSource", loop=True),
        comp("SoundManager", resource="#SoundManager/Effects", resources2="#SoundManager/Engine",
             menuSound="menu_music", BgSound="gameplay_music", LevelComplete="level_complete",
             levelFail="level_fail", click="click", TrainSelection="horn_short", TrainHorn="horn",
             trainBreake="brake", trainCrush="crash", checkpointSound="checkpoint",
             idleSound="engine_idle", TrainSlow="engine_slow", TrainFast="engine_fast",
             one="click", two="click", three="click", go="horn_short"),
    ], [obj("Effects", [comp("AudioSource")]), obj("Engine", [comp("AudioSource", loop=True)])],
        tag="SoundManager")


# Where each train's exhaust smokes: over the hood, from the steam engine's chimney, or nowhere
# (the electric and the high-speed units).
EXHAUST = {0: [0, 4.2, 2.2], 2: [0, 4.7, 4.6], 3: [0, 3.6, 2.4], 5: [0, 4.7, -3.0], 6: [0, 4.5, 3.5]}


def train_entry(i):
    cars = TRAIN_LOOKS[i][0]
    mesh = lambda name: [comp("MeshRenderer", model=name)]
    exhaust = {"object": "car0/exhaust", "active": False}
    if i in EXHAUST:
        exhaust = {"object": "car0/exhaust", "transform": {"position": EXHAUST[i]}}
    e = {"prefab": "Train", "name": "Train%d" % i, "active": i == 0, "overrides": [
        {"object": "car0/body", "components": mesh("loco_%d" % i)}, exhaust]}
    extra = []
    for k in range(1, cars):
        extra.append({"prefab": "Wagon", "name": "car%d" % k, "overrides": [
            {"object": "body", "components": mesh("wagon_%d" % i)}]})
    if extra:
        e["children"] = extra
    return e


def write_scene(lengths):
    rewards = [100 + 20 * i for i in range(LEVEL_COUNT)]
    times = [time_limit(n, l) for n, l in enumerate(lengths, 1)]
    # Each level root is a level template, marked as such. Deferred: a level's file is read and
    # built when the level controller activates it, so a run reads only the level it plays.
    levels = [{"level": "%02d" % n, "name": "Level%d" % n, "active": False, "deferred": True,
               "components": [comp("LevelData")]}
              for n in range(1, LEVEL_COUNT + 1)]
    canvas = "#GameplayCanvas/"
    scene = {"name": "SampleScene",
             "render": {"skyTopColor": "#4A7FD0", "skyBottomColor": "#CFE3F5", "fogColor": "#CFE3F5",
                        "fogEndDistance": 700, "groundColor": "#5E8C3A", "groundColor2": "#66943F",
                        "groundTileSize": 16, "groundMaterial": "ground"},
             "materials": scenery.scene_materials(),
             "objects": [
                 obj("LevelController", [
                     comp("AudioSource"),
                     comp("LevelManger", Levels=["#Level%d" % n for n in range(1, LEVEL_COUNT + 1)],
                          Players=["#Train%d" % i for i in range(8)], reward=rewards,
                          playerposition=["#Level%d/tracks/main:SplineTrack" % n for n in range(1, LEVEL_COUNT + 1)],
                          Text_SpeedLimit=canvas + "ReadOuts/LimitText:Text", text_CurrentSpeed=canvas + "ReadOuts/SpeedText:Text",
                          text_exp=canvas + "ReadOuts/ExpText:Text", experiancedown=canvas + "ExpDown:Text",
                          xpplus=canvas + "XpPlus:Text", xpMins=canvas + "XpMinus:Text", cointoshow=canvas + "Coins",
                          allCoins="#Level20/zones/Coins", mainCamera="#Main Camera")]),
             ] + levels + [train_entry(i) for i in range(8)] + [
                 obj("PrefsManager", [comp("PrefsManager")]),
                 # The ground everything lands on (the terrain levels add their hills to it).
                 obj("Ground", [comp("TerrainCollider", bounciness=0.3, friction=0.6)]),
                 obj("Cab", [
                     comp("GameHandler", followCamera="#Main Camera:SmoothFollow", sliderSpeed=canvas + "Controls/Throttle:Slider",
                          **{"hand%d" % k: canvas + "hand%d" % k for k in range(1, 7)}, hand3New=canvas + "hand3New",
                          leftButton=canvas + "Controls/Left:Image", rightButton=canvas + "Controls/Right:Image",
                          leftButtonHighlighted="arrow_left_on", rightButtonHighlighted="arrow_right_on",
                          leftButtonUnHighlighted="arrow_left_off", rightButtonUnHighlighted="arrow_right_off"),
                     comp("RCCButtons", raceButton=canvas + "Controls/Throttle:VehicleUIButton",
                          brakeButton=canvas + "Controls/Brake:VehicleUIButton", leftButton=canvas + "Controls/Left:VehicleUIButton",
                          rightButton=canvas + "Controls/Right:VehicleUIButton", nitroButton=canvas + "Controls/Horn:VehicleUIButton"),
                 ]),
                 outlined(gameplay_canvas()),
                 obj("Main Camera", [
                     comp("Camera", fieldOfView=60, farClipPlane=900),
                     comp("SmoothFollow", target="#Train0/car0/cam0", distance=20, height=5),
                     # After the rig: a wider view, sway and a dip under braking as the train speeds.
                     comp("SpeedFeelCamera"),
                     comp("OrbitCamera", enabled=False, distance=28, pitch=22, orbitSpeed=12),
                 ], pos=[0, 6, 30], tag="MainCamera"),
                 # The wheels on the rail joints, the wind and the brakes' squeal of the chosen train.
                 obj("TrainSounds", [comp("TrainSoundscape", wheels="#TrainSounds/Wheels:AudioSource",
                                          wind="#TrainSounds/Wind:AudioSource",
                                          squeal="#TrainSounds/Squeal:AudioSource", clack="wheel_clack")], [
                     obj("Wheels", [comp("AudioSource", playOnAwake=False)]),
                     obj("Wind", [comp("AudioSource", clip="wind", loop=True, playOnAwake=False, volume=0)]),
                     obj("Squeal", [comp("AudioSource", clip="brake_squeal", loop=True, playOnAwake=False,
                                         volume=0)]),
                 ]),
                 sound_player(),
                 screens_canvas(missions.statements(), missions.screen_objects()),
                 obj("LevelTimer", [comp("TimeController", timecounterText=canvas + "ReadOuts/Timer:Text",
                                         TimeUptext=canvas + "TimeUp:Text", timeToCompleteLevels=times,
                                         timeForFreeCoin=180)]),
                 obj("Objectives", [comp("ObjectiveHandler", toFade="#Screens/Banner:Image",
                                         lastcheckpointtext="#Screens/Message/Text:Text",
                                         AllObjectives=missions.objectives())]),
                 # The lift lever of the loading yard publishes its value here for the forklift.
                 obj("SliderHandler", [comp("SliderHandler", slider7=canvas + "ForkliftPanel/Lift:Slider")]),
             ] + hazards.scene_objects()}
    ads.place_in_gameplay(scene["objects"])
    write("scenes/SampleScene.json", scene)
    return rewards, times
