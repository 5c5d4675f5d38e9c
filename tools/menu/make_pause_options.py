#!/usr/bin/env python3
"""Writes the pause menu's Options button and its options panel into content/templates/PauseCanvas.json.

    python3 tools/menu/make_pause_options.py        (from the repository root)

The panel is the menu's options screen without graphics quality, language and
defaults, laid out for the race's pause canvas with the menu's own widgets. The
rest of the pause canvas is kept as it is; running the script again replaces
only what it wrote."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from menu_scene import accel_toggle, arrow, control_pictures, controls_help, opt_dropdown, opt_label, opt_slider  # noqa: E402
from ui import (CYAN, GREEN, NAVY, NAVY_DEEP, NAVY_LIGHT, ORANGE, WHITE, CLEAR, button, icon, image, label, node,  # noqa: E402
                rect, stretch, write)

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PATH = os.path.join(ROOT, "content", "templates", "PauseCanvas.json")
CARD = "OptionsPanel/Card/"  # paths inside a template start at its root
SCHEMES = ["Tilt", "SteeringWheel", "RightLeftYawAndAutoAcceleration", "GasPedal"]


def title_bar():
    return node("TitleBar", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 104)), image(ORANGE, "Menu/Card")], [
        label("Title", stretch(), "", 52, [0.04, 0.05, 0.12, 1], bold=True, fit=24, wrap=False),
        button("BackButton", rect((0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(84, 84)), NAVY, "Menu/Disc", [
            icon("Icon", rect((0.5, 0.5), size=(50, 50)), "Menu/ChevronLeft", WHITE)]),
    ])


def left_column():
    """Sound, fire type, tilt and speed unit, then the visual effects and the draw distance."""
    rows = [("VolumeText", "GeneralVolume", "slider", (-40, 10, 0)), ("MusicText", "Music", "slider", (-40, 10, 0)),
            ("SoundFXText", "SoundFX", "slider", (-40, 10, -10)), ("FireTypeText", "FireType", "dropdown", None),
            ("AccelerometerSensText", "AccelerometerSens", "slider", (0, 90, 50)),
            ("SpeedUnitText", "SpeedUnit", "dropdown", None)]
    out = []
    for i, (text_name, name, kind, values) in enumerate(rows):
        y = -136 - 82 * i
        out.append(opt_label(text_name, y, 44, 320))
        if kind == "slider":
            out.append(opt_slider(name, CARD + name, y, values[0], values[1], values[2], 380, 340))
        else:
            out.append(opt_dropdown(name, CARD + name, y, 380, 340))
    out += [
        label("GraphicsText", rect((0, 1), pivot=(0, 1), pos=(44, -640), size=(680, 60)), "", 32, CYAN, "MiddleLeft",
              True, 16, wrap=False),
        opt_label("VisualEffectsText", -704, 44, 320), opt_dropdown("VisualEffects", CARD + "VisualEffects", -704, 380,
                                                                    340),
        opt_label("DrawDistanceText", -786, 44, 320), opt_slider("DrawDistance", CARD + "DrawDistance", -786, 30, 100,
                                                                 50, 380, 230),
        label("DrawDistanceValue", rect((0, 1), pivot=(0, 1), pos=(620, -786), size=(100, 76)), "", 30, WHITE,
              "MiddleRight", True, 14, wrap=False),
        label("PopUpGraphicDesc", rect((0, 1), pivot=(0, 1), pos=(44, -640), size=(10, 10)), "", 10, CLEAR),
    ]
    return out


def right_column(x=800):
    """The control scheme with its arrows and acceleration toggles, and the desktop's keys."""
    return [
        opt_label("ControlText", -136, x, 680),
        node("Controls", [rect((0, 1), pivot=(0, 1), pos=(x, -224), size=(720, 230)), {"type": "ToggleGroup"}], [
            node("Picture", [rect((0, 1), pivot=(0, 1), pos=(0, 0), size=(330, 210)), image(NAVY_LIGHT, "Menu/Card")],
                 control_pictures()),
            arrow("ControlLeft", 0, -105, "Left"), arrow("ControlRight", 330, -105, "Right"),
            accel_toggle("AutoAcceleration", -4, True, CARD, 400, 320),
            accel_toggle("Manual", -80, False, CARD, 400, 320),
            node("GasPedal", [rect((0, 1), pivot=(0, 1), pos=(400, -156), size=(320, 60)),
                              image([1, 1, 1, 0.06], "Menu/Pill5")],
                 [node("Pedal", [rect((0, 0.5), pivot=(0, 0.5), pos=(18, 0), size=(26, 50)), image(GREEN, "Menu/Pill2")]),
                  icon("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(58, 0), size=(32, 32)), "Menu/Play", GREEN)],
                 active=False),
        ]),
        controls_help(rect((0, 1), pivot=(0, 1), pos=(x, -500), size=(720, 220)), 23),
    ]


def manager():
    c = {"type": "GameSettingsManager", "inPauseMenu": True,
         "volumeText": CARD + "VolumeText", "musicText": CARD + "MusicText", "soundFXText": CARD + "SoundFXText",
         "speedUnitText": CARD + "SpeedUnitText", "accelerometerSensitivityText": CARD + "AccelerometerSensText",
         "fireTypeText": CARD + "FireTypeText", "controlText": CARD + "ControlText", "GraphicsText": CARD + "GraphicsText",
         "VisualEffectsText": CARD + "VisualEffectsText", "PopUpGraphicDesc": CARD + "PopUpGraphicDesc",
         "DrawDistanceText": CARD + "DrawDistanceText", "DrawDistanceValue": CARD + "DrawDistanceValue",
         "gameControls": [CARD + "Controls/Picture/" + n for n in SCHEMES],
         "gasPedal": CARD + "Controls/GasPedal", "AutoAcceleration": CARD + "Controls/AutoAcceleration",
         "Manual": CARD + "Controls/Manual", "fireTypeDropDown": CARD + "FireType",
         "speedUnitDropDown": CARD + "SpeedUnit", "visualEffectsDropDown": CARD + "VisualEffects",
         "drawDistanceSlider": CARD + "DrawDistance", "accelSensSlider": CARD + "AccelerometerSens",
         "soundFXSlider": CARD + "SoundFX", "musicSlider": CARD + "Music", "generalVolumeSlider": CARD + "GeneralVolume",
         "controlLeft": CARD + "Controls/ControlLeft", "controlRight": CARD + "Controls/ControlRight",
         "ChangeScenePopUpNotification": "ChangeScenePopUpNotification",
         "keyboardHelpText": CARD + "ControlsHelp/Keyboard", "gamepadHelpText": CARD + "ControlsHelp/Gamepad"}
    return c


def options_panel():
    card = node("Card", [rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(1560, 900)),
                         image(NAVY_DEEP, "Menu/Card", True)], [title_bar()] + left_column() + right_column())
    panel = node("OptionsPanel", [stretch(), image([0, 0, 0, 0.55], "", True)], [card], active=False)
    panel["components"].append(manager())
    return panel


def pause_button(name, y, color):
    return node(name, [rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, y), size=(600, 100)),
                       {"type": "Image", "color": color, "raycastTarget": True, "sprite": "Hud/RoundBox"},
                       {"type": "Button"}], [
        node("Edge", [rect((0, 0), (0, 1), (0, 0.5), (0, 0), (10, 0)),
                      {"type": "Image", "color": [1, 0.52, 0, 1], "raycastTarget": False}]),
        node("Text", [stretch(), {"type": "Text", "text": "", "fontSize": 46, "color": [1, 1, 1, 1],
                                  "alignment": "MiddleCenter", "horizontalOverflow": "Overflow",
                                  "verticalOverflow": "Overflow", "raycastTarget": False, "fontStyle": 1,
                                  "supportRichText": True}]),
    ])


