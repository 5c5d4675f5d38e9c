"""Templates the menu fills from the configuration: a world page with its
level list and lock overlay, a level button, a page toggle, a medal row and
cell, the initial-item celebration."""
from ui import *


def world_page():
    lock = node("LockedWorld", [stretch(), image([0.01, 0.02, 0.06, 0.82], "", True)], [
        icon("LockIcon", rect((0.5, 0.5), pos=(0, 110), size=(150, 150)), "Menu/Lock", [1, 1, 1, 0.9]),
        node("OpeningCondition", [rect((0.5, 0.5), pos=(0, -60), size=(1100, 200))], [
            label("OpeningConditionText", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 80)), "", 44, WHITE, bold=True,
                  fit=24),
            node("StarImage", [rect((0.5, 0), pos=(0, 40), size=(620, 90)), image([1, 1, 1, 0.08], "Menu/Pill")], [
                icon("Star", rect((0, 0.5), pivot=(0, 0.5), pos=(30, 0), size=(64, 64)), "Rewards/Star"),
                label("StarText", rect((0, 0), (1, 1), (0.5, 0.5), (50, 0), (-130, 0)), "", 38, DIM, "MiddleCenter",
                      fit=20),
            ]),
        ]),
    ])
    lst = node("LevelList", [
        rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-40, -20)), image(CLEAR, "", True), {"type": "RectMask2D"},
        {"type": "SecondScrollRect", "content": "LevelList/Spacer", "horizontal": False, "vertical": True,
         "movementType": "Elastic", "inertia": True, "elasticity": 0.12}], [
        node("Spacer", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 1000))]),
    ])
    return node("WorldPage", [rect((0, 0.5), pivot=(0, 0.5), size=(1500, 700))], [lst, lock])


def level_button():
    stars = []
    for i in range(3):
        x = -330 + i * 78
        stars.append(icon("Slot%d" % (i + 1), rect((1, 0.5), pivot=(0.5, 0.5), pos=(x, 0), size=(70, 70)),
                          "Menu/StarSlot", [1, 1, 1, 0.35]))
    won = [icon("Star%d" % (i + 1), rect((1, 0.5), pivot=(0.5, 0.5), pos=(-330 + i * 78, 0), size=(72, 72)),
                "Rewards/Star") for i in range(3)]
    states = [
        icon("Locked", rect((1, 0.5), pos=(-60, 0), size=(64, 64)), "Menu/Lock", [0.7, 0.75, 0.85, 1]),
        icon("Open", rect((1, 0.5), pos=(-60, 0), size=(58, 58)), "Menu/Play", ORANGE),
        icon("Partial", rect((1, 0.5), pos=(-60, 0), size=(60, 60)), "Menu/Check", CYAN),
        icon("Complete", rect((1, 0.5), pos=(-60, 0), size=(66, 66)), "Menu/Trophy", GOLD),
    ]
    return node("LevelButton", [
        rect((0.5, 1), pivot=(0.5, 1), size=(1380, 150)),
        image([0.1, 0.19, 0.36, 1], "Menu/Card", True),
        {"type": "Button", "colors": {"pressedColor": [0.75, 0.8, 0.9, 1], "disabledColor": [0.55, 0.58, 0.65, 0.75]}},
        {"type": "LevelButton", "stars": ["Stars/Star1", "Stars/Star2", "Stars/Star3"], "button": "",
         "trackImage": "TrackImage", "trackName": "TrackName", "raceItem": "RaceItem", "raceType": "RaceType",
         "levelNumber": "Number/LevelNumber",
         "SuccessState": ["SuccessState/Locked", "SuccessState/Open", "SuccessState/Partial", "SuccessState/Complete"],
         "selectedFrame": "Selected"}], [
        node("Selected", [stretch(-4), image([1, 0.52, 0, 0.35], "Menu/Card")], active=False),
        node("AccentBar", [rect((0, 0), (0, 1), (0, 0.5), (0, 0), (8, 0)), image(ORANGE)]),
        node("Number", [rect((0, 0.5), pivot=(0, 0.5), pos=(30, 0), size=(90, 90)), image([1, 1, 1, 0.1], "Menu/Disc")], [
            label("LevelNumber", stretch(), "1", 44, WHITE, bold=True)]),
        node("TrackImage", [rect((0, 0.5), pivot=(0, 0.5), pos=(140, 0), size=(224, 126)),
                            image(WHITE, "", False, preserveAspect=False)]),
        label("TrackName", rect((0, 0.5), pivot=(0, 0.5), pos=(395, 24), size=(520, 64)), "", 44, WHITE, "MiddleLeft",
              True, 24),
        icon("RaceItem", rect((0, 0.5), pivot=(0, 0.5), pos=(395, -34), size=(46, 46)), "", CYAN),
        label("RaceType", rect((0, 0.5), pivot=(0, 0.5), pos=(455, -34), size=(420, 50)), "", 32, DIM, "MiddleLeft",
              fit=18),
        node("StarSlots", [stretch()], stars),
        node("Stars", [stretch()], won),
        node("SuccessState", [stretch()], states),
    ])


def page_toggle():
    return node("PageToggle", [rect((0.5, 0.5), size=(30, 30)), image([1, 1, 1, 0.3], "Menu/Disc", True),
                               {"type": "Toggle", "graphic": "On"}], [
        icon("On", stretch(-4), "Menu/Disc", ORANGE)])


def medal_row():
    return node("MedalRow", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (-20, 138)), image(NAVY_LIGHT, "Menu/Card")], [
        node("AccentBar", [rect((0, 0), (0, 1), (0, 0.5), (0, 0), (6, 0)), image(CYAN)]),
        label("MedalType", rect((0, 0.5), pivot=(0, 0.5), pos=(30, 0), size=(440, 120)), "", 34, WHITE, "MiddleLeft",
              True, 18),
        node("Cells", [rect((0, 0), (1, 1), (0, 0.5), (490, 0), (-500, 0))]),
    ])


def medal_cell():
    return node("MedalCell", [rect((0, 0.5), pivot=(0, 0.5), size=(170, 122)), image([1, 1, 1, 0.06], "Menu/RoundBox")], [
        node("InComplete", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -6), size=(66, 77)),
                            image([0.35, 0.4, 0.5, 0.55], "Medal Icons/Tier1")]),
        node("Complete", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -6), size=(66, 77)), image(WHITE, "")]),
        label("MedalName", rect((0, 0), (1, 0), (0.5, 0), (0, 4), (0, 36)), "", 28, WHITE, bold=True, wrap=False),
    ])


def item_celebration():
    return node("ItemCelebration", [stretch(), {"type": "Animator", "controller": "ItemCelebration"}], [
        node("Flash", [stretch(-30), image([1, 0.85, 0.4, 0.9], "Menu/Glow")]),
        node("Ring", [rect((0.5, 0.5), size=(220, 220)), image(GOLD, "Menu/Ring")]),
    ])


def all_templates():
    return {"Menu/WorldPage": world_page(), "Menu/LevelButton": level_button(), "Menu/PageToggle": page_toggle(),
            "Menu/MedalRow": medal_row(), "Menu/MedalCell": medal_cell(), "Menu/ItemCelebration": item_celebration()}
