"""The track scenes end with the nodes tools/scenery/track_scenery.py writes,
and its --check catches a scene edited by hand past the tool."""
import contextlib, importlib.util, io, json, os, shutil, tempfile, unittest

ROOT = os.environ.get("NOVA_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", "..", ".."))
spec = importlib.util.spec_from_file_location("track_scenery", os.path.join(ROOT, "tools", "scenery", "track_scenery.py"))
tool = importlib.util.module_from_spec(spec)
spec.loader.exec_module(tool)


def read(path):
    with open(path) as f:
        return json.load(f)


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


def run(args, root):
    err = io.StringIO()
    with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(err):
        code = tool.main(args, root)
    return code, err.getvalue()


class TrackSceneryTest(unittest.TestCase):
    def test_every_race_track_scene_matches_the_tool(self):
        track_files = {f[:-5] for f in os.listdir(os.path.join(ROOT, "content", "tracks")) if f.endswith(".json")}
        self.assertEqual(set(tool.tracks), track_files, "every track has an entry in the tool's table")
        code, err = run(["--check"], ROOT)
        self.assertEqual(code, 0, err)

    def test_a_drifted_scene_is_caught_and_a_rerun_restores_it(self):
        with tempfile.TemporaryDirectory() as tmp:
            scenes = os.path.join(tmp, "content", "scenes")
            shutil.copytree(os.path.join(ROOT, "content", "scenes"), scenes)
            path = os.path.join(scenes, "FrostHalo.json")
            original = read(path)

            def drifted(edit):
                scene = json.loads(json.dumps(original))
                edit({o["name"]: o for o in scene["objects"]})
                write(path, json.dumps(scene))
                return run(["--check"], tmp)

            cases = [
                ("a moved spark emitter", lambda o: o["SparkCurtain"]["children"][0]["components"][0].update(at=0.5),
                 "at: 0.5 in the scene"),
                ("a lost sound clip", lambda o: o["SparkCurtain"]["components"][2].pop("soundClip"), "soundClip: only in the tool"),
                ("an added barrier", lambda o: o["EnergyBarriers"]["children"].append({"name": "Barrier_9"}), "children: 11 entries"),
                ("a number turned to text", lambda o: o["StartHalo"]["components"][3].update(rotationSpeedY="12"), "rotationSpeedY"),
            ]
            for what, edit, message in cases:
                with self.subTest(what):
                    code, err = drifted(edit)
                    self.assertEqual(code, 1)
                    self.assertIn("FrostHalo.json", err)
                    self.assertIn(message, err)

            # The road and walls of a scene are not the tool's: a rerun keeps them and rewrites only its own nodes.
            scene = json.loads(json.dumps(original))
            scene["objects"][0]["components"][0]["gridSideStep"] = 3.5
            scene["objects"][-1]["components"][0]["at"] = 0.9
            write(path, json.dumps(scene))
            self.assertEqual(run([], tmp)[0], 0)
            self.assertEqual(run(["--check"], tmp)[0], 0)
            rerun = read(path)
            self.assertEqual(rerun["objects"][0]["components"][0]["gridSideStep"], 3.5)
            self.assertEqual(rerun["objects"][1:], original["objects"][1:])

    def test_an_unreadable_scene_is_reported(self):
        with tempfile.TemporaryDirectory() as tmp:
            scenes = os.path.join(tmp, "content", "scenes")
            shutil.copytree(os.path.join(ROOT, "content", "scenes"), scenes)
            write(os.path.join(scenes, "NebulaRing.json"), '{"objects": [')
            code, err = run(["--check"], tmp)
            self.assertEqual(code, 1)
            self.assertIn("NebulaRing.json: cannot read the scene", err)


if __name__ == "__main__":
    unittest.main()
