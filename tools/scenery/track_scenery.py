#!/usr/bin/env python3
"""Writes each race track's scenery nodes at the end of content/scenes/<Track>.json:
far rock fields, meteor clusters beside the road, floating meteors, comets,
glowing barriers, start fountains, a spark curtain the player switches, a halo
over the start, and the graphics rules that leave them out on weaker settings.
Places are fractions of the lap (TrackPlacement), so the nodes follow a
reshaped road. Run from the repository root; a new track gets an entry in
`tracks` below. Running it again replaces the nodes it wrote before.
With --check it writes nothing and fails when a scene's nodes differ from
what it would write (so a hand edit to a scene cannot drift from the table)."""
import json, os, sys

def place(at, lateral=0.0, height=0.0, offset=(0, 0, 0)):
    return {"type": "TrackPlacement", "at": at, "lateral": lateral, "height": height, "offset": list(offset)}

def particles(name, color, rate, life, size, speed, shape="Cone", radius=0.5, cone=12, loop=True, play=False,
              gravity=0.0, rotation=None):
    node = {"name": name, "components": [{"type": "ParticleSystem", "duration": 3.0, "looping": loop,
        "playOnAwake": play, "startLifetime": life, "startSpeed": speed, "startSize": size, "startColor": color,
        "gravityModifier": gravity, "simulationSpace": "World", "maxParticles": 500, "rateOverTime": rate,
        "shape": shape, "radius": radius, "coneAngle": cone, "shrinkOverLifetime": True, "fadeOverLifetime": True}]}
    if rotation: node["rotation"] = rotation
    return node

LEVEL = {"NotImportant": -1, "Normal": 0, "High": 1, "Close": 0, "Open": 1}

def fountain(name, lateral, color):
    node = particles(name, color, 140, [1.2, 2.0], [0.45, 0.9], [9, 14], cone=9, gravity=0.6, rotation=[-90, 0, 0])
    node["components"].insert(0, place(0.0, lateral, 0.3, (0, 0, 6)))
    return node

