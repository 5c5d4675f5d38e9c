"""The social gifts of the main menu: the pulsing gift button and the pop-up
with the four services (SocialFollowScript), plus the gift button's animator."""
from ui import *

SERVICES = [  # (object name, tint of its picture and button)
    ("Facebook", [0.27, 0.48, 0.93, 1]),
    ("Twitter", [0.12, 0.64, 0.96, 1]),
    ("Instagram", [0.9, 0.27, 0.57, 1]),
    ("YouTube", [0.93, 0.17, 0.17, 1]),
]
DARK = [0.05, 0.06, 0.12, 1]


def gift_button():
    """On the main-menu panel, beside the rate-us button."""
    return node("SocialGiftButton", [
        rect((0, 0), pivot=(0.5, 0.5), pos=(800, 202), size=(128, 128)), image(CLEAR, "", True),
        {"type": "Button", "colors": {"pressedColor": [0.8, 0.8, 0.8, 1]}},
        {"type": "Animator", "controller": "SocialGiftButton"}], [
        node("Glow", [rect((0.5, 0.5), size=(230, 230)), image([1, 0.7, 0.2, 0.0], "Menu/Glow")]),
        node("Disc", [rect((0.5, 0.5), size=(116, 116)), image(GOLD, "Menu/Disc")], [
            icon("Icon", rect((0.5, 0.5), size=(76, 76)), "Social/Gift", DARK)]),
    ])


def service_row(i, name, tint):
    return node(name, [rect((0, 1), (1, 1), (0.5, 1), (0, -130 - i * 140), (-60, 122)), image(NAVY_LIGHT, "Menu/Card")], [
        node(name + "Image", [rect((0, 0.5), pivot=(0, 0.5), pos=(26, 0), size=(96, 96)), image(tint, "Social/" + name)], [
            label("Description", rect((1, 0.5), pivot=(0, 0.5), pos=(28, 0), size=(700, 116)), "", 38, WHITE,
                  "MiddleLeft", fit=20)]),
        button("Button", rect((1, 0.5), pivot=(1, 0.5), pos=(-26, 0), size=(260, 92)), tint, "Menu/Pill", [
            label("Text", stretch(), "", 38, WHITE, bold=True, fit=18, wrap=False)]),
        node("CheckBox", [rect((1, 0.5), pivot=(1, 0.5), pos=(-26, 0), size=(260, 92)),
                          image([0.18, 0.78, 0.42, 0.22], "Menu/Pill")], [
            node("Disc", [rect((0.5, 0.5), size=(78, 78)), image(GREEN, "Menu/Disc")], [
                icon("Check", rect((0.5, 0.5), size=(60, 60)), "Menu/Check", WHITE)])], active=False),
    ])


def social_canvas():
    """Above the menu, below the notification pop-ups (its "please wait" and reward show over it)."""
    pop = node("PopUpPanel", [rect((0.5, 0.5), pos=(0, -40), size=(1240, 840)), {"type": "Canvas", "enabled": False},
                              {"type": "CanvasGroup", "alpha": 0}, {"type": "Animator", "controller": "MenuPopUp"}], [
        node("Back", [stretch(), image(NAVY_DEEP, "Menu/Card", True)]),
        node("HeaderBar", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 110)), image(ORANGE, "Menu/Card")], [
            icon("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(30, 0), size=(76, 76)), "Social/Gift", DARK),
            label("Title", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-260, 0)), "", 50, DARK, bold=True, fit=24,
                  wrap=False)]),
        node("SocialButtons", [stretch()], [service_row(i, n, t) for i, (n, t) in enumerate(SERVICES)]),
        button("CloseButton", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 36), size=(340, 100)), [0.3, 0.36, 0.5, 1],
               "Menu/Pill", [label("Text", stretch(), "", 42, WHITE, bold=True, fit=20, wrap=False)]),
    ])
    return node("SocialFollowCanvas", [
        {"type": "RectTransform"}, {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 90},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
         "matchWidthOrHeight": 0.5},
        {"type": "SocialFollowScript"}], [
        node("SocialFollowBlackPanel", [stretch(), image([0, 0.01, 0.04, 0.72], "", True, enabled=False)]),
        pop,
    ])


def gift_controller():
    """"AnimOn" makes the gift button pulse and its glow breathe."""
    pulse = [[0, 1], [0.5, 1.09], [1.0, 1]]
    wiggle = [[0, 0], [0.08, -12], [0.16, 12], [0.24, -8], [0.32, 5], [0.4, 0], [1.2, 0]]
    glow = [[0, 0.15], [0.6, 0.75], [1.2, 0.15]]
    return {
        "name": "SocialGiftButton",
        "parameters": [{"name": "AnimOn", "type": "bool", "default": False}],
        "clips": [
            {"name": "Still", "length": 0.1, "loop": False, "curves": [
                {"path": "", "property": "scale.x", "keys": [[0, 1]]},
                {"path": "", "property": "scale.y", "keys": [[0, 1]]},
                {"path": "Disc/Icon", "property": "rotation.z", "keys": [[0, 0]]},
                {"path": "Glow", "property": "alpha", "keys": [[0, 0]]}]},
            {"name": "Pulse", "length": 1.2, "loop": True, "curves": [
                {"path": "", "property": "scale.x", "keys": pulse},
                {"path": "", "property": "scale.y", "keys": pulse},
                {"path": "Disc/Icon", "property": "rotation.z", "keys": wiggle},
                {"path": "Glow", "property": "alpha", "keys": glow}]},
        ],
        "defaultState": "Still",
        "states": [{"name": "Still", "clip": "Still"}, {"name": "Pulse", "clip": "Pulse"}],
        "transitions": [
            {"from": "Still", "to": "Pulse", "conditions": [{"parameter": "AnimOn", "mode": "true"}]},
            {"from": "Pulse", "to": "Still", "conditions": [{"parameter": "AnimOn", "mode": "false"}]},
        ],
    }
