#!/usr/bin/env python3
"""Writes the menu's scene, templates and animator controllers into content/.

    python3 tools/menu/make_menu.py        (from the repository root)

Re-run it after changing the menu's layout; the level buttons, world pages
and medal rows are made by the game from the configuration at load."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from menu_animations import all_controllers  # noqa: E402
from menu_scene import scene  # noqa: E402
from menu_social import gift_controller  # noqa: E402
from menu_templates import all_templates  # noqa: E402
from ui import count, write  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def main():
    content = os.path.join(ROOT, "content")
    s = scene()
    write(os.path.join(content, "scenes", "Menu.json"), s)
    nodes = sum(count(o) for o in s["objects"] if "template" not in o)
    for name, t in all_templates().items():
        write(os.path.join(content, "templates", name + ".json"), t)
    controllers = all_controllers() + [gift_controller()]
    for c in controllers:
        write(os.path.join(content, "animations", c["name"] + ".json"), c)
    print("Menu.json: %d authored nodes; %d templates; %d animator controllers" % (
        nodes, len(all_templates()), len(controllers)))


if __name__ == "__main__":
    main()