def living(track):
    P = track["places"]
    nodes = []
    # The rules: what weaker settings leave out. The controller's own object
    # is named by no rule, so it goes once they are applied.
    rules = [
        ("SkyMeteorField_0", "Normal", "NotImportant", "None"),
        ("SkyMeteorField_1", "NotImportant", "Close", "None"),
        ("Comets", "Normal", "Close", "OR"),
        ("EnergyBarriers", "Normal", "Close", "OR"),
        ("StartFountains", "NotImportant", "Close", "None"),
        ("SparkCurtain", "Normal", "Close", "And"),
    ]
    nodes.append({"name": "GraphicSettings", "components": [{"type": "SceneGraphicSettingController",
        "objectGraphicalState": [{"SceneObj": o, "graphicQuality": LEVEL[q], "visualEffect": LEVEL[e], "logicalOperator": l}
                                 for (o, q, e, l) in rules]}]})
    # Far fields of rocks turning slowly round their centres.
    for i, (at, lat, h, radius, count) in enumerate(P["sky"]):
        nodes.append({"name": f"SkyMeteorField_{i}", "components": [place(at, lat, h),
            {"type": "CreateMeteor", "meteorPrefab": "Scenery/SkyRock", "meteorNumber": count, "radius": radius,
             "isInsideUnitSphere": True, "rotateThisObject": [0, 3.0 + i, 1.2], "isRotateOn": True,
             "isTranslateOn": True, "scaleMin": 2.0, "scaleMax": 6.5}]})
    # Meteor clusters beside the road: they orbit their centre and sway along
    # the world's z axis, now and then over the road's edge.
    for i, (at, lat, h) in enumerate(P["clusters"]):
        nodes.append({"name": f"MeteorCluster_{i}", "tag": "Meteor", "layer": "Obstacles", "components": [
            place(at, lat, h),
            {"type": "CreateMeteor", "meteorPrefab": "Scenery/Meteor", "meteorNumber": 6.5, "radius": 5.5,
             "isInsideUnitSphere": True, "rotateThisObject": [0, 24 if i % 2 == 0 else -24, 0], "isRotateOn": True,
             "isTranslateOn": True, "scaleMin": 0.8, "scaleMax": 1.7}]})
    # Single meteors floating over the road.
    for i, (at, lat, h, amp, freq, axes) in enumerate(P["floating"]):
        nodes.append({"name": f"FloatingMeteor_{i}", "tag": "Meteor", "layer": "Obstacles", "scale": [2.2, 2.2, 2.2],
            "components": [place(at, lat, h), {"type": "MeteorRock", "color": [0.8, 0.66, 0.55, 1]},
                {"type": "SphereCollider", "isTrigger": True, "radius": 0.95}, {"type": "DestroyMeteor"},
                {"type": "MeteorMovement", "amplitude": amp, "frequency": freq, "phaseShift": 0.9 * i,
                 "motionAxes": axes, "motionDirection": -1 if i % 2 else 1, "isRotatedOn": True,
                 "rotationAngle_X": 0.25, "rotationAngle_Y": 0.4, "rotationAngle_Z": 0.1}]})
    # Comets crossing the sky on wide circles, a short tail behind each.
    comets = {"name": "Comets", "children": []}
    for i, (at, lat, h, amp, freq) in enumerate(P["comets"]):
        comets["children"].append({"name": f"Comet_{i}", "scale": [5, 5, 5], "components": [
            place(at, lat, h), {"type": "MeteorRock", "color": [0.85, 0.7, 0.6, 1]},
            {"type": "MeteorMovement", "amplitude": amp, "frequency": freq, "phaseShift": 2.1 * i,
             "motionAxes": "xz_CircleMotion", "isRotatedOn": True},
            {"type": "TrailRenderer", "time": 2.5, "startWidth": 6, "endWidth": 0, "minVertexDistance": 2,
             "startColor": [1.6, 1.0, 0.6, 0.8], "endColor": [0.6, 0.3, 0.9, 0]}]})
    nodes.append(comets)
    # Glowing barriers at the road's edges: bands running along them, bobbing.
    col = track["barrier"]
    barriers = {"name": "EnergyBarriers", "children": []}
    for i, (at, side) in enumerate(P["barriers"]):
        barriers["children"].append({"name": f"Barrier_{i}", "components": [
            place(at, 1.4 * side, 2.2),
            {"type": "EnergyBarrier", "points": [[0, 0, -14], [0, 1.4, -7], [0, 1.8, 0], [0, 1.4, 7], [0, 0, 14]],
             "width": 0.9, "color": col, "tiles": 0.2},
            {"type": "AnimateObstacles", "UVTime": 4.0},
            {"type": "MeteorMovement", "amplitude": 0.35, "frequency": 1.6, "phaseShift": 0.7 * i,
             "motionAxes": "y_AxesMotion"}]})
        barriers["children"].append({"name": f"Pylon_{i}", "components": [
            place(at, 1.4 * side, 0.0, (0, 0, 14)),
            {"type": "EnergyBarrier", "points": [[0, 0, 0], [0, 9, 0]], "width": 0.6, "color": col, "tiles": 0.35},
            {"type": "AnimateObstacles", "UVTime": -3.0}]})
    nodes.append(barriers)
    # Sparks fountains either side of the start line while the camera pans.
    nodes.append({"name": "StartFountains", "components": [
        {"type": "PlayStartingParticleEffects", "sceneParticleSystems": ["StartFountains/Left", "StartFountains/Right"]},
        {"type": "Destroy", "destroyTime": 30}],
        "children": [fountain("Left", -1.2, track["spark"]), fountain("Right", 1.2, track["spark"])]})
    # A curtain of drifting sparks that the player's ship switches on or off,
    # with its sizzle, as it flies through the gate before it.
    at = P["curtain"]
    sparks = P.get("curtainSparks", at + 0.004)
    nodes.append({"name": "SparkCurtain", "layer": "Checkpoints", "components": [
        place(at, 0, 3),
        {"type": "BoxCollider", "isTrigger": True, "size": [40, 8, 2]},
        {"type": "SceneParticleEffectController", "sceneParticleSystems": ["SparkCurtain/Left", "SparkCurtain/Right"],
         "soundClip": "spark_curtain"}],
        "children": [
            {"name": "Left", "position": [0, 0, 0], "components": [place(sparks, -1.1, 0.5)] +
                particles("x", track["curtain"], 45, [2.5, 3.5], [0.1, 0.25], [1.5, 3], shape="Sphere", radius=2.5)["components"]},
            {"name": "Right", "components": [place(sparks, 1.1, 0.5)] +
                particles("x", track["curtain"], 45, [2.5, 3.5], [0.1, 0.25], [1.5, 3], shape="Sphere", radius=2.5)["components"]}]})
    # A translucent halo over the start, drawn after the road and walls while
    # the start pan sweeps through it.
    nodes.append({"name": "StartHalo", "components": [place(0.0, 0, 19, (0, 0, 4)),
        {"type": "MeshFilter", "shape": "Cylinder", "size": [11, 0.1, 11]},
        {"type": "MeshRenderer", "materials": [{"shader": "Nova/Unlit", "blend": "Additive",
                                                "color": [track["halo"][0] * 0.35, track["halo"][1] * 0.35, track["halo"][2] * 0.35, 1]}]},
        {"type": "Rotate", "rotationSpeedX": 0, "rotationSpeedY": 12, "rotationSpeedZ": 0},
        {"type": "RenderQueueChangerScript", "defaultRenderQueue": 0, "meshRenderers": ["StartHalo"]}]})
    return nodes

