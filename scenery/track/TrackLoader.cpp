/*
 * Turns the JSON text of a track into a TrackDescription, or into a list of messages saying what
 * is wrong with it. LoadNamed checks the name and calls LoadFile, which reads the file and calls
 * Parse; Parse hands the document to the ParsePoints, ParsePlacements and ParseScenery helpers.
 * They share one Reader, which writes into the error list of the result being built. Parsing
 * carries on after a bad entry so that one run reports as many problems as it can, and the
 * description is handed over only if that list is still empty at the end.
 */
#include "scenery/track/TrackLoader.h"

#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

namespace nova {
namespace {

using Json = nlohmann::json;

// Walks a JSON document, collecting errors with the entry's path.
class Reader {
public:
    // Keeps a reference to the caller's list, so the list must outlive the Reader. Parse declares
    // its result first for that reason.
    Reader(std::string source, std::vector<std::string>& errors) : source_(std::move(source)), errors_(errors) {}

    // Recording a message is also what fails the load: Parse withholds the track once the list is
    // non-empty. The helpers can therefore go on with default values after an error.
    void Error(const std::string& where, const std::string& what) {
        errors_.push_back(fmt::format("{}: {}: {}", source_, where, what));
    }

    // A number in [lo, hi]; missing keys keep `out` when optional.
    void Number(const Json& obj, const std::string& where, const char* key, float& out, float lo, float hi,
                bool required = false) {
        const std::string path = Join(where, key);
        // This test has to come before obj[key]: on a const Json, operator[] with a missing key is
        // undefined behaviour, not a null value.
        if (!obj.contains(key)) {
            if (required) Error(path, "missing");
            return;
        }
        const Json& v = obj[key];
        if (!v.is_number()) {
            Error(path, "expected a number");
            return;
        }
        // Checked as a double and narrowed afterwards. With limits 6 and 60, a width of 60.5 is
        // reported and out keeps the value it came in with.
        const double d = v.get<double>();
        if (!std::isfinite(d) || d < lo || d > hi) {
            Error(path, fmt::format("expected a number from {} to {}, got {}", lo, hi, d));
            return;
        }
        out = static_cast<float>(d);
    }

    // Optional, like Bool and Colour: a missing key leaves out untouched and is no error.
    void Integer(const Json& obj, const std::string& where, const char* key, int& out, int lo, int hi) {
        const std::string path = Join(where, key);
        if (!obj.contains(key)) return;
        const Json& v = obj[key];
        // Tests how the number is written, not its value: 3 passes, 3.0 is stored as a
        // floating-point number and is refused.
        if (!v.is_number_integer()) {
            Error(path, "expected a whole number");
            return;
        }
        // Read wider than int so that the range is tested before narrowing; 3000000000 is refused
        // here instead of wrapping.
        const auto i = v.get<long long>();
        if (i < lo || i > hi) {
            Error(path, fmt::format("expected a whole number from {} to {}, got {}", lo, hi, i));
            return;
        }
        out = static_cast<int>(i);
    }

    void Bool(const Json& obj, const std::string& where, const char* key, bool& out) {
        if (!obj.contains(key)) return;
        if (!obj[key].is_boolean()) {
            Error(Join(where, key), "expected true or false");
            return;
        }
        out = obj[key].get<bool>();
    }

    // [x, y, z] with every element in [lo, hi].
    void Vector3(const Json& obj, const std::string& where, const char* key, Vec3& out, float lo, float hi,
                 bool required = false) {
        const std::string path = Join(where, key);
        if (!obj.contains(key)) {
            if (required) Error(path, "missing");
            return;
        }
        const Json& v = obj[key];
        if (!v.is_array() || v.size() != 3) {
            Error(path, "expected [x, y, z]");
            return;
        }
        // Collected in a local so that out changes only when all three elements are good; a bad
        // third element doesn't leave a half-written vector.
        Vec3 r;
        for (int i = 0; i < 3; ++i) {
            if (!v[static_cast<std::size_t>(i)].is_number()) {
                Error(path, "expected [x, y, z] of numbers");
                return;
            }
            const double d = v[static_cast<std::size_t>(i)].get<double>();
            if (!std::isfinite(d) || d < lo || d > hi) {
                Error(path, fmt::format("element {} must be from {} to {}", i, lo, hi));
                return;
            }
            r[i] = static_cast<float>(d);
        }
        out = r;
    }

