"""Animator controllers of the menu: panels coming in and going out, the
career's panels, the top bar's switch (its event shows the next canvas), the
next button, pop-ups, spinners and the item celebration."""


def curve(prop, keys, path="", component=None, interp=None):
    c = {"path": path, "property": prop, "keys": [list(k) for k in keys]}
    if component:
        c["component"] = component
    if interp:
        c["interpolation"] = interp
    return c


def clip(name, length, curves, loop=False, events=()):
    c = {"name": name, "length": length, "loop": loop, "curves": curves}
    if events:
        c["events"] = list(events)
    return c


def shown(alpha_keys, scale_keys, canvas_on):
    """Curves of a panel: its group's alpha, its scale and whether its canvas draws."""
    return [curve("alpha", alpha_keys, component="CanvasGroup"),
            curve("scale.x", scale_keys), curve("scale.y", scale_keys),
            curve("enabled", canvas_on, component="Canvas")]


def panel(name, param="IsCanvasOn", inverted=False, slide=0.96):
    """A bool shows the panel (or, inverted, sends it out)."""
    on, off = ("false", "true") if inverted else ("true", "false")
    return {
        "name": name,
        "parameters": [{"name": param, "type": "bool", "default": inverted}],
        "clips": [
            clip("Hidden", 0.1, shown([[0, 0]], [[0, slide]], [[0, 0]])),
            clip("In", 0.35, shown([[0, 0], [0.25, 1]], [[0, slide], [0.35, 1]], [[0, 1]])),
            clip("Out", 0.25, shown([[0, 1], [0.25, 0]], [[0, 1], [0.25, slide]], [[0, 1], [0.25, 0]])),
        ],
        "defaultState": "Hidden",
        "states": [{"name": "Hidden", "clip": "Hidden"}, {"name": "PanelOn", "clip": "In"},
                   {"name": "PanelOff", "clip": "Out"}],
        "transitions": [
            {"from": "Hidden", "to": "PanelOn", "conditions": [{"parameter": param, "mode": on}]},
            {"from": "PanelOn", "to": "PanelOff", "conditions": [{"parameter": param, "mode": off}]},
            {"from": "PanelOff", "to": "PanelOn", "conditions": [{"parameter": param, "mode": on}]},
            {"from": "PanelOff", "to": "Hidden", "hasExitTime": True, "exitTime": 1},
        ],
    }


def career_panel():
    """A career step: it comes in ("CareerPanelOn") while it is both shown and the active step."""
    return {
        "name": "CareerPanel",
        "parameters": [{"name": "IsCanvasOn", "type": "bool", "default": False},
                       {"name": "IsCareerOn", "type": "bool", "default": False}],
        "clips": [
            clip("Hidden", 0.1, shown([[0, 0]], [[0, 0.97]], [[0, 0]])),
            clip("In", 0.35, shown([[0, 0], [0.25, 1]], [[0, 0.97], [0.35, 1]], [[0, 1]])),
            clip("Out", 0.25, shown([[0, 1], [0.25, 0]], [[0, 1], [0.25, 0.97]], [[0, 1], [0.25, 0]])),
        ],
        "defaultState": "CareerPanelIdle",
        "states": [{"name": "CareerPanelIdle", "clip": "Hidden"}, {"name": "CareerPanelOn", "clip": "In"},
                   {"name": "CareerPanelOff", "clip": "Out"}],
        "transitions": [
            {"from": "CareerPanelIdle", "to": "CareerPanelOn",
             "conditions": [{"parameter": "IsCanvasOn", "mode": "true"}, {"parameter": "IsCareerOn", "mode": "true"}]},
            {"from": "CareerPanelOn", "to": "CareerPanelOff", "conditions": [{"parameter": "IsCareerOn", "mode": "false"}]},
            {"from": "CareerPanelOn", "to": "CareerPanelOff", "conditions": [{"parameter": "IsCanvasOn", "mode": "false"}]},
            {"from": "CareerPanelOff", "to": "CareerPanelIdle", "hasExitTime": True, "exitTime": 1},
        ],
    }


def go_to_race():
    return {
        "name": "CareerGoToRace",
        "parameters": [{"name": "IsGoToRace", "type": "bool", "default": False},
                       {"name": "IsCanvasOn", "type": "bool", "default": False}],
        "clips": [clip("Hidden", 0.1, shown([[0, 0]], [[0, 1.04]], [[0, 0]])),
                  clip("In", 0.4, shown([[0, 0], [0.3, 1]], [[0, 1.04], [0.4, 1]], [[0, 1]]))],
        "defaultState": "Hidden",
        "states": [{"name": "Hidden", "clip": "Hidden"}, {"name": "CareerPanelOn", "clip": "In"}],
        "transitions": [{"from": "Hidden", "to": "CareerPanelOn", "conditions": [{"parameter": "IsGoToRace", "mode": "true"}]},
                        {"from": "CareerPanelOn", "to": "Hidden", "conditions": [{"parameter": "IsGoToRace", "mode": "false"}]}],
    }