tracks = {
  "CrystalCanyon": {"barrier": [0.3, 1.0, 0.9, 1], "spark": [0.6, 2.6, 2.4, 1], "curtain": [0.5, 1.8, 2.0, 1], "halo": [0.3, 0.9, 0.9, 0.25],
    "places": {"sky": [(0.15, 9, 45, 80, 30), (0.62, -10, 60, 110, 36)],
               "clusters": [(0.09, 1.9, 5), (0.43, -2.0, 6), (0.7, 2.1, 5)],
               "floating": [(0.25, 0, 9, 4, 0.7, "xy_CircleMotion"), (0.52, 0, 11, 6, 0.5, "x_AxesMotion"), (0.91, 0, 8, 3, 0.9, "yz_CircleMotion")],
               "comets": [(0.3, 20, 70, 160, 0.12), (0.8, -20, 90, 220, 0.09)],
               "barriers": [(0.06, 1), (0.06, -1), (0.36, 1), (0.58, -1), (0.79, 1)],
               "curtain": 0.67}},
  "NebulaRing": {"barrier": [1.0, 0.4, 0.9, 1], "spark": [2.6, 0.8, 2.4, 1], "curtain": [1.8, 0.6, 2.0, 1], "halo": [0.9, 0.4, 0.9, 0.25],
    "places": {"sky": [(0.2, -9, 50, 90, 30), (0.7, 10, 55, 110, 36)],
               "clusters": [(0.12, -1.9, 5), (0.47, 2.0, 6), (0.78, -2.1, 5)],
               "floating": [(0.3, 0, 10, 5, 0.6, "xy_CircleMotion"), (0.6, 0, 9, 4, 0.8, "xz_CrossMotion"), (0.88, 0, 12, 6, 0.45, "x_AxesMotion")],
               "comets": [(0.25, -20, 80, 180, 0.11), (0.75, 20, 70, 200, 0.1)],
               "barriers": [(0.06, 1), (0.06, -1), (0.33, -1), (0.55, 1), (0.83, -1)],
               "curtain": 0.4}},
  "OrbitalSpire": {"barrier": [1.0, 0.75, 0.3, 1], "spark": [2.8, 1.8, 0.5, 1], "curtain": [2.0, 1.4, 0.4, 1], "halo": [1.0, 0.7, 0.3, 0.25],
    "places": {"sky": [(0.1, 10, 55, 90, 30), (0.55, -9, 45, 120, 36)],
               "clusters": [(0.18, 2.0, 5), (0.5, -1.9, 6), (0.82, 2.1, 5)],
               "floating": [(0.28, 0, 9, 4, 0.7, "yz_CircleMotion"), (0.57, 0, 10, 5, 0.55, "xy_CircleMotion"), (0.93, 0, 11, 5, 0.6, "x_AxesMotion")],
               "comets": [(0.35, 20, 75, 170, 0.12), (0.85, -20, 85, 210, 0.1)],
               "barriers": [(0.06, 1), (0.06, -1), (0.3, 1), (0.62, -1), (0.76, 1)],
               "curtain": 0.45}},
  "SolarForge": {"barrier": [1.0, 0.4, 0.9, 1], "spark": [2.6, 0.8, 2.4, 1], "curtain": [1.8, 0.6, 2.0, 1], "halo": [0.9, 0.4, 0.9, 0.25],
    "places": {"sky": [(0.2, -9, 50, 90, 30), (0.7, 10, 55, 110, 36)],
               "clusters": [(0.12, -1.9, 5), (0.58, 2.0, 6), (0.78, -2.1, 5)],
               "floating": [(0.3, 0, 10, 5, 0.6, "xy_CircleMotion"), (0.6, 0, 9, 4, 0.8, "xz_CrossMotion"), (0.88, 0, 12, 6, 0.45, "x_AxesMotion")],
               "comets": [(0.25, -20, 80, 180, 0.11), (0.75, 20, 70, 200, 0.1)],
               "barriers": [(0.06, 1), (0.06, -1), (0.33, -1), (0.55, 1), (0.83, -1)],
               "curtain": 0.4}},
  # The curtain's gate and the second cluster and floating meteor stand clear of the tunnel (0.37 to 0.61 of
  # the lap); the curtain's sparks ("curtainSparks", by default just past the gate) drift inside the tunnel.
  "FrostHalo": {"barrier": [1.0, 0.4, 0.9, 1], "spark": [2.6, 0.8, 2.4, 1], "curtain": [1.8, 0.6, 2.0, 1], "halo": [0.9, 0.4, 0.9, 0.25],
    "places": {"sky": [(0.2, -9, 50, 90, 30), (0.7, 10, 55, 110, 36)],
               "clusters": [(0.12, -1.9, 5), (0.66, 2.0, 6), (0.78, -2.1, 5)],
               "floating": [(0.3, 0, 10, 5, 0.6, "xy_CircleMotion"), (0.7, 0, 9, 4, 0.8, "xz_CrossMotion"), (0.88, 0, 12, 6, 0.45, "x_AxesMotion")],
               "comets": [(0.25, -20, 80, 180, 0.11), (0.75, 20, 70, 200, 0.1)],
               "barriers": [(0.06, 1), (0.06, -1), (0.33, -1), (0.55, 1), (0.83, -1)],
               "curtain": 0.3, "curtainSparks": 0.404}},
  "VoidCitadel": {"barrier": [1.0, 0.4, 0.9, 1], "spark": [2.6, 0.8, 2.4, 1], "curtain": [1.8, 0.6, 2.0, 1], "halo": [0.9, 0.4, 0.9, 0.25],
    "places": {"sky": [(0.2, -9, 50, 90, 30), (0.7, 10, 55, 110, 36)],
               "clusters": [(0.08, -1.9, 5), (0.47, 2.0, 6), (0.78, -2.1, 5)],
               "floating": [(0.45, 0, 10, 5, 0.6, "xy_CircleMotion"), (0.6, 0, 9, 4, 0.8, "xz_CrossMotion"), (0.88, 0, 12, 6, 0.45, "x_AxesMotion")],
               "comets": [(0.25, -20, 80, 180, 0.11), (0.75, 20, 70, 200, 0.1)],
               "barriers": [(0.06, 1), (0.06, -1), (0.33, -1), (0.55, 1), (0.83, -1)],
               "curtain": 0.4}},
}