def menu_buttons(old):
    """Resume, Options, Restart and Quit Race, keeping each existing button's own look."""
    by_name = {c["name"]: c for c in old.get("children", [])}
    out = []
    for i, (name, color) in enumerate([("ResumeButton", [0.1, 0.36, 0.62, 1]), ("OptionsButton", [0.1, 0.2, 0.36, 1]),
                                       ("RestartButton", [0.1, 0.2, 0.36, 1]),
                                       ("QuitRaceButton", [0.1, 0.2, 0.36, 1])]):
        b = by_name.get(name) or pause_button(name, 0, color)
        rt = next(c for c in b["components"] if c["type"] == "RectTransform")
        rt["anchoredPosition"] = [0, 174 - 116 * i]
        rt["sizeDelta"] = [600, 100]
        out.append(b)
    old["children"] = out


def main():
    with open(PATH, encoding="utf-8") as f:
        canvas = json.load(f)
    children = [c for c in canvas["children"] if c["name"] != "OptionsPanel"]
    menu = next(c for c in children if c["name"] == "MenuParent")
    menu_buttons(next(c for c in menu["children"] if c["name"] == "MenuButtons"))
    # Over the menu, under the confirmation pop-up it shares.
    at = next(i for i, c in enumerate(children) if c["name"] == "ChangeScenePopUpNotification")
    children.insert(at, options_panel())
    canvas["children"] = children
    write(PATH, canvas)
    print("PauseCanvas.json: options panel and four menu buttons written")


if __name__ == "__main__":
    main()