    // [r, g, b] or [r, g, b, a], each from 0 to 1.
    void Colour(const Json& obj, const std::string& where, const char* key, Color& out) {
        const std::string path = Join(where, key);
        if (!obj.contains(key)) return;
        const Json& v = obj[key];
        if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
            Error(path, "expected a colour [r, g, b] or [r, g, b, a]");
            return;
        }
        // Alpha starts at 1, so [r, g, b] gives an opaque colour and a fourth element replaces it.
        float c[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number() || v[i].get<double>() < 0 || v[i].get<double>() > 1) {
                Error(path, "colour components must be numbers from 0 to 1");
                return;
            }
            c[i] = v[i].get<float>();
        }
        out = Color(c[0], c[1], c[2], c[3]);
    }

    // An optional array of objects; calls `each(object, path)` for every element.
    template <typename F>
    void Objects(const Json& obj, const std::string& where, const char* key, F each) {
        if (!obj.contains(key)) return;
        const std::string path = Join(where, key);
        const Json& v = obj[key];
        if (!v.is_array()) {
            Error(path, "expected a list");
            return;
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
            // The index goes into the path, so a fault in the third planet reads
            // "scenery.planets[2].radius".
            const std::string item = fmt::format("{}[{}]", path, i);
            if (!v[i].is_object()) {
                Error(item, "expected an object");
                // A wrong element is skipped but the rest are still read, so the caller may end up
                // with fewer entries than the list has. ParsePoints allows for this.
                continue;
            }
            each(v[i], item);
        }
    }

    // Returns null both when the key is missing, which is no error, and when it holds something
    // else, which is reported. The pointer leads into the document and is valid only as long as
    // that is.
    const Json* Object(const Json& obj, const std::string& where, const char* key) {
        if (!obj.contains(key)) return nullptr;
        if (!obj[key].is_object()) {
            Error(Join(where, key), "expected an object");
            return nullptr;
        }
        return &obj[key];
    }

    // Top-level entries pass an empty where and get the bare key: "" and "points" give "points",
    // "points[3]" and "width" give "points[3].width".
    static std::string Join(const std::string& where, const char* key) {
        return where.empty() ? std::string(key) : where + "." + key;
    }

private:
    std::string source_;
    std::vector<std::string>& errors_;
};

// Limit in either direction for each coordinate of a control point.
constexpr float kMaxCoord = 20000;

// The fallback is returned for a missing key and also after an error. ParsePoints calls this twice
// over: first for the defaults, falling back to both walls, then for each point, falling back to
// those defaults.
WallSides ParseWalls(Reader& r, const Json& v, const std::string& where, WallSides fallback) {
    if (!v.contains("walls")) return fallback;
    const Json& w = v["walls"];
    if (w.is_boolean()) return w.get<bool>() ? WallSides::Both : WallSides::None;
    if (w.is_string()) {
        const std::string s = w.get<std::string>();
        if (s == "both") return WallSides::Both;
        if (s == "none") return WallSides::None;
        if (s == "left") return WallSides::Left;
        if (s == "right") return WallSides::Right;
    }
    // Reached by an unknown string as well as by a value of another type, since the string branch
    // returns only on a match.
    r.Error(where + ".walls", "expected \"both\", \"left\", \"right\", \"none\", true or false");
    return fallback;
}