def top_bar():
    """Every trigger replays the switch; its event shows the tracker's canvas."""
    fade = [[0, 0], [0.12, 0], [0.32, 1]]
    return {
        "name": "TopBar",
        "parameters": [{"name": "IsPanelTriggered", "type": "trigger"}],
        "clips": [clip("Idle", 0.1, []),
                  clip("Switch", 0.32, [curve("alpha", fade, path="BackAndMenuDescription/Description")],
                       events=[{"time": 0.1, "function": "ChangeToNewCanvas"}])],
        "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Switch", "clip": "Switch"}],
        "transitions": [{"from": "Any", "to": "Switch", "conditions": [{"parameter": "IsPanelTriggered", "mode": "trigger"}]},
                        {"from": "Switch", "to": "Idle", "hasExitTime": True, "exitTime": 1}],
    }


def next_button():
    down, up = -220, 56
    return {
        "name": "NextButton",
        "parameters": [{"name": "IsButtonUp", "type": "bool", "default": False},
                       {"name": "IsTriggered", "type": "trigger"}],
        "clips": [clip("Down", 0.1, [curve("anchoredPosition.y", [[0, down]])]),
                  clip("Up", 0.3, [curve("anchoredPosition.y", [[0, down], [0.3, up]])]),
                  clip("Hold", 0.1, [curve("anchoredPosition.y", [[0, up]])]),
                  clip("Press", 0.25, [curve("anchoredPosition.y", [[0, up]]),
                                       curve("scale.x", [[0, 1], [0.1, 0.9], [0.25, 1]]),
                                       curve("scale.y", [[0, 1], [0.1, 0.9], [0.25, 1]])]),
                  clip("Leave", 0.2, [curve("anchoredPosition.y", [[0, up], [0.2, down]])])],
        "defaultState": "Down",
        "states": [{"name": "Down", "clip": "Down"}, {"name": "Up", "clip": "Up"}, {"name": "Hold", "clip": "Hold"},
                   {"name": "Press", "clip": "Press"}, {"name": "Leave", "clip": "Leave"}],
        "transitions": [
            {"from": "Down", "to": "Up", "conditions": [{"parameter": "IsButtonUp", "mode": "true"}]},
            {"from": "Up", "to": "Hold", "hasExitTime": True, "exitTime": 1},
            {"from": "Hold", "to": "Press", "conditions": [{"parameter": "IsTriggered", "mode": "trigger"}]},
            {"from": "Press", "to": "Hold", "hasExitTime": True, "exitTime": 1},
            {"from": "Hold", "to": "Leave", "conditions": [{"parameter": "IsButtonUp", "mode": "false"}]},
            {"from": "Up", "to": "Leave", "conditions": [{"parameter": "IsButtonUp", "mode": "false"}]},
            {"from": "Leave", "to": "Down", "hasExitTime": True, "exitTime": 1},
        ],
    }


def pop_up():
    return {
        "name": "MenuPopUp",
        "parameters": [{"name": "IsCanvasOn", "type": "bool", "default": False}],
        "clips": [clip("Hidden", 0.1, shown([[0, 0]], [[0, 0.8]], [[0, 0]])),
                  clip("In", 0.3, shown([[0, 0], [0.15, 1]], [[0, 0.8], [0.2, 1.04], [0.3, 1]], [[0, 1]])),
                  clip("Out", 0.18, shown([[0, 1], [0.18, 0]], [[0, 1], [0.18, 0.85]], [[0, 1], [0.18, 0]]))],
        "defaultState": "Hidden",
        "states": [{"name": "Hidden", "clip": "Hidden"}, {"name": "PopUpOn", "clip": "In"},
                   {"name": "PopUpOff", "clip": "Out"}],
        "transitions": [
            {"from": "Hidden", "to": "PopUpOn", "conditions": [{"parameter": "IsCanvasOn", "mode": "true"}]},
            {"from": "PopUpOn", "to": "PopUpOff", "conditions": [{"parameter": "IsCanvasOn", "mode": "false"}]},
            {"from": "PopUpOff", "to": "PopUpOn", "conditions": [{"parameter": "IsCanvasOn", "mode": "true"}]},
            {"from": "PopUpOff", "to": "Hidden", "hasExitTime": True, "exitTime": 1},
        ],
    }


def spinner():
    return {"name": "MenuSpinner", "parameters": [],
            "clips": [clip("Spin", 1.0, [curve("rotation.z", [[0, 0], [1, -360]])], loop=True)],
            "defaultState": "Spin", "states": [{"name": "Spin", "clip": "Spin"}], "transitions": []}


def celebration():
    ring = [[0, 0.3], [0.5, 1.6]]
    return {"name": "ItemCelebration", "parameters": [],
            "clips": [clip("Burst", 0.8, [curve("scale.x", ring, path="Ring"), curve("scale.y", ring, path="Ring"),
                                          curve("alpha", [[0, 1], [0.8, 0]], path="Ring"),
                                          curve("alpha", [[0, 0.9], [0.6, 0]], path="Flash")])],
            "defaultState": "Burst", "states": [{"name": "Burst", "clip": "Burst"}], "transitions": []}


def all_controllers():
    return [panel("MenuPanel"), panel("MainMenuPanel", inverted=True), career_panel(), go_to_race(), top_bar(),
            next_button(), pop_up(), spinner(), celebration()]
