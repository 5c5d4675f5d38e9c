"""The "Menu" scene: the 3D backdrop (camera rig and mounts, the showcased
ship on its platform, dust), the five canvases, the top bar with the menu's
controller, the notification canvas and the persistent quit dialog."""
import json
import math
import os

from ui import *
from menu_social import gift_button, social_canvas

REF = [1920, 1080]
SHIPS = ["Comet", "Viper", "Raptor", "Titan", "Phantom"]
ITEMS = ["Bullet", "GuidedMissile", "Shield", "PlasmaBeam", "Bomb", "LightningGun"]


def canvas(name, order, components=(), children=(), enabled=True):
    c = {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": order}
    if not enabled:
        c["enabled"] = False
    return node(name, [{"type": "RectTransform"}, c,
                       {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": REF,
                        "matchWidthOrHeight": 0.5}] + list(components), children)


def animated(name, rt, controller, children=(), extra=(), active=True):
    """A panel with its own canvas and group, shown and hidden by its animator."""
    return node(name, [rt, {"type": "Canvas", "enabled": False}, {"type": "CanvasGroup", "alpha": 0},
                       {"type": "Animator", "controller": controller}] + list(extra), children, active)


def card(name, rt, children=(), color=NAVY):
    return node(name, [rt, image(color, "Menu/Card", True)], children)


def look(eye, target):
    dx, dy, dz = (target[i] - eye[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return [round(pitch, 3), round(yaw, 3), 0]


MOUNTS = {
    "MainMenuMount": ((-1.2, 1.55, -7.4), (-2.3, 0.45, 0)),
    "GarageMenuMount": ((0.0, 1.45, -6.3), (0.0, 0.2, 0)),
    "PlayerInfoMount": ((5.2, 2.6, -5.0), (0.0, 0.5, 0)),
    "OptionsMenuMount": ((-5.4, 3.2, -4.2), (0.0, 0.2, 0)),
    "CareerMenuMount": ((0.0, 6.5, -10.0), (0.0, 0.0, 3.0)),
}


def race_ship_materials(ship):
    """The hull, engine-glow and canopy materials of the race's own ship, so the garage shows what races."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "templates", "PlayerShips",
                        ship + ".json")
    with open(path, encoding="utf-8") as f:
        template = json.load(f)

    def find(n):
        for c in n.get("components", []):
            if c.get("type") == "MeshRenderer" and any(x.get("type") == "ShipModelMesh" for x in n["components"]):
                return c["materials"]
        for child in n.get("children", []):
            found = find(child)
            if found:
                return found
        return None

    materials = find(template)
    if not materials:
        raise SystemExit("PlayerShips/%s.json: no ship mesh with materials" % ship)
    return materials


def showcase_turning():
    """A finger (or the mouse) dragged over the shown ship turns and lifts it; the sphere is what the drag must hit."""
    return [{"type": "SphereCollider", "radius": 1.7, "center": [0, 0.4, 0]},
            {"type": "RotatingObject", "sensitivityRot": 0.6, "sensitivitTrans": 0.05}]


def garage_light_panel():
    """The developer panel for the garage lights and the bloom: the game lays it out and shows it with --dev-panels."""
    c = canvas("GarageLightAndBloomSettings", 40, [{"type": "GarageLightAndBloomSettingScript",
                                                     "spaceShipListObj": "RotationObject/SpaceShipList"}])
    c["active"] = False
    return c


def backdrop():
    eye, target = MOUNTS["MainMenuMount"]
    rig = node("CameraRig", [], [node("Main Camera", [
        {"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.1, "farClipPlane": 600, "clearFlags": "Skybox"},
        {"type": "BlurEffect", "enabled": False, "iterations": 0, "blurSpread": 0.7, "downsample": 2},
        {"type": "Bloom", "bloomThreshold": 0.9, "bloomIntensity": 2.5, "softKnee": 0.5, "highPrecision": True},
        {"type": "AudioListener"}], [
        node("RewardSparks", [{"type": "ParticleSystem", "duration": 1.0, "looping": True, "playOnAwake": False,
                               "startLifetime": [0.8, 1.6], "startSpeed": [1.5, 3.5], "startSize": [0.04, 0.09],
                               "startColor": [1, 0.75, 0.2, 0.9], "rateOverTime": 90, "shape": "Sphere", "radius": 1.2,
                               "simulationSpace": "World", "maxParticles": 300, "fadeOverLifetime": True,
                               "hasMaterial": True, "material": {"shader": "Nova/Particle", "texture": "procedural:dot"}}],
             position=[0, 0, 4]),
        node("NewWorldSparks", [{"type": "ParticleSystem", "duration": 1.0, "looping": True, "playOnAwake": False,
                                 "startLifetime": [1.0, 2.0], "startSpeed": [1, 3], "startSize": [0.05, 0.12],
                                 "startColor": [0.4, 0.85, 1, 0.9], "rateOverTime": 110, "shape": "Sphere",
                                 "radius": 1.4, "simulationSpace": "World", "maxParticles": 300,
                                 "fadeOverLifetime": True, "hasMaterial": True,
                                 "material": {"shader": "Nova/Particle", "texture": "procedural:dot"}}],
             position=[0, 0, 4]),
    ], tag="MainCamera")], position=list(eye), rotation=look(eye, target))
    mounts = node("Mounts", [], [node(n, [], position=list(e), rotation=look(e, t)) for n, (e, t) in MOUNTS.items()])
    ships = []
    for i, s in enumerate(SHIPS):
        ships.append(node(s, [], [
            node(s, [{"type": "MeshFilter"}, {"type": "ShipModelMesh", "mesh": s},
                     {"type": "MeshRenderer", "materials": race_ship_materials(s)}]),
            node("Top_DirectionalLight", [{"type": "Light", "lightType": "Point", "color": [0.6, 0.85, 1, 1],
                                           "intensity": 1.6, "range": 6}], position=[0, 2.5, -1.5]),
            node("Bottom_DirectionalLight", [{"type": "Light", "lightType": "Point", "color": [1, 0.55, 0.2, 1],
                                              "intensity": 1.2, "range": 4}], position=[0, -0.6, 0]),
        ], active=(i == 0), position=[0, 0.35, 0], rotation=[0, 200, 0]))
    platform = node("Platform", [], [
        node("Base", [{"type": "MeshFilter", "shape": "Cylinder", "size": [4.6, 0.18, 4.6]},
                      {"type": "MeshRenderer", "materials": [{"shader": "Nova/Standard", "color": [0.12, 0.15, 0.22, 1],
                                                              "glossiness": 0.85}]}], position=[0, -0.3, 0]),
        node("GlowRing", [{"type": "MeshFilter", "shape": "Cylinder", "size": [4.9, 0.04, 4.9]},
                          {"type": "MeshRenderer", "materials": [{"shader": "Nova/Unlit", "color": [0.3, 1.6, 2.4, 1]}]}],
             position=[0, -0.36, 0]),
    ])
    sparks = lambda name, color: node(name, [{"type": "ParticleSystem", "duration": 0.6, "looping": False,
                                             "playOnAwake": False, "startLifetime": [0.6, 1.3],
                                             "startSpeed": [1.5, 4], "startSize": [0.05, 0.12], "startColor": color,
                                             "rateOverTime": 200, "shape": "Sphere", "radius": 1.6,
                                             "simulationSpace": "World", "maxParticles": 240,
                                             "fadeOverLifetime": True, "hasMaterial": True,
                                             "material": {"shader": "Nova/Particle", "texture": "procedural:dot"}}],
                                      position=[0, 0.4, 0])
    ships += [sparks("UpgradeParticle", [0.3, 1, 0.5, 0.9]), sparks("BuyShipParticle", [1, 0.8, 0.2, 0.9])]
    garage = {"type": "SpaceShipGarage", "upgradeParticle": "RotationObject/SpaceShipList/UpgradeParticle",
              "buyShipParticle": "RotationObject/SpaceShipList/BuyShipParticle",
              "buyShipMeshEffectPref": "Effects/GarageMeshEffect",
              "upgraderShipMeshEffectPref": "Effects/GarageMeshEffect"}
    showcase = node("RotationObject", showcase_turning(), [node("SpaceShipList", [garage], ships), platform])
    dust = node("StarDust", [{"type": "ParticleSystem", "duration": 4.0, "looping": True, "playOnAwake": True,
                              "startLifetime": [6, 10], "startSpeed": [0.05, 0.3], "startSize": [0.03, 0.08],
                              "startColor": [0.55, 0.8, 1, 0.7], "rateOverTime": 28, "shape": "Sphere", "radius": 9,
                              "simulationSpace": "World", "maxParticles": 300, "fadeOverLifetime": True,
                              "hasMaterial": True, "material": {"shader": "Nova/Particle", "texture": "procedural:dot"}}],
                position=[0, 1.5, 0])
    light = node("Directional Light", [{"type": "Light", "lightType": "Directional", "color": [0.85, 0.9, 1, 1],
                                        "intensity": 0.9}], rotation=[40, 150, 0])
    return [rig, mounts, showcase, dust, light]


# --- Top bar -------------------------------------------------------------------

def counter(name, text_name, sprite, x, width):
    return node(name, [rect((1, 1), pivot=(1, 1), pos=(x, -26), size=(width, 86)), image([0, 0, 0, 0.45], "Menu/Pill")], [
        icon("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(12, 0), size=(62, 62)), sprite),
        label(text_name, rect((0, 0), (1, 1), (0, 0.5), (84, 0), (-100, 0)), "0", 40, WHITE, "MiddleRight", True, 22,
              wrap=False),
    ])


def top_bar():
    back = node("BackAndMenuDescription", [stretch()], [
        node("BlackPanel", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 150)), image(NAVY_DEEP, "Menu/FadeDown")]),
        button("BackButton", rect((0, 1), pivot=(0, 1), pos=(34, -24), size=(130, 92)), ORANGE, "Menu/Pill", [
            icon("Icon", rect((0.5, 0.5), size=(56, 56)), "Menu/Back", [0.05, 0.06, 0.12, 1])],
               calls=[]),
        label("Description", rect((0, 1), pivot=(0, 1), pos=(190, -22), size=(760, 96)), "", 54, WHITE, "MiddleLeft",
              True, 26, wrap=False),
    ], active=False)
    dog = node("DogTag", [rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(430, 104)), image(NAVY, "Menu/Pill")], [
        node("LevelBadge", [rect((0, 0.5), pivot=(0, 0.5), pos=(8, 0), size=(90, 90)), image(ORANGE, "Menu/Disc")]),
        label("PlayerLevel", rect((0, 0.5), pivot=(0, 0.5), pos=(8, 0), size=(90, 90)), "1", 44, [0.05, 0.06, 0.12, 1],
              bold=True, wrap=False),
        label("PlayerName", rect((0, 0), (1, 1), (0, 0.5), (114, 0), (-140, 0)), "", 40, WHITE, "MiddleLeft", True, 20,
              wrap=False),
    ])
    options_info = node("OptionsAndPlayerInfo", [stretch()], [
        node("PlayerInfo", [rect((0, 1), pivot=(0, 1), pos=(30, -24), size=(430, 104)), image(CLEAR, "", True),
                            {"type": "Button"}], [dog]),
        button("Options", rect((0, 1), pivot=(0, 1), pos=(480, -26), size=(100, 100)), NAVY, "Menu/Disc", [
            icon("Icon", rect((0.5, 0.5), size=(62, 62)), "Menu/Gear", WHITE)]),
    ])
    garage = button("Garage", rect((1, 1), pivot=(1, 1), pos=(-30, -24), size=(250, 92)), CYAN, "Menu/Pill", [
        icon("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(18, 0), size=(54, 54)), "Menu/Garage", [0.03, 0.06, 0.12, 1]),
        label("GarageText", rect((0, 0), (1, 1), (0, 0.5), (80, 0), (-96, 0)), "", 38, [0.03, 0.06, 0.12, 1], bold=True,
              fit=20, wrap=False)])
    video = node("CoinsRewardedVideoButton", [
        rect((1, 1), pivot=(1, 1), pos=(-30, -140), size=(330, 84)), image(GREEN, "Menu/Pill", True), {"type": "Button"},
        {"type": "CoinsRewardedVideo", "myButton": "TopBarCanvas/TopBar/CoinsRewardedVideoButton",
         "videoRewardAmount": "TopBarCanvas/TopBar/CoinsRewardedVideoButton/Text",
         "loadingCircle": "TopBarCanvas/TopBar/CoinsRewardedVideoButton/LoadingCircle"}], [
        icon("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(16, 0), size=(56, 56)), "Rewards/Video"),
        label("Text", rect((0, 0), (1, 1), (0, 0.5), (80, 0), (-96, 0)), "", 34, WHITE, bold=True, fit=18, wrap=False),
        node("LoadingCircle", [rect((0.5, 0.5), size=(60, 60)), image(WHITE, "Menu/Spinner"),
                               {"type": "Animator", "controller": "MenuSpinner"}], active=False),
    ], active=False)
    return canvas("TopBarCanvas", 20, children=[node("TopBar", [
        rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 150)), {"type": "Animator", "controller": "TopBar"},
        handler()], [
        back, options_info,
        # Packed from the right so a 4:3 tablet (about 1660 units wide) keeps the
        # star counter clear of the options button.
        counter("TotalStar", "TotalStarText", "Rewards/Star", -840, 170),
        counter("Diamonds", "DiamondsText", "Rewards/Diamond", -600, 220),
        counter("Coins", "CoinsText", "Rewards/Coin", -300, 280),
        garage, video])])


def handler():
    return {
        "type": "CanvasHandler",
        "camPivot": "CameraRig", "blurEffect": "CameraRig/Main Camera",
        "MainMenuMount": "Mounts/MainMenuMount", "GarageMenuMount": "Mounts/GarageMenuMount",
        "OptionsMenuMount": "Mounts/OptionsMenuMount", "PlayerInfoMount": "Mounts/PlayerInfoMount",
        "CareerMenuMount": "Mounts/CareerMenuMount",
        "MainMenuCanvas": "MainMenuCanvas", "PlayerInfoCanvas": "PlayerInfoCanvas", "GarageCanvas": "GarageCanvas",
        "OptionsCanvas": "OptionsCanvas", "CareerCanvas": "CareerCanvas", "NotificationCanvas": "NotificationCanvas",
        "topPanelDescription": "TopBarCanvas/TopBar/BackAndMenuDescription/Description",
        "OptionsAndPlayerInfo": "TopBarCanvas/TopBar/OptionsAndPlayerInfo",
        "BackAndMenuDescription": "TopBarCanvas/TopBar/BackAndMenuDescription",
        "backButton": "TopBarCanvas/TopBar/BackAndMenuDescription/BackButton",
        "rateUsButton": "MainMenuCanvas/MainMenuPanel/RateUsButton",
        "rotationObject": "RotationObject",
        "rewardParticle": "CameraRig/Main Camera/RewardSparks",
        "newOpendUniverseParticle": "CameraRig/Main Camera/NewWorldSparks",
        "mainMenuPanelAnim": "MainMenuCanvas/MainMenuPanel",
        "garageCanvasShipFeaturePanelAnim": "GarageCanvas/ShipFeaturePanel",
        "garageCanvasPanelAnim": "GarageCanvas/Panel",
        "playerInfoCanvasPanelAnim": "PlayerInfoCanvas/Panel",
        "playerInfoCanvasInfoAndMedalsPanelsAnim": "PlayerInfoCanvas/Panel/Pages",
        "optionsCanvasPanelAnim": "OptionsCanvas/Panel",
        "careerCanvasAnims": ["CareerCanvas/LevelList", "CareerCanvas/RaceEvent", "CareerCanvas/InitialItem",
                              "CareerCanvas/GoToRace"],
        "nextButtonAnim": "CareerCanvas/NextButton",
    }


# --- Main menu -----------------------------------------------------------------

def main_menu():
    panel = node("MainMenuPanel", [stretch(), {"type": "Canvas"}, {"type": "CanvasGroup"},
                                   {"type": "Animator", "controller": "MainMenuPanel"}], [
        node("Shade", [rect((0, 0), (0, 1), (0, 0.5), (0, 0), (1100, 0)), image([0.01, 0.02, 0.06, 0.75], "Menu/FadeSides")]),
        node("Logo", [rect((0, 1), pivot=(0, 1), pos=(60, -170), size=(720, 360)),
                      image(WHITE, "NovaCircuitLogo", preserveAspect=True)]),
        button("PlayCareer", rect((0, 0), pivot=(0, 0), pos=(110, 290), size=(600, 160)), ORANGE, "Menu/Pill", [
            icon("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(46, 0), size=(84, 84)), "Menu/Play", [0.05, 0.06, 0.12, 1]),
            label("Text", rect((0, 0), (1, 1), (0, 0.5), (150, 0), (-190, 0)), "", 76, [0.05, 0.06, 0.12, 1], "MiddleLeft",
                  True, 30, wrap=False)]),
        button("RateUsButton", rect((0, 0), pivot=(0, 0), pos=(110, 150), size=(600, 104)), NAVY, "Menu/Pill", [
            icon("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(28, 0), size=(58, 58)), "Rewards/Star"),
            label("Text", rect((0, 0), (1, 1), (0, 0.5), (100, 0), (-130, -10)), "", 34, WHITE, "MiddleLeft", True, 18)]),
        gift_button(),
    ])
    field = node("UserNameField", [rect((0.5, 0.5), pos=(0, -10), size=(760, 110)), image([1, 1, 1, 0.1], "Menu/Pill", True),
                                   {"type": "InputField", "textComponent": "NameEntryCanvas/CreateUserPanel/Card/UserNameField/Text",
                                    "placeholder": "NameEntryCanvas/CreateUserPanel/Card/UserNameField/Placeholder",
                                    "characterLimit": 24}], [
        label("Placeholder", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-80, 0)), "", 40, [1, 1, 1, 0.4], "MiddleCenter",
              wrap=False),
        node("Text", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-80, 0)),
                      text("", 46, WHITE, "MiddleCenter", True, wrap=False, rich=False)]),
    ])
    name_entry = node("CreateUserPanel", [stretch(), image([0.0, 0.01, 0.04, 0.8], "", True),
                                          {"type": "CreateUserAccount",
                                           "userNameField": "NameEntryCanvas/CreateUserPanel/Card/UserNameField",
                                           "titleText": "NameEntryCanvas/CreateUserPanel/Card/Header/Title",
                                           "confirmButton": "NameEntryCanvas/CreateUserPanel/Card/ConfirmButton"}], [
        card("Card", rect((0.5, 0.5), pos=(0, 60), size=(1040, 540)), [
            node("Header", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 120)), image(ORANGE, "Menu/Card")], [
                icon("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(34, 0), size=(70, 70)), "Menu/Person", [0.05, 0.06, 0.12, 1]),
                label("Title", rect((0, 0), (1, 1), (0.5, 0.5), (40, 0), (-200, 0)), "", 50, [0.05, 0.06, 0.12, 1], bold=True,
                      fit=24)]),
            field,
            button("ConfirmButton", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 50), size=(300, 110)), GREEN, "Menu/Pill", [
                icon("Icon", rect((0.5, 0.5), size=(70, 70)), "Menu/Check")]),
        ]),
    ])
    return [canvas("MainMenuCanvas", 0, children=[
        node("Vignette", [stretch(), image([0, 0.01, 0.05, 0.85], "Menu/Vignette")]),
        panel,
        node("Fader", [stretch(), image([0, 0, 0, 1], "")]),
    ]), canvas("NameEntryCanvas", 60, children=[name_entry])]


# --- Profile ---------------------------------------------------------------------

STATS = [  # (object name, label field, value name)
    ("ShipsOwned", "shipsOwnedText"), ("TotalPlayTime", "totalPlayTimeText"), ("TotalGamesPlayed", "totalGamesPlayedText"),
    ("Death", "deathText"), ("DoubleKill", "doubleKillText"), ("Smashing", "smashingText"),
    ("Boost", "boostText"), ("UsingShield", "shieldText"),
]
KILLS = [("Bullet", "bulletText"), ("Missile", "missileText"), ("PlasmaBeam", "plasmaBeamText"),
         ("Bomb", "bombText"), ("LightningGun", "lightningGunText")]
KILL_ICONS = {"Bullet": "Item Icons/Bullet", "Missile": "Item Icons/GuidedMissile", "PlasmaBeam": "Item Icons/PlasmaBeam",
              "Bomb": "Item Icons/Bomb", "LightningGun": "Item Icons/LightningGun"}


def stat_row(name, y, width=760, icon_sprite=None):
    value = label("Value", rect((1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(240, 70)), "0", 40, ORANGE, "MiddleRight",
                  True, 20, wrap=False)
    children = []
    x = 24
    if icon_sprite:
        children.append(icon("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(18, 0), size=(48, 48)), icon_sprite, CYAN))
        x = 80
    row = node(name + "Row", [rect((0, 1), pivot=(0, 1), pos=(0, y), size=(width, 60)), image([1, 1, 1, 0.05], "Menu/Pill")],
               children + [node(name, [rect((0, 0), (1, 1), (0, 0.5), (x, 0), (-x - 20, 0)),
                                       text("", 34, WHITE, "MiddleLeft", False, 18)], [value])])
    return row


def profile():
    paths = {}
    left = []
    for i, (name, field) in enumerate(STATS):
        left.append(stat_row(name, -i * 68))
        paths[field] = "PlayerInfoCanvas/Panel/Pages/InfoPage/Stats/%sRow/%s" % (name, name)
    kills = [node("TotalKillRow", [rect((0, 1), pivot=(0, 1), pos=(0, 0), size=(760, 90)), image([1, 0.52, 0, 0.18], "Menu/Pill")], [
        node("TotalKillLabel", [rect((0, 0), (1, 1), (0, 0.5), (24, 0), (-44, 0)), text("", 38, WHITE, "MiddleLeft", True, 18)], [
            label("TotalKill", rect((1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(240, 80)), "0", 46, ORANGE, "MiddleRight",
                  True, 22, wrap=False)])])]
    paths["totalKillText"] = "PlayerInfoCanvas/Panel/Pages/InfoPage/Kills/TotalKillRow/TotalKillLabel"
    kills.append(label("By", rect((0, 1), pivot=(0, 1), pos=(10, -94), size=(740, 50)), "", 30, DIM, "MiddleLeft", fit=18))
    paths["byText"] = "PlayerInfoCanvas/Panel/Pages/InfoPage/Kills/By"
    for i, (name, field) in enumerate(KILLS):
        kills.append(stat_row(name, -146 - i * 68, icon_sprite=KILL_ICONS[name]))
        paths[field] = "PlayerInfoCanvas/Panel/Pages/InfoPage/Kills/%sRow/%s" % (name, name)
    player = card("PlayerCard", rect((0, 1), pivot=(0, 1), pos=(0, 0), size=(1600, 150)), [
        node("Avatar", [rect((0, 0.5), pivot=(0, 0.5), pos=(24, 0), size=(110, 110)), image(CYAN, "Menu/Disc")], [
            icon("Icon", rect((0.5, 0.5), size=(76, 76)), "Menu/Person", [0.03, 0.06, 0.12, 1])]),
        label("PlayerName", rect((0, 0.5), pivot=(0, 0.5), pos=(160, 22), size=(600, 70)), "", 50, WHITE, "MiddleLeft", True,
              24, wrap=False),
        button("EditName", rect((0, 0.5), pivot=(0, 0.5), pos=(160, -38), size=(76, 56)), [1, 1, 1, 0.14], "Menu/Pill", [
            icon("Icon", rect((0.5, 0.5), size=(40, 40)), "Menu/Pencil")],
               calls=[{"target": "NameEntryCanvas/CreateUserPanel", "component": "CreateUserAccount", "method": "Open"}]),
        node("LevelStatus", [rect((1, 0.5), pivot=(1, 0.5), pos=(-30, 0), size=(760, 110))], [
            label("LevelStatusText", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 56)), "", 40, WHITE, "MiddleLeft", True, 20,
                  wrap=False),
            node("LevelStatusBarBack", [rect((0, 0), (1, 0), (0.5, 0), (0, 8), (0, 34)), image([1, 1, 1, 0.12], "Menu/Pill20")]),
            node("LevelStatusBar", [rect((0, 0), (1, 0), (0.5, 0), (0, 8), (0, 34)),
                                    image(ORANGE, "Menu/Pill20", imageType="Filled", fillMethod="Horizontal", fillAmount=0)]),
        ]),
    ])
    info = node("InfoPage", [stretch()], [
        player,
        node("Stats", [rect((0, 1), pivot=(0, 1), pos=(30, -165), size=(760, 560))], left),
        node("Kills", [rect((0, 1), pivot=(0, 1), pos=(850, -165), size=(760, 560))], kills),
    ])
    medals = node("MedalsPage", [stretch()], [
        node("Viewport", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), image(CLEAR, "", True), {"type": "RectMask2D"},
                          {"type": "ScrollRect", "content": "PlayerInfoCanvas/Panel/Pages/MedalsPage/Viewport/Content",
                           "horizontal": False, "vertical": True, "movementType": "Elastic"}], [
            node("Content", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 2000))])])], active=False)
    def tab(name, x, on):
        return node(name, [rect((0, 1), pivot=(0, 1), pos=(x, 0), size=(300, 84)), image([1, 1, 1, 0.08], "Menu/Pill", True),
                           {"type": "Toggle", "isOn": on, "group": "PlayerInfoCanvas/Panel/Tabs",
                            "graphic": "PlayerInfoCanvas/Panel/Tabs/%s/On" % name}], [
            node("On", [stretch(), image(ORANGE, "Menu/Pill4")]),
            label("Label", stretch(), "", 38, WHITE, bold=True, fit=20, wrap=False)])
    tabs = node("Tabs", [rect((0, 1), pivot=(0, 1), pos=(60, -10), size=(640, 84)), {"type": "ToggleGroup"}],
                [tab("InfoTab", 0, True), tab("MedalsTab", 320, False)])
    pages = animated("Pages", rect((0, 0), (1, 1), (0.5, 0.5), (0, -60), (-120, -160)), "MenuPanel", [info, medals])
    panel = animated("Panel", rect((0, 0), (1, 1), (0.5, 0.5), (0, -75), (-100, -210)), "MenuPanel", [
        node("Back", [stretch(), image(NAVY, "Menu/Card")]), tabs, pages])
    status = {"type": "PlayerStatus",
              "infoToggleText": "PlayerInfoCanvas/Panel/Tabs/InfoTab/Label",
              "medalsToggleText": "PlayerInfoCanvas/Panel/Tabs/MedalsTab/Label",
              "infoToggle": "PlayerInfoCanvas/Panel/Tabs/InfoTab", "medalsToggle": "PlayerInfoCanvas/Panel/Tabs/MedalsTab",
              "infoPage": "PlayerInfoCanvas/Panel/Pages/InfoPage", "medalsPage": "PlayerInfoCanvas/Panel/Pages/MedalsPage",
              "playerName": "PlayerInfoCanvas/Panel/Pages/InfoPage/PlayerCard/PlayerName",
              "levelStatus": "PlayerInfoCanvas/Panel/Pages/InfoPage/PlayerCard/LevelStatus",
              "medalRowsParent": "PlayerInfoCanvas/Panel/Pages/MedalsPage/Viewport/Content"}
    status.update(paths)
    return canvas("PlayerInfoCanvas", 5, [status], [panel], enabled=False)


# --- Garage and options frames -------------------------------------------------------

def frame_canvas(name, panels):
    return canvas(name, 5, children=panels, enabled=False)


GARAGE_STATS = ["Speed", "Durability", "Strike", "WeaponTime"]


def garage_stat_row(stat, y):
    """A stat of the shown ship: label, yellow bar (the next step) over which the green bar (now) fills."""
    return node(stat, [rect((0, 1), pivot=(0, 1), pos=(34, y), size=(560, 96))], [
        label(stat + "Text", rect((0, 1), pivot=(0, 1), pos=(0, 0), size=(380, 44)), stat, 30, DIM, "MiddleLeft",
              True, 16, wrap=False),
        label(stat + "ValueText", rect((1, 1), pivot=(1, 1), pos=(0, 0), size=(170, 44)), "", 30, WHITE,
              "MiddleRight", True, 16, wrap=False),
        node("Track", [rect((0, 0), pivot=(0, 0), pos=(0, 14), size=(552, 22)), image([1, 1, 1, 0.08], "Menu/Pill20")]),
        node(stat + "BarYellow", [rect((0, 0), pivot=(0, 0), pos=(0, 14), size=(552, 22)),
                                  image(GOLD, "Menu/Pill20", imageType="Filled", fillMethod="Horizontal", fillAmount=0,
                                        enabled=False)], [
            node(stat + "BarGreen", [stretch(), image(GREEN, "Menu/Pill20", imageType="Filled", fillMethod="Horizontal",
                                                      fillAmount=0)])]),
    ])


def upgrade_row(stat, y):
    return node(stat + "Row", [rect((0, 1), pivot=(0, 1), pos=(30, y), size=(560, 100))], [
        node("Back", [stretch(), image([1, 1, 1, 0.05], "Menu/Pill6")]),
        label(stat + "Label", rect((0, 1), pivot=(0, 1), pos=(22, -6), size=(300, 40)), stat, 26, DIM, "MiddleLeft",
              True, 14, wrap=False),
        label(stat + "UpGradedValue", rect((0, 0), pivot=(0, 0), pos=(22, 8), size=(300, 46)), "", 30, WHITE,
              "MiddleLeft", True, 16, wrap=False),
        label(stat + "UpGradeNumber", rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(60, 0), size=(100, 60)), "0/0", 30, CYAN,
              bold=True, wrap=False),
        button(stat + "UpGradeButton", rect((1, 0.5), pivot=(1, 0.5), pos=(-14, 0), size=(170, 76)), GREEN,
               "Menu/Pill", [
                   icon("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(12, 0), size=(42, 42)), "Rewards/Coin"),
                   label(stat + "UpGradePrice", rect((0, 0), (1, 1), (0, 0.5), (58, 0), (-66, 0)), "", 28, WHITE,
                         "MiddleCenter", True, 14, wrap=False)]),
    ])


def buy_button(n, x):
    return button("BuyButton%d" % n, rect((0.5, 0), pivot=(0.5, 0), pos=(x, 20), size=(330, 110)), ORANGE if n == 1
                  else CYAN, "Menu/Pill", [
        node("ColoredImage", [rect((0.5, 1), pivot=(0.5, 0), pos=(0, 4), size=(330, 44))], [
            label("Text", stretch(), "", 30, WHITE, bold=True, fit=14, wrap=False)]),
        node("Currency", [rect((0, 0.5), pivot=(0, 0.5), pos=(22, 0), size=(64, 64)), image(WHITE, "Rewards/Coin")], [
            label("Text", rect((0, 0.5), pivot=(0, 0.5), pos=(76, 0), size=(210, 70)), "", 40,
                  [0.04, 0.06, 0.12, 1], "MiddleLeft", True, 18, wrap=False)]),
    ], active=False)


def garage():
    feature = [node("Back", [stretch(), image(NAVY, "Menu/Card")])]
    feature += [garage_stat_row(s, -28 - 100 * i) for i, s in enumerate(GARAGE_STATS)]
    feature.append(button("UpGradeButton", rect((0.5, 0), pivot=(0.5, 0), pos=(0, -120), size=(420, 96)), GREEN,
                          "Menu/Pill", [label("Text", stretch(), "", 40, WHITE, bold=True, fit=18, wrap=False)],
                          active=False))
    upgrades = node("ShipUpGradePanel", [rect((1, 0), pivot=(1, 0), pos=(-60, 60), size=(620, 470))], [
        node("Back", [stretch(), image(NAVY, "Menu/Card")])] + [upgrade_row(s, -24 - 110 * i)
                                                               for i, s in enumerate(GARAGE_STATS)], active=False)
    panel = [
        node("BuyButtons", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 0), size=(800, 150))],
             [buy_button(1, -200), buy_button(2, 200)]),
        button("Left", rect((0.5, 1), pivot=(0.5, 0.5), pos=(-340, -38), size=(110, 110)), NAVY, "Menu/Disc", [
            icon("Icon", rect((0.5, 0.5), size=(64, 64)), "Menu/ChevronLeft", WHITE)]),
        button("Right", rect((0.5, 1), pivot=(0.5, 0.5), pos=(340, -38), size=(110, 110)), NAVY, "Menu/Disc", [
            icon("Icon", rect((0.5, 0.5), size=(64, 64)), "Menu/ChevronRight", WHITE)]),
    ]
    return frame_canvas("GarageCanvas", [
        animated("ShipFeaturePanel", rect((0, 0), pivot=(0, 0), pos=(60, 180), size=(620, 430)), "MenuPanel", feature),
        animated("Panel", rect((0, 0), (1, 1), (0.5, 0.5), (0, -75), (-100, -210)), "MenuPanel", panel),
        upgrades,
        node("ShipNameImage", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -170), size=(520, 96)), image(NAVY, "Menu/Pill")],
             [label("ShipName", stretch(), "", 50, WHITE, bold=True, fit=20, wrap=False)]),
        node("LockImage", [rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 60), size=(150, 150)), image(GOLD, "Menu/Lock")],
             active=False),
    ])


OPT = "OptionsCanvas/Panel/"
LANGUAGES = [("English", "English"), ("Turkish", "Türkçe"), ("ChineseSimplified", "简体中文")]


def opt_label(name, y, x=40, width=330):
    return label(name, rect((0, 1), pivot=(0, 1), pos=(x, y), size=(width, 76)), "", 32, DIM, "MiddleLeft", True, 16,
                 wrap=False)


def opt_slider(name, path, y, lo, hi, value, x=380, width=400, whole=True):
    """A slider: a track, a fill up to the value and a round handle."""
    return node(name, [rect((0, 1), pivot=(0, 1), pos=(x, y - 14), size=(width, 48)), image(CLEAR, "", True),
                       {"type": "Slider", "minValue": lo, "maxValue": hi, "wholeNumbers": whole, "value": value,
                        "fillRect": path + "/Fill", "handleRect": path + "/Handle",
                        "targetGraphic": path + "/Handle"}], [
        node("Track", [rect((0, 0.5), (1, 0.5), (0.5, 0.5), (0, 0), (0, 14)), image([1, 1, 1, 0.12], "Menu/Pill20")]),
        node("Fill", [rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (0, 14)), image(ORANGE, "Menu/Pill20")]),
        node("Handle", [rect((0, 0.5), (0, 0.5), (0.5, 0.5), (0, 0), (46, 46)), image(WHITE, "Menu/Disc", True)]),
    ])


def opt_dropdown(name, path, y, x=380, width=400):
    return node(name, [rect((0, 1), pivot=(0, 1), pos=(x, y - 4), size=(width, 68)),
                       image(NAVY_LIGHT, "Menu/Pill6", True),
                       {"type": "Dropdown", "captionText": path + "/Label", "itemText": path + "/Label",
                        "itemHeight": 68, "listColor": NAVY_DEEP, "itemColor": NAVY_LIGHT}], [
        label("Label", rect((0, 0), (1, 1), (0.5, 0.5), (-20, 0), (-70, 0)), "", 30, WHITE, "MiddleLeft", True, 14,
              wrap=False),
        icon("Arrow", rect((1, 0.5), pivot=(1, 0.5), pos=(-14, 0), size=(36, 36)), "Menu/ChevronRight", CYAN),
    ])


def arrow(name, x, y, side):
    return button(name, rect((0, 1), pivot=(0.5, 0.5), pos=(x, y), size=(76, 76)), NAVY_LIGHT, "Menu/Disc", [
        icon("Icon", rect((0.5, 0.5), size=(44, 44)), "Menu/Chevron" + side, WHITE)])


def control_picture(name, parts):
    return node(name, [stretch()], parts, active=False)


def control_pictures():
    """One small drawing per control scheme: the phone and what the thumbs do."""
    phone = lambda: node("Phone", [rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 10), size=(190, 120)),
                                   image(NAVY_DEEP, "Menu/RoundBox")])
    chev = lambda n, side, x, y, c=CYAN: icon(n, rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(x, y), size=(52, 52)),
                                              "Menu/Chevron" + side, c)
    disc = lambda n, x, y, side: node(n, [rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(x, y), size=(70, 70)),
                                          image([1, 1, 1, 0.18], "Menu/Disc")], [
        icon("Icon", rect((0.5, 0.5), size=(40, 40)), "Menu/Chevron" + side, WHITE)])
    return [
        control_picture("Tilt", [phone(), chev("TiltLeft", "Left", -62, 10), chev("TiltRight", "Right", 62, 10),
                                 icon("Ship", rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 10), size=(64, 64)),
                                      "Menu/Play", ORANGE)]),
        control_picture("SteeringWheel", [phone(), icon("Wheel", rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(-60, 0),
                                                                     size=(90, 90)), "Menu/Ring", ORANGE)]),
        control_picture("RightLeftYawAndAutoAcceleration", [phone(), disc("Left", -55, -10, "Left"),
                                                            disc("Right", 55, -10, "Right")]),
        control_picture("GasPedal", [phone(), disc("Left", -55, -10, "Left"), disc("Right", 20, -10, "Right"),
                                     node("Pedal", [rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(75, -10), size=(34, 70)),
                                                    image(GREEN, "Menu/Pill2")])]),
    ]


def accel_toggle(name, y, on, base=OPT, x=440, width=360):
    path = base + "Controls/" + name
    return node(name, [rect((0, 1), pivot=(0, 1), pos=(x, y), size=(width, 70)), image([1, 1, 1, 0.06], "Menu/Pill5",
                                                                                         True),
                       {"type": "Toggle", "isOn": on, "group": base + "Controls", "graphic": path + "/Box/Check"}], [
        node("Box", [rect((0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(46, 46)), image(NAVY_DEEP, "Menu/RoundBox")], [
            icon("Check", rect((0.5, 0.5), size=(40, 40)), "Menu/Check", GREEN)]),
        label("Label", rect((0, 0), (1, 1), (0.5, 0.5), (36, 0), (-90, 0)), "", 28, WHITE, "MiddleLeft", True, 18,
              wrap=False),
    ])


def controls_help(rt, size=19):
    """The desktop's keys and game-controller buttons side by side, in one size (the game hides them on phones)."""
    half = lambda x: rect((x, 0), (x + 0.5, 1), (0.5, 0.5), (0, 0), (-28, -12))
    return node("ControlsHelp", [rt, image([1, 1, 1, 0.05], "Menu/Card")], [
        label("Keyboard", half(0), "", size, DIM, "UpperLeft", False),
        label("Gamepad", half(0.5), "", size, DIM, "UpperLeft", False)])


def options():
    left = [
        opt_label("VolumeText", -30), opt_slider("GeneralVolume", OPT + "GeneralVolume", -30, -40, 10, 0),
        opt_label("MusicText", -116), opt_slider("Music", OPT + "Music", -116, -40, 10, 0),
        opt_label("SoundFXText", -202), opt_slider("SoundFX", OPT + "SoundFX", -202, -40, 10, -10),
        opt_label("FireTypeText", -288), opt_dropdown("FireType", OPT + "FireType", -288),
        opt_label("AccelerometerSensText", -374), opt_slider("AccelerometerSens", OPT + "AccelerometerSens", -374, 0,
                                                             90, 50),
        opt_label("ControlText", -460),
        node("Controls", [rect((0, 1), pivot=(0, 1), pos=(0, -540), size=(800, 260)), {"type": "ToggleGroup"}], [
            node("Picture", [rect((0, 1), pivot=(0, 1), pos=(40, 0), size=(360, 230)), image(NAVY_LIGHT, "Menu/Card")],
                 control_pictures()),
            arrow("ControlLeft", 40, -115, "Left"), arrow("ControlRight", 400, -115, "Right"),
            accel_toggle("AutoAcceleration", -6, True), accel_toggle("Manual", -86, False),
            node("GasPedal", [rect((0, 1), pivot=(0, 1), pos=(440, -166), size=(360, 64)), image([1, 1, 1, 0.06], "Menu/Pill6")],
                 [node("Pedal", [rect((0, 0.5), pivot=(0, 0.5), pos=(18, 0), size=(28, 54)), image(GREEN, "Menu/Pill2")]),
                  icon("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(60, 0), size=(34, 34)), "Menu/Play", GREEN)],
                 active=False),
        ]),
    ]
    rx = 900
    right = [
        label("GraphicsText", rect((0, 1), pivot=(0, 1), pos=(rx, -30), size=(740, 76)), "", 36, CYAN, "MiddleLeft",
              True, 16, wrap=False),
        opt_label("GraphicsQualityText", -116, rx), opt_dropdown("GraphicsQuality", OPT + "GraphicsQuality", -116,
                                                                 rx + 340),
        opt_label("VisualEffectsText", -202, rx), opt_dropdown("VisualEffects", OPT + "VisualEffects", -202, rx + 340),
        opt_label("DrawDistanceText", -288, rx), opt_slider("DrawDistance", OPT + "DrawDistance", -288, 30, 100, 50,
                                                            rx + 340, 290),
        label("DrawDistanceValue", rect((0, 1), pivot=(0, 1), pos=(rx + 650, -288), size=(120, 76)), "", 30, WHITE,
              "MiddleRight", True, 14, wrap=False),
        opt_label("SpeedUnitText", -374, rx), opt_dropdown("SpeedUnit", OPT + "SpeedUnit", -374, rx + 340),
        opt_label("LanguageText", -460, rx),
        node("Language", [rect((0, 1), pivot=(0, 1), pos=(rx + 340, -460), size=(400, 76))], [
            arrow("LanguageLeft", 38, -38, "Left"), arrow("LanguageRight", 362, -38, "Right")] + [
            label(n, rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-170, 0)), shown, 32, WHITE, bold=True, fit=16,
                  wrap=False) for n, shown in LANGUAGES]),
        controls_help(rect((0, 1), pivot=(0, 1), pos=(rx, -546), size=(740, 172))),
        button("DefaultButton", rect((1, 0), pivot=(1, 0), pos=(-60, 50), size=(440, 96)), ORANGE, "Menu/Pill", [
            label("Text", stretch(), "", 34, WHITE, bold=True, fit=16, wrap=False)]),
        label("PopUpGraphicDesc", rect((0, 1), pivot=(0, 1), pos=(rx, -30), size=(10, 10)), "", 10, CLEAR),
    ]
    manager = {"type": "GameSettingsManager",
               "volumeText": OPT + "VolumeText", "musicText": OPT + "MusicText", "soundFXText": OPT + "SoundFXText",
               "speedUnitText": OPT + "SpeedUnitText", "accelerometerSensitivityText": OPT + "AccelerometerSensText",
               "fireTypeText": OPT + "FireTypeText", "controlText": OPT + "ControlText",
               "GraphicsText": OPT + "GraphicsText", "GraphicsQualityText": OPT + "GraphicsQualityText",
               "VisualEffectsText": OPT + "VisualEffectsText", "PopUpGraphicDesc": OPT + "PopUpGraphicDesc",
               "DrawDistanceText": OPT + "DrawDistanceText", "defaultText": OPT + "DefaultButton/Text",
               "languageText": OPT + "LanguageText", "DrawDistanceValue": OPT + "DrawDistanceValue",
               "gameControls": [OPT + "Controls/Picture/" + n for n in
                                ["Tilt", "SteeringWheel", "RightLeftYawAndAutoAcceleration", "GasPedal"]],
               "gasPedal": OPT + "Controls/GasPedal", "AutoAcceleration": OPT + "Controls/AutoAcceleration",
               "Manual": OPT + "Controls/Manual", "defaultButton": OPT + "DefaultButton",
               "fireTypeDropDown": OPT + "FireType", "speedUnitDropDown": OPT + "SpeedUnit",
               "graphicsQualityDropDown": OPT + "GraphicsQuality", "visualEffectsDropDown": OPT + "VisualEffects",
               "drawDistanceSlider": OPT + "DrawDistance", "accelSensSlider": OPT + "AccelerometerSens",
               "soundFXSlider": OPT + "SoundFX", "musicSlider": OPT + "Music",
               "generalVolumeSlider": OPT + "GeneralVolume",
               "gameLanguages": [OPT + "Language/" + n for n, _ in LANGUAGES],
               "controlLeft": OPT + "Controls/ControlLeft", "controlRight": OPT + "Controls/ControlRight",
               "languageLeft": OPT + "Language/LanguageLeft", "languageRight": OPT + "Language/LanguageRight",
               "keyboardHelpText": OPT + "ControlsHelp/Keyboard", "gamepadHelpText": OPT + "ControlsHelp/Gamepad"}
    c = frame_canvas("OptionsCanvas", [
        animated("Panel", rect((0, 0), (1, 1), (0.5, 0.5), (0, -75), (-200, -210)), "MenuPanel",
                 [node("Back", [stretch(), image(NAVY_DEEP, "Menu/Card")])] + left + right),
    ])
    c["components"].append(manager)
    return c


# --- Career ---------------------------------------------------------------------------

def mission_panel(name, base, big):
    """Three mission rows at five slots, the lap and racer lines and the track's picture."""
    w_img, h_img = (620, 349) if big else (600, 338)
    rows = []
    for i in range(3):
        rows.append(node("MissionRow%d" % (i + 1), [rect((0, 1), pivot=(0, 1), pos=(0, 0), size=(1160, 92))], [
            node("Back", [stretch(), image([1, 1, 1, 0.05], "Menu/Pill14")]),
            icon("StarSlot", rect((0, 0.5), pivot=(0.5, 0.5), pos=(50, 0), size=(66, 66)), "Menu/StarSlot", [1, 1, 1, 0.4]),
            icon("YellowStar", rect((0, 0.5), pivot=(0.5, 0.5), pos=(50, 0), size=(68, 68)), "Rewards/Star"),
            icon("ItemImage", rect((0, 0.5), pivot=(0.5, 0.5), pos=(150, 0), size=(60, 60)), "", CYAN),
            node("MissionText", [rect((0, 0.5), pivot=(0.5, 0.5), pos=(610, 0), size=(1000, 84)),
                                 text("", 38, WHITE, "MiddleLeft", False, 20)]),
        ]))
    p = base + "/" + name
    slots = [[0, -24 - 76 * k] for k in range(5)]
    comp = {"type": "MissionPanel",
            "missionText": ["%s/Missions/MissionRow%d/MissionText" % (p, i + 1) for i in range(3)],
            "itemImage": ["%s/Missions/MissionRow%d/ItemImage" % (p, i + 1) for i in range(3)],
            "yellowStars": ["%s/Missions/MissionRow%d/YellowStar" % (p, i + 1) for i in range(3)],
            "MissionProperties": ["%s/Missions/MissionRow%d" % (p, i + 1) for i in range(3)],
            "missionPositions": slots,
            "LapText": p + "/Missions/Lap", "PlayerText": p + "/Missions/Players",
            "trackImage": p + "/Track/TrackImage", "trackName": p + "/Track/TrackName", "raceType": p + "/Track/RaceType",
            "raceItem": p + "/Track/RaceItem"}
    return node(name, [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), comp], [
        card("Track", rect((0, 1), pivot=(0, 1), pos=(40, -40), size=(w_img + 40, h_img + 150)), [
            node("TrackImage", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -20), size=(w_img, h_img)), image(WHITE, "")]),
            label("TrackName", rect((0, 0), pivot=(0, 0), pos=(30, 62), size=(w_img - 110, 64)), "", 46, WHITE, "MiddleLeft",
                  True, 24, wrap=False),
            label("RaceType", rect((0, 0), pivot=(0, 0), pos=(30, 16), size=(w_img - 110, 48)), "", 34, ORANGE, "MiddleLeft",
                  True, 18, wrap=False),
            icon("RaceItem", rect((1, 0), pivot=(1, 0), pos=(-30, 40), size=(70, 70)), "", CYAN),
        ]),
        node("Missions", [rect((1, 1), pivot=(1, 1), pos=(-30, -40), size=(1160, 540))], [
            node("Back", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (24, 0)), image(NAVY, "Menu/Card")])] + rows + [
            label("Lap", rect((0, 1), pivot=(0, 1), pos=(30, -452), size=(540, 70)), "", 36, WHITE, "MiddleLeft", fit=18),
            label("Players", rect((0, 1), pivot=(0, 1), pos=(600, -452), size=(540, 70)), "", 36, WHITE, "MiddleLeft", fit=18),
        ]),
    ])