// The defaults must be read before the points, because each point starts from them and overrides
// only what it names.
void ParsePoints(Reader& r, const Json& root, TrackDescription& t) {
    float defaultWidth = 16;
    WallSides defaultWalls = WallSides::Both;
    if (const Json* d = r.Object(root, "", "defaults")) {
        r.Number(*d, "defaults", "width", defaultWidth, 6, 60);
        defaultWalls = ParseWalls(r, *d, "defaults", defaultWalls);
    }
    // Objects treats a missing list as fine, but a track can't do without points. Returning here
    // also keeps root["points"] below from being used on a missing key, and avoids a second
    // message for a wrong type.
    if (!root.contains("points") || !root["points"].is_array()) {
        r.Error("points", "expected a list of control points");
        return;
    }
    r.Objects(root, "", "points", [&](const Json& p, const std::string& where) {
        TrackControlPoint cp;
        cp.width = defaultWidth;
        r.Vector3(p, where, "p", cp.position, -kMaxCoord, kMaxCoord, true);
        r.Number(p, where, "width", cp.width, 6, 60);
        // Assigned only when the key is present, so a point without banking keeps what
        // TrackControlPoint starts with.
        if (p.contains("banking")) {
            float b = 0;
            r.Number(p, where, "banking", b, -45, 45);
            cp.banking = b;
        }
        cp.walls = ParseWalls(r, p, where, defaultWalls);
        t.points.push_back(cp);
    });
    // The count is reported only if no element was skipped. With five entries of which two aren't
    // objects, three points remain, but the two messages already given explain that.
    if (t.points.size() < 4 && root["points"].size() == t.points.size())
        r.Error("points", fmt::format("a loop needs at least 4 control points, got {}", t.points.size()));
    // The track is a loop, so the last point is also compared with the first: with 5 points, i = 4
    // gives j = 0. An empty list never enters the loop, so the remainder by zero doesn't arise.
    for (std::size_t i = 0; i < t.points.size(); ++i) {
        const std::size_t j = (i + 1) % t.points.size();
        if (glm::length(t.points[i].position - t.points[j].position) < 1.0f)
            r.Error(fmt::format("points[{}]", j), fmt::format("lies on points[{}] (less than 1 m apart)", i));
    }
}

// Entries are appended even when one of their fields was refused; Parse then drops the whole
// description. The positions along the lap stop at 0.999999, so 1 itself is an error.
void ParsePlacements(Reader& r, const Json& root, TrackDescription& t) {
    r.Objects(root, "", "jumps", [&](const Json& j, const std::string& w) {
        TrackJump jump;
        r.Number(j, w, "at", jump.at, 0, 0.999999f, true);
        r.Number(j, w, "rampLength", jump.rampLength, 4, 200);
        r.Number(j, w, "rampHeight", jump.rampHeight, 0, 20);
        r.Number(j, w, "gap", jump.gap, 0, 60);
        t.jumps.push_back(jump);
    });
    r.Objects(root, "", "items", [&](const Json& j, const std::string& w) {
        TrackItemRow row;
        r.Number(j, w, "at", row.at, 0, 0.999999f, true);
        // The order of the tests matters: the key must exist before it is looked up. An empty list
        // counts as an error too, as such a row would place nothing.
        if (!j.contains("lateral") || !j["lateral"].is_array() || j["lateral"].empty()) {
            r.Error(w + ".lateral", "expected a non-empty list of numbers from -1 to 1");
        } else {
            for (const Json& v : j["lateral"]) {
                if (!v.is_number() || v.get<double>() < -1 || v.get<double>() > 1) {
                    r.Error(w + ".lateral", "expected a non-empty list of numbers from -1 to 1");
                    // One message per row is enough, however many of its numbers are bad.
                    break;
                }
                row.lateral.push_back(v.get<float>());
            }
        }
        t.items.push_back(row);
    });
    r.Objects(root, "", "boosts", [&](const Json& j, const std::string& w) {
        TrackBoostPad b;
        r.Number(j, w, "at", b.at, 0, 0.999999f, true);
        r.Number(j, w, "lateral", b.lateral, -1, 1);
        r.Number(j, w, "length", b.length, 1, 60);
        r.Number(j, w, "width", b.width, 1, 30);
        t.boosts.push_back(b);
    });
    r.Objects(root, "", "obstacles", [&](const Json& j, const std::string& w) {
        TrackObstacle o;
        r.Number(j, w, "at", o.at, 0, 0.999999f, true);
        r.Number(j, w, "lateral", o.lateral, -1, 1);
        r.Vector3(j, w, "size", o.size, 0.2f, 40);
        t.obstacles.push_back(o);
    });
    r.Objects(root, "", "meteors", [&](const Json& j, const std::string& w) {
        TrackMeteor m;
        r.Number(j, w, "at", m.at, 0, 0.999999f, true);
        r.Number(j, w, "lateral", m.lateral, -3, 3);
        r.Number(j, w, "height", m.height, -50, 200);
        r.Number(j, w, "radius", m.radius, 0.2f, 50);
        r.Number(j, w, "amplitude", m.amplitude, 0, 100);
        r.Number(j, w, "frequency", m.frequency, 0, 20);
        t.meteors.push_back(m);
    });
    // Tunnels and canyons have the same fields and share one list, told apart by kind.
    for (auto [key, kind] : {std::pair{"tunnels", EnclosureKind::Tunnel}, std::pair{"canyons", EnclosureKind::Canyon}}) {
        r.Objects(root, "", key, [&, kind = kind](const Json& j, const std::string& w) {
            TrackEnclosure e;
            e.kind = kind;
            // The starting height depends on the kind, 9 for a tunnel and 16 for a canyon, so it
            // is set before the file's own height is read over it.
            e.height = kind == EnclosureKind::Tunnel ? 9.0f : 16.0f;
            r.Number(j, w, "from", e.from, 0, 0.999999f, true);
            r.Number(j, w, "to", e.to, 0, 0.999999f, true);
            r.Number(j, w, "height", e.height, 4, 80);
            r.Colour(j, w, "color", e.color);
            r.Colour(j, w, "lightColor", e.lightColor);
            // Only equality is refused; a from greater than to is accepted here.
            if (e.from == e.to) r.Error(w, "from and to are the same place");
            t.enclosures.push_back(e);
        });
    }
}