def with_scenery(scene, track):
    """The scene with this track's nodes at its end, in place of those written before."""
    made = living(track)
    names = {n["name"] for n in made}
    return dict(scene, objects=[o for o in scene["objects"] if o.get("name") not in names] + made)

def first_difference(a, b, path):
    """Where two parsed JSON values first differ, or None when they are equal."""
    if isinstance(a, dict) and isinstance(b, dict):
        for key in list(a) + [k for k in b if k not in a]:
            if key not in a or key not in b:
                return f"{path}/{key}: only in the {'scene' if key in a else 'tool'}"
            found = first_difference(a[key], b[key], f"{path}/{key}")
            if found: return found
        return None
    if isinstance(a, list) and isinstance(b, list):
        if len(a) != len(b):
            return f"{path}: {len(a)} entries in the scene, {len(b)} from the tool"
        for i, (x, y) in enumerate(zip(a, b)):
            named = isinstance(x, dict) and isinstance(x.get("name"), str)
            found = first_difference(x, y, f"{path}/{x['name']}" if named else f"{path}[{i}]")
            if found: return found
        return None
    # 2 and 2.0 are the same number to the game's loader.
    same = a == b and (isinstance(a, bool) == isinstance(b, bool)) and (isinstance(a, str) == isinstance(b, str))
    return None if same else f"{path}: {a!r} in the scene, {b!r} from the tool"

def main(args, root="."):
    check = args == ["--check"]
    if args and not check:
        print("usage: track_scenery.py [--check]   (run from the repository root)", file=sys.stderr)
        return 2
    failed = 0
    for name, track in tracks.items():
        path = os.path.join(root, "content", "scenes", f"{name}.json")
        try:
            with open(path) as f:
                scene = json.load(f)
            if not isinstance(scene, dict) or not isinstance(scene.get("objects"), list) \
                    or not all(isinstance(o, dict) for o in scene["objects"]):
                raise ValueError("it is not an object with a list of objects")
        except (OSError, ValueError) as e:
            print(f"{path}: cannot read the scene: {e}", file=sys.stderr)
            failed += 1
            continue
        wanted = with_scenery(scene, track)
        if check:
            found = first_difference(scene["objects"], wanted["objects"], name)
            if found:
                print(f"{path}: the scenery differs from tools/scenery/track_scenery.py ({found}); "
                      "change the tool's table and run it", file=sys.stderr)
                failed += 1
            else:
                print(name, "matches")
        else:
            with open(path, "w") as f:
                f.write(json.dumps(wanted, indent=1) + "\n")
            print(name, len(wanted["objects"]))
    return 1 if failed else 0

if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