def item_button(i, name):
    base = "CareerCanvas/InitialItem/Items/" + name
    col, row = i % 3, i // 3
    return node(name, [
        rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(-560 + col * 560, 215 - row * 320), size=(500, 290)),
        image(NAVY_LIGHT, "Menu/Card", True),
        {"type": "Button", "onClick": [{"target": "CareerCanvas", "component": "LevelManager", "method": "SetInitialItem",
                                        "mode": "int", "int": i}]},
        {"type": "InitialItemButtons", "itemNameKey": name, "videoButton": base + "/ItemMoneyPanel/VideoButton",
         "LoadingCircle": base + "/ItemMoneyPanel/LoadingCircle"}], [
        node("ItemIconPanel", [rect((0, 1), (1, 1), (0.5, 1), (0, -16), (-32, 170)), image([1, 1, 1, 0.05], "Menu/RoundBox")], [
            icon("Icon", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -14), size=(96, 96)), "Item Icons/" + name, CYAN),
            label("Text", rect((0, 0), (1, 0), (0.5, 0), (0, 6), (-20, 56)), "", 36, WHITE, bold=True, fit=18, wrap=False),
        ]),
        node("ItemMoneyPanel", [rect((0, 0), (1, 0), (0.5, 0), (0, 16), (-32, 90))], [
            node("Diamond", [rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(170, 80)), image([0, 0, 0, 0.35], "Menu/Pill")], [
                icon("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(54, 48)), "Rewards/Diamond"),
                label("Text", rect((0, 0), (1, 1), (0, 0.5), (76, 0), (-90, 0)), "", 42, WHITE, "MiddleLeft", True,
                      wrap=False)]),
            node("OR_Image", [rect((0.5, 0.5), pos=(-8, 0), size=(90, 56))], [
                label("OR", stretch(), "", 30, DIM, bold=True, fit=16, wrap=False)]),
            button("VideoButton", rect((1, 0.5), pivot=(1, 0.5), pos=(0, 0), size=(170, 80)), GREEN, "Menu/Pill", [
                icon("Icon", rect((0.5, 0.5), size=(56, 56)), "Rewards/Video")],
                   calls=[{"target": "CareerCanvas", "component": "LevelManager", "method": "SetVideoInitialItem",
                           "mode": "int", "int": i}]),
            node("LoadingCircle", [rect((1, 0.5), pivot=(1, 0.5), pos=(-55, 0), size=(60, 60)), image(WHITE, "Menu/Spinner"),
                                   {"type": "Animator", "controller": "MenuSpinner"}], active=False),
        ]),
    ])