// The whole section is optional, and so is each colour and number in it: what the file leaves out
// keeps the value already in s. Only a planet's position and a meteor field's center are required.
void ParseScenery(Reader& r, const Json& root, TrackScenery& s) {
    const Json* j = r.Object(root, "", "scenery");
    if (!j) return;
    const std::string w = "scenery";
    r.Colour(*j, w, "zenith", s.zenith);
    r.Colour(*j, w, "horizon", s.horizon);
    r.Colour(*j, w, "nebulaA", s.nebulaA);
    r.Colour(*j, w, "nebulaB", s.nebulaB);
    r.Number(*j, w, "nebulaIntensity", s.nebulaIntensity, 0, 4);
    r.Number(*j, w, "starDensity", s.starDensity, 0, 1);
    r.Integer(*j, w, "skySeed", s.skySeed, 0, 1 << 30);
    r.Vector3(*j, w, "lightEuler", s.lightEuler, -360, 360);
    r.Colour(*j, w, "lightColor", s.lightColor);
    r.Number(*j, w, "lightIntensity", s.lightIntensity, 0, 10);
    r.Colour(*j, w, "ambient", s.ambient);
    r.Colour(*j, w, "roadColor", s.roadColor);
    r.Colour(*j, w, "lineColor", s.lineColor);
    r.Colour(*j, w, "edgeColor", s.edgeColor);
    r.Colour(*j, w, "wallColor", s.wallColor);
    r.Objects(*j, w, "planets", [&](const Json& p, const std::string& pw) {
        TrackPlanet planet;
        r.Vector3(p, pw, "position", planet.position, -100000, 100000, true);
        r.Number(p, pw, "radius", planet.radius, 1, 20000);
        r.Colour(p, pw, "color", planet.color);
        r.Bool(p, pw, "ring", planet.ring);
        r.Colour(p, pw, "ringColor", planet.ringColor);
        r.Number(p, pw, "spin", planet.spin, -10, 10);
        s.planets.push_back(planet);
    });
    r.Objects(*j, w, "meteorFields", [&](const Json& p, const std::string& pw) {
        TrackMeteorField f;
        r.Vector3(p, pw, "center", f.center, -100000, 100000, true);
        r.Number(p, pw, "radius", f.radius, 1, 20000);
        r.Integer(p, pw, "count", f.count, 0, 500);
        r.Number(p, pw, "scaleMin", f.scaleMin, 0.1f, 200);
        r.Number(p, pw, "scaleMax", f.scaleMax, 0.1f, 200);
        // Compared after both are read, so a file that gives only scaleMin is checked against the
        // default scaleMax. Equal values pass.
        if (f.scaleMax < f.scaleMin) r.Error(pw, "scaleMax is smaller than scaleMin");
        s.meteorFields.push_back(f);
    });
}

}  // namespace

