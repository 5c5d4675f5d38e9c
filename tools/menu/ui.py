"""Small builders for UI nodes of the game's scene and template files."""
import json
import os

# The menu's palette.
NAVY = [0.035, 0.07, 0.16, 0.94]
NAVY_DEEP = [0.02, 0.04, 0.1, 0.97]
NAVY_LIGHT = [0.08, 0.15, 0.3, 0.96]
ORANGE = [1.0, 0.52, 0.0, 1]
ORANGE_DARK = [0.75, 0.33, 0.0, 1]
CYAN = [0.3, 0.86, 1.0, 1]
WHITE = [0.94, 0.97, 1.0, 1]
DIM = [0.62, 0.72, 0.88, 1]
GOLD = [1.0, 0.8, 0.15, 1]
GREEN = [0.18, 0.78, 0.42, 1]
CLEAR = [1, 1, 1, 0]


def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax if amax else amin),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=0):
    return rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-2 * inset, -2 * inset))


def image(color=WHITE, sprite="", raycast=False, **extra):
    c = {"type": "Image", "color": list(color), "sprite": sprite, "raycastTarget": raycast}
    c.update(extra)
    return c


def text(value="", size=36, color=WHITE, align="MiddleCenter", bold=False, fit=None, wrap=True, rich=True):
    c = {"type": "Text", "text": value, "fontSize": size, "color": list(color), "alignment": align,
         "fontStyle": "Bold" if bold else "Normal", "horizontalOverflow": "Wrap" if wrap else "Overflow",
         "verticalOverflow": "Truncate" if wrap else "Overflow", "raycastTarget": False, "supportRichText": rich}
    if fit:
        c.update({"resizeTextForBestFit": True, "resizeTextMinSize": fit, "resizeTextMaxSize": size})
    return c


def node(name, components=(), children=(), active=True, **extra):
    components = list(components)
    rt = next((c for c in components if c.get("type") == "RectTransform"), None)
    for c in components:
        if c.get("type") == "Image" and c.get("sprite") == "Menu/Pill" and rt and rt["anchorMin"] == rt["anchorMax"]:
            c["sprite"] = pill(rt["sizeDelta"])
    n = {"name": name, "components": components}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    n.update(extra)
    return n


def label(name, rt, value="", size=36, color=WHITE, align="MiddleCenter", bold=False, fit=None, wrap=True,
          children=()):
    return node(name, [rt, text(value, size, color, align, bold, fit, wrap)], children)


PILLS = [1, 2, 3, 4, 5, 6, 8, 10, 14, 20]


def pill(size):
    """The pill picture closest to a rectangle's proportions."""
    w, h = size
    a = w / float(h) if h else 1
    return "Menu/Pill%d" % min(PILLS, key=lambda p: abs(p - a))


def sized(sprite, rt):
    if sprite == "Menu/Pill":
        return pill(rt["sizeDelta"])
    return sprite


def button(name, rt, color, sprite="Menu/Pill", children=(), calls=None, active=True, extra=()):
    b = {"type": "Button", "colors": {"pressedColor": [0.8, 0.8, 0.8, 1]}}
    if calls:
        b["onClick"] = calls
    return node(name, [rt, image(color, sized(sprite, rt), True), b] + list(extra), children, active)


def icon(name, rt, sprite, color=WHITE):
    return node(name, [rt, image(color, sprite)])


def count(n):
    return 1 + sum(count(c) for c in n.get("children", []))


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