def career():
    full = rect((0, 0), (1, 1), (0.5, 0.5), (0, -75), (0, -150))
    pager = node("Pager", [
        rect((0.5, 0.5), pos=(0, -50), size=(1500, 700)), image(CLEAR, "", True), {"type": "RectMask2D"},
        {"type": "ScrollRect", "content": "CareerCanvas/LevelList/Pager/Content", "horizontal": True, "vertical": False,
         "movementType": "Unrestricted", "inertia": False},
        {"type": "HorizontalScrollSnap", "PageStep": 0, "PaginationObj": "CareerCanvas/LevelList/Pagination",
         "NextButton": "CareerCanvas/LevelList/NextWorld", "PrevButton": "CareerCanvas/LevelList/PrevWorld",
         "WorldTitle": "CareerCanvas/LevelList/Header/WorldTitle",
         "WorldWinnedStar": "CareerCanvas/LevelList/Header/StarBadge/WorldWinnedStar"}], [
        node("Content", [rect((0, 0), (1, 1), (0, 0.5), (0, 0), (0, 0))])])
    level_list = animated("LevelList", full, "CareerPanel", [
        node("Header", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -10), size=(1500, 100))], [
            label("WorldTitle", rect((0, 0), (1, 1), (0, 0.5), (0, 0), (-340, 0)), "", 58, WHITE, "MiddleLeft", True, 26,
                  wrap=False),
            node("StarBadge", [rect((1, 0.5), pivot=(1, 0.5), pos=(0, 0), size=(300, 86)), image([0, 0, 0, 0.5], "Menu/Pill")], [
                icon("Star", rect((0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(62, 62)), "Rewards/Star"),
                label("WorldWinnedStar", rect((0, 0), (1, 1), (0, 0.5), (86, 0), (-104, 0)), "", 40, WHITE, "MiddleCenter",
                      True, 20, wrap=False)]),
        ]),
        pager,
        button("PrevWorld", rect((0.5, 0.5), pos=(-830, -50), size=(110, 110)), NAVY, "Menu/Disc", [
            icon("Icon", rect((0.5, 0.5), size=(60, 60)), "Menu/ChevronLeft")]),
        button("NextWorld", rect((0.5, 0.5), pos=(830, -50), size=(110, 110)), NAVY, "Menu/Disc", [
            icon("Icon", rect((0.5, 0.5), size=(60, 60)), "Menu/ChevronRight")]),
        node("Pagination", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(400, 40)),
                            {"type": "HorizontalLayoutGroup", "spacing": 18, "childAlignment": "MiddleCenter",
                             "childControlWidth": False, "childControlHeight": False,
                             "childForceExpandWidth": False, "childForceExpandHeight": False}]),
    ])
    race_event = animated("RaceEvent", full, "CareerPanel", [mission_panel("RaceEventMissionPanel", "CareerCanvas/RaceEvent", True)])
    items = node("Items", [stretch()], [item_button(i, n) for i, n in enumerate(ITEMS)])
    blocker = node("ItemBlocker", [stretch(), image([0.01, 0.02, 0.06, 0.55], "", True)], active=False)
    initial = animated("InitialItem", full, "CareerPanel", [items, blocker])
    go = mission_panel("GoToRaceMissionPanel", "CareerCanvas/GoToRace", False)
    go["children"].append(node("Loading", [rect((1, 0), pivot=(1, 0), pos=(-60, 150), size=(700, 100))], [
        node("LoadingCircle", [rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(80, 80)), image(ORANGE, "Menu/Spinner"),
                               {"type": "Animator", "controller": "MenuSpinner"}], active=False),
        label("LoadingText", rect((0, 0), (1, 1), (0, 0.5), (110, 0), (-110, 0)), "", 48, WHITE, "MiddleLeft", True, 24,
              wrap=False)]))
    go_to_race = animated("GoToRace", full, "CareerGoToRace", [
        go,
        node("ToolTipTopPanel", [rect((0, 0), (1, 0), (0.5, 0), (0, 20), (-120, 110)), image([0, 0, 0, 0.55], "Menu/Pill14")], [
            icon("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(24, 0), size=(60, 60)), "Menu/Disc", ORANGE),
            label("ToolTipText", rect((0, 0), (1, 1), (0, 0.5), (110, 0), (-140, 0)), "", 34, WHITE, "MiddleLeft", fit=18)]),
    ])
    next_button = node("NextButton", [rect((1, 0), pivot=(1, 0), pos=(-60, -220), size=(440, 130)),
                                      image(ORANGE, "Menu/Pill", True), {"type": "Button"},
                                      {"type": "Animator", "controller": "NextButton"}], [
        label("Text", rect((0, 0), (1, 1), (0, 0.5), (40, 0), (-130, 0)), "", 52, [0.05, 0.06, 0.12, 1], "MiddleCenter",
              True, 22, wrap=False),
        icon("Icon", rect((1, 0.5), pivot=(1, 0.5), pos=(-30, 0), size=(60, 60)), "Menu/ChevronRight", [0.05, 0.06, 0.12, 1]),
    ])
    manager = {"type": "LevelManager", "NextButton": "CareerCanvas/NextButton",
               "itemBlocker": "CareerCanvas/InitialItem/ItemBlocker",
               "loadingCircle": "CareerCanvas/GoToRace/GoToRaceMissionPanel/Loading/LoadingCircle",
               "initialItemButtons": ["CareerCanvas/InitialItem/Items/" + n for n in ITEMS],
               "pagesContent": "CareerCanvas/LevelList/Pager/Content", "pagination": "CareerCanvas/LevelList/Pagination"}
    return canvas("CareerCanvas", 5, [manager], [level_list, race_event, initial, go_to_race, next_button], enabled=False)


# --- Notifications --------------------------------------------------------------------------

def notifications():
    dark = [0.05, 0.06, 0.12, 1]
    header = lambda name: node(name, [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 110)), image(ORANGE, "Menu/Card")], [
        label("Label", stretch(), "", 0, dark)])
    pop = animated("PopUpPanel", rect((0.5, 0.5), size=(1040, 620)), "MenuPopUp", [
        node("Back", [stretch(), image(NAVY_DEEP, "Menu/Card", True)]),
        node("HeaderBar", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 110)), image(ORANGE, "Menu/Card")]),
        node("RewardNotification", [stretch()], [
            label("TopPanelText", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (-60, 110)), "", 50, dark, bold=True, fit=24),
            node("Glow", [rect((0.5, 0.5), pos=(0, 70), size=(320, 320)), image([1, 0.75, 0.3, 0.5], "Menu/Glow")]),
            node("RewardImage", [rect((0.5, 0.5), pos=(0, 70), size=(150, 150)), image(WHITE, "Rewards/Coin", preserveAspect=True)]),
            label("NotificationText", rect((0, 0.5), (1, 0.5), (0.5, 0.5), (0, -90), (-80, 110)), "", 52, WHITE, bold=True,
                  fit=24),
        ], active=False),
        node("WarningNotification", [stretch()], [
            icon("Icon", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -20), size=(80, 80)), "Menu/Disc", dark),
            label("Text", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-120, -300)), "", 42, WHITE, fit=22),
        ], active=False),
        button("CloseButton", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(340, 104)), GREEN, "Menu/Pill", [
            label("Text", stretch(), "", 42, WHITE, bold=True, fit=20, wrap=False)]),
    ])
    req = animated("StandartPopUpPanel", rect((0.5, 0.5), size=(1100, 620)), "MenuPopUp", [
        node("Back", [stretch(), image(NAVY_DEEP, "Menu/Card", True)]),
        node("HeaderBar", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 110)), image(ORANGE, "Menu/Card")]),
        node("RequestNotification", [stretch()], [
            label("TopPanelText", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (-60, 110)), "", 50, dark, bold=True, fit=24),
            label("RequestText", rect((0, 0), (1, 1), (0.5, 0.5), (0, 20), (-140, -320)), "", 44, WHITE, fit=22),
        ], active=False),
        button("YesButton", rect((0.5, 0), pivot=(0.5, 0), pos=(-210, 44), size=(380, 110)), GREEN, "Menu/Pill", [
            label("Text", stretch(), "", 42, WHITE, bold=True, fit=20, wrap=False)]),
        button("NoButton", rect((0.5, 0), pivot=(0.5, 0), pos=(210, 44), size=(380, 110)), [0.3, 0.36, 0.5, 1], "Menu/Pill", [
            label("Text", stretch(), "", 42, WHITE, bold=True, fit=20, wrap=False)]),
    ])
    return canvas("NotificationCanvas", 100, children=[
        node("NotificationBlackPanel", [stretch(), image([0, 0.01, 0.04, 0.72], "", True, enabled=False)], [pop, req])])


def scene():
    objects = backdrop() + main_menu() + [profile(), garage(), options(), career(), top_bar(), social_canvas(), notifications(),
                            {"name": "QuitGameCanvas", "template": "QuitDialog", "persistent": True},
                            garage_light_panel()]
    return {"objects": objects}