// LoadNamed builds a path from the name, and this rule keeps separators and dots out of it. The
// cast is needed because isalnum is undefined for a negative char.
bool TrackLoader::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

// Works on text alone and touches no file, so it can be called on a track that isn't on disk;
// source only labels the messages and is stored as sourcePath.
TrackLoadResult TrackLoader::Parse(const std::string& text, const std::string& source) {
    TrackLoadResult result;
    Reader r(source, result.errors);
    // The false turns exceptions off: a syntax error gives a discarded value, tested next, instead
    // of a throw.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        result.errors.push_back(fmt::format("{}: not valid JSON", source));
        return result;
    }
    if (!root.is_object()) {
        result.errors.push_back(fmt::format("{}: expected an object at the top", source));
        return result;
    }
    TrackDescription t;
    t.sourcePath = source;
    if (root.contains("name")) {
        // is_string must be tested first, since get<std::string>() throws on any other type.
        if (!root["name"].is_string() || !IsValidName(root["name"].get<std::string>()))
            r.Error("name", "expected a name of letters, digits, '_' and '-'");
        else
            t.name = root["name"].get<std::string>();
    } else {
        r.Error("name", "missing");
    }
    ParsePoints(r, root, t);
    if (const Json* start = r.Object(root, "", "start")) r.Number(*start, "start", "at", t.startAt, 0, 0.999999f);
    r.Number(root, "", "checkpointSpacing", t.checkpointSpacing, 20, 1000);
    r.Number(root, "", "wallHeight", t.wallHeight, 0.3f, 20);
    r.Number(root, "", "autoBankingPerCurvature", t.autoBankingPerCurvature, 0, 100000);
    r.Number(root, "", "autoBankingMax", t.autoBankingMax, 0, 45);
    ParsePlacements(r, root, t);
    ParseScenery(r, root, t.scenery);
    // The single gate between a parsed and a failed track: one message from any helper leaves
    // result.track empty.
    if (result.errors.empty()) result.track = std::move(t);
    return result;
}

// Logs for itself and for Parse, which doesn't: both a file that can't be opened and the problems
// found in its text pass through the loop at the end. An empty file reaches Parse as empty text
// and is reported as invalid JSON.
TrackLoadResult TrackLoader::LoadFile(const std::string& path) {
    TrackLoadResult result;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.errors.push_back(fmt::format("{}: cannot open the track file", path));
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        result = Parse(text.str(), path);
    }
    for (const std::string& e : result.errors) Log::error("{}", e);
    return result;
}

TrackLoadResult TrackLoader::LoadNamed(const std::string& name) {
    if (!IsValidName(name)) {
        TrackLoadResult result;
        result.errors.push_back(fmt::format("track name \"{}\": expected letters, digits, '_' and '-'", name));
        Log::error("{}", result.errors.back());
        return result;
    }
    TrackLoadResult result = LoadFile(ContentPath::Resolve("tracks/" + name + ".json"));
    // The name inside must match the file's: loop.json holding the name "ring" fails. LoadFile has
    // logged its own messages by now, so only the new one is logged. The reset comes last because
    // the message still reads from the track.
    if (result.track && result.track->name != name) {
        result.errors.push_back(fmt::format("{}: name: \"{}\" does not match the file name \"{}\"",
                                            result.track->sourcePath, result.track->name, name));
        Log::error("{}", result.errors.back());
        result.track.reset();
    }
    return result;
}

}  // namespace nova
