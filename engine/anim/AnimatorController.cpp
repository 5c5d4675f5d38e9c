/*
 * Builds a read-only animator controller from JSON. LoadFile passes the text to FromString, which
 * parses it for FromJson; that reads parameters, then clips, then layers, because conditions refer
 * to parameters and states to clips by index. Within a layer, states come before the transitions
 * that name them. A faulty entry is logged and usually skipped so that the rest stays usable,
 * while a document that cannot be parsed or has no usable layer gives null.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimatorHash.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace nova {

namespace {

using nlohmann::json;

// Reads an optional field of the expected type; a wrong type is reported and
// the fallback used.
template <typename T>
T Field(const json& obj, const char* key, T fallback, const std::string& where) {
    // A missing key and an explicit null are treated alike: the fallback is returned without a log
    // entry.
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return fallback;
    try {
        // Only a mismatch of kind throws, such as text for a number. Number types convert
        // silently, so 2.7 read as int gives 2.
        return it->get<T>();
    } catch (const json::exception&) {
        Log::error("{}: field '{}' has the wrong type", where, key);
        return fallback;
    }
}

// Accepts [0.5, 1] as well as {"time": 0.5, "value": 1}. On failure `out` is left untouched.
bool ReadKey(const json& k, Keyframe& out) {
    if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number()) {
        out.time = k[0].get<float>();
        out.value = k[1].get<float>();
        return true;
    }
    if (k.is_object() && k.contains("time") && k.contains("value") && k["time"].is_number() &&
        k["value"].is_number()) {
        out.time = k["time"].get<float>();
        out.value = k["value"].get<float>();
        return true;
    }
    return false;
}

void ReadCurves(const json& jc, AnimationClip& clip, const std::string& where) {
    auto it = jc.find("curves");
    if (it == jc.end()) return;
    if (!it->is_array()) {
        Log::error("{}: 'curves' must be a list", where);
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const json& c = (*it)[i];
        const std::string cw = fmt::format("{} curve {}", where, i);
        if (!c.is_object()) {
            Log::error("{}: not an object", cw);
            continue;
        }
        const std::string prop = Field<std::string>(c, "property", "", cw);
        auto p = ParseAnimatedProperty(prop);
        if (!p) {
            Log::error("{}: unknown property '{}'", cw, prop);
            continue;
        }
        const std::string interp = Field<std::string>(c, "interpolation", "linear", cw);
        CurveInterpolation mode = CurveInterpolation::Linear;
        // Flag properties step even when the file asks for linear. As the first branch takes them,
        // an unknown interpolation name is not reported for them.
        if (interp == "constant" || IsFlagProperty(*p)) mode = CurveInterpolation::Constant;
        else if (interp != "linear") Log::error("{}: unknown interpolation '{}', using linear", cw, interp);
        std::vector<Keyframe> keys;
        auto kit = c.find("keys");
        if (kit != c.end() && kit->is_array()) {
            for (const json& k : *kit) {
                Keyframe kf;
                if (ReadKey(k, kf)) keys.push_back(kf);
                else Log::error("{}: a key is not [time, value]", cw);
            }
        }
        // Bad keys were dropped one by one, so the curve is kept if a single good key is left. A
        // missing 'keys' entry, or one that is not a list, also ends here.
        if (keys.empty()) {
            Log::error("{}: no keys", cw);
            continue;
        }
        CurveBinding b;
        b.path = Field<std::string>(c, "path", "", cw);
        b.component = Field<std::string>(c, "component", "", cw);
        b.property = *p;
        // The constructor sorts the keys, so the file may list them in any order.
        b.curve = AnimationCurve(std::move(keys), mode);
        clip.curves.push_back(std::move(b));
    }
}

void ReadEvents(const json& jc, AnimationClip& clip, const std::string& where) {
    auto it = jc.find("events");
    if (it == jc.end()) return;
    if (!it->is_array()) {
        Log::error("{}: 'events' must be a list", where);
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const json& e = (*it)[i];
        const std::string ew = fmt::format("{} event {}", where, i);
        if (!e.is_object()) {
            Log::error("{}: not an object", ew);
            continue;
        }
        AnimationEvent ev;
        ev.time = Field<float>(e, "time", 0.0f, ew);
        ev.function = Field<std::string>(e, "function", "", ew);
        ev.stringParameter = Field<std::string>(e, "string", "", ew);
        ev.floatParameter = Field<float>(e, "float", 0.0f, ew);
        ev.intParameter = Field<int>(e, "int", 0, ew);
        if (ev.function.empty()) {
            Log::error("{}: no 'function'", ew);
            continue;
        }
        clip.events.push_back(std::move(ev));
    }
    // The clip promises events in time order, whatever the order in the file; events with equal
    // times keep their file order.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

void ReadClips(const json& doc, AnimatorController& ctl, const std::string& source) {
    auto it = doc.find("clips");
    if (it == doc.end()) return;
    if (!it->is_array()) {
        Log::error("{}: 'clips' must be a list", source);
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const json& jc = (*it)[i];
        if (!jc.is_object()) {
            Log::error("{}: clip {} is not an object", source, i);
            continue;
        }
        AnimationClip clip;
        clip.name = Field<std::string>(jc, "name", "", fmt::format("{}: clip {}", source, i));
        const std::string where = fmt::format("{}: clip '{}'", source, clip.name);
        if (clip.name.empty()) {
            Log::error("{}: clip {} has no name", source, i);
            continue;
        }
        // States refer to clips by name, so a name must be unique; the first clip with it stays.
        if (ctl.FindClip(clip.name) >= 0) {
            Log::error("{}: duplicate clip", where);
            continue;
        }
        clip.loop = Field<bool>(jc, "loop", false, where);
        ReadCurves(jc, clip, where);
        ReadEvents(jc, clip, where);
        // The default length reaches the last key or event, whichever is later: curves ending at 1
        // and 1.5 with an event at 2 give 2. A 'length' in the file replaces it, even a shorter
        // one.
        float end = 0;
        for (const auto& c : clip.curves) end = std::max(end, c.curve.EndTime());
        for (const auto& e : clip.events) end = std::max(end, e.time);
        clip.length = Field<float>(jc, "length", end, where);
        // The negated test also catches NaN, which `length < 0` would let through. `end` starts at
        // 0, so the replacement is never negative.
        if (!(clip.length >= 0)) {
            Log::error("{}: negative length, using {}", where, end);
            clip.length = end;
        }
        ctl.clips.push_back(std::move(clip));
    }
}

void ReadParameters(const json& doc, AnimatorController& ctl, const std::string& source) {
    auto it = doc.find("parameters");
    if (it == doc.end()) return;
    if (!it->is_array()) {
        Log::error("{}: 'parameters' must be a list", source);
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const json& jp = (*it)[i];
        const std::string where = fmt::format("{}: parameter {}", source, i);
        if (!jp.is_object()) {
            Log::error("{}: not an object", where);
            continue;
        }
        AnimatorParameter p;
        p.name = Field<std::string>(jp, "name", "", where);
        const std::string type = Field<std::string>(jp, "type", "", where);
        if (p.name.empty()) {
            Log::error("{}: no name", where);
            continue;
        }
        if (type == "bool") p.type = AnimatorParameterType::Bool;
        else if (type == "int") p.type = AnimatorParameterType::Int;
        else if (type == "trigger") p.type = AnimatorParameterType::Trigger;
        else {
            Log::error("{} '{}': unknown type '{}'", where, p.name, type);
            continue;
        }
        p.hash = AnimatorHash(p.name);
        // Parameters are looked up by hash, so two different names with the same hash also count
        // as duplicates; the later one is skipped.
        if (ctl.FindParameter(p.hash) >= 0) {
            Log::error("{}: duplicate parameter '{}'", where, p.name);
            continue;
        }
        auto d = jp.find("default");
        if (d != jp.end()) {
            // Values of every type are stored as integers, true as 1. The kind is not compared
            // with the parameter's type, so a bool parameter may have default 1; a fraction such
            // as 1.0 is reported and leaves the default unchanged.
            if (d->is_boolean()) p.defaultValue = d->get<bool>() ? 1 : 0;
            else if (d->is_number_integer()) p.defaultValue = d->get<int>();
            else Log::error("{} '{}': 'default' must be a bool or an integer", where, p.name);
        }
        // A trigger starts unset whatever the file says, so none can fire before it has been set.
        if (p.type == AnimatorParameterType::Trigger) p.defaultValue = 0;
        ctl.parameters.push_back(std::move(p));
    }
}

// Resolves the parameter name to an index into ctl.parameters, which must therefore be complete
// and keep its order. On a false return `out` may be partly filled and must not be used.
bool ReadCondition(const json& jc, const AnimatorController& ctl, TransitionCondition& out, const std::string& where) {
    if (!jc.is_object()) {
        Log::error("{}: a condition is not an object", where);
        return false;
    }
    const std::string param = Field<std::string>(jc, "parameter", "", where);
    const int index = ctl.FindParameter(AnimatorHash(param));
    if (index < 0) {
        Log::error("{}: unknown parameter '{}'", where, param);
        return false;
    }
    const AnimatorParameterType type = ctl.parameters[index].type;
    // The default mode follows the type. An int condition with neither mode nor value thus means
    // "equals 0", and a bool or trigger condition without a mode means "is set".
    std::string mode = Field<std::string>(jc, "mode", type == AnimatorParameterType::Int ? "equals" : "true", where);
    out.parameter = index;
    out.threshold = Field<int>(jc, "value", 0, where);
    if (mode == "true" || mode == "if" || mode == "trigger") out.mode = ConditionMode::If;
    else if (mode == "false" || mode == "ifNot") out.mode = ConditionMode::IfNot;
    else if (mode == "equals") out.mode = ConditionMode::Equals;
    else if (mode == "notEqual") out.mode = ConditionMode::NotEqual;
    else if (mode == "greater") out.mode = ConditionMode::Greater;
    else if (mode == "less") out.mode = ConditionMode::Less;
    else {
        Log::error("{}: unknown condition mode '{}'", where, mode);
        return false;
    }
    const bool intMode = out.mode != ConditionMode::If && out.mode != ConditionMode::IfNot;
    // Int parameters take only the four comparisons, bools only If and IfNot, triggers only If.
    // For example, "less" on a bool makes intMode true while the type is not Int, and is refused.
    if (intMode != (type == AnimatorParameterType::Int) ||
        (type == AnimatorParameterType::Trigger && out.mode != ConditionMode::If)) {
        Log::error("{}: mode '{}' does not fit parameter '{}'", where, mode, param);
        return false;
    }
    return true;
}

// Also serves as the duplicate test while the state list is being filled. Gives -1 for an unknown
// name.
int StateIndex(const AnimatorLayer& layer, const std::string& name) {
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
}

void ReadTransitions(const json& jl, const AnimatorController& ctl, AnimatorLayer& layer, const std::string& where) {
    auto it = jl.find("transitions");
    if (it == jl.end()) return;
    if (!it->is_array()) {
        Log::error("{}: 'transitions' must be a list", where);
        return;
    }
    // Transitions from any state are kept apart and end up ahead of the others in the layer;
    // within each group the file order is kept. A search from the front therefore meets them
    // first.
    std::vector<AnimatorTransition> any, own;
    for (size_t i = 0; i < it->size(); ++i) {
        const json& jt = (*it)[i];
        const std::string tw = fmt::format("{} transition {}", where, i);
        if (!jt.is_object()) {
            Log::error("{}: not an object", tw);
            continue;
        }
        AnimatorTransition t;
        const std::string from = Field<std::string>(jt, "from", "", tw);
        const std::string to = Field<std::string>(jt, "to", "", tw);
        // "Any" is a reserved word here: a state with that name cannot be chosen as the source of
        // a transition.
        t.from = (from == "Any") ? AnimatorTransition::AnyState : StateIndex(layer, from);
        t.to = StateIndex(layer, to);
        // Tests the word and not just the index, so it does not depend on AnyState being a
        // non-negative number.
        if (from != "Any" && t.from < 0) {
            Log::error("{}: unknown state '{}'", tw, from);
            continue;
        }
        if (t.to < 0) {
            Log::error("{}: unknown state '{}'", tw, to);
            continue;
        }
        t.hasExitTime = Field<bool>(jt, "hasExitTime", false, tw);
        // Exit time and duration have a floor of 0 but no upper limit; the offset is held within 0
        // to 1, so 1.4 becomes 1.
        t.exitTime = std::max(0.0f, Field<float>(jt, "exitTime", 1.0f, tw));
        t.duration = std::max(0.0f, Field<float>(jt, "duration", 0.0f, tw));
        t.offset = std::clamp(Field<float>(jt, "offset", 0.0f, tw), 0.0f, 1.0f);
        t.canTransitionToSelf = Field<bool>(jt, "canTransitionToSelf", false, tw);
        bool ok = true;
        auto cit = jt.find("conditions");
        if (cit != jt.end()) {
            if (!cit->is_array()) {
                Log::error("{}: 'conditions' must be a list", tw);
                ok = false;
            } else {
                for (const json& jc : *cit) {
                    TransitionCondition c;
                    // The loop goes on after a bad condition so that further bad ones are logged
                    // in the same run.
                    if (!ReadCondition(jc, ctl, c, tw)) ok = false;
                    else t.conditions.push_back(c);
                }
            }
        }
        if (!ok) continue;  // a transition missing a condition would fire too eagerly
        // With neither, nothing would hold the transition back. An empty 'conditions' list counts
        // as no condition.
        if (!t.hasExitTime && t.conditions.empty()) {
            Log::error("{}: neither an exit time nor a condition; skipped", tw);
            continue;
        }
        (t.from == AnimatorTransition::AnyState ? any : own).push_back(std::move(t));
    }
    layer.transitions = std::move(any);
    layer.transitions.insert(layer.transitions.end(), own.begin(), own.end());
}

// Fills the layer from its JSON and returns false when no state can be used; the caller then drops
// the layer.
bool ReadLayer(const json& jl, AnimatorController& ctl, AnimatorLayer& layer, const std::string& where) {
    auto sit = jl.find("states");
    if (sit == jl.end() || !sit->is_array() || sit->empty()) {
        Log::error("{}: 'states' must be a non-empty list", where);
        return false;
    }
    for (size_t i = 0; i < sit->size(); ++i) {
        const json& js = (*sit)[i];
        const std::string sw = fmt::format("{} state {}", where, i);
        if (!js.is_object()) {
            Log::error("{}: not an object", sw);
            continue;
        }
        AnimatorState s;
        s.name = Field<std::string>(js, "name", "", sw);
        // Transitions name their states, so names must be unique and the first one stays. A
        // skipped state takes no index: later indices count the accepted states, not the positions
        // in the file.
        if (s.name.empty() || StateIndex(layer, s.name) >= 0) {
            Log::error("{}: missing or duplicate name '{}'", sw, s.name);
            continue;
        }
        s.hash = AnimatorHash(s.name);
        const std::string clip = Field<std::string>(js, "clip", "", sw);
        if (!clip.empty()) {
            s.clip = ctl.FindClip(clip);
            // The state is kept with clip -1, so transitions to and from it still work; ClipLength
            // then treats it as one second long.
            if (s.clip < 0) Log::error("{} '{}': unknown clip '{}'; the state is empty", sw, s.name, clip);
        }
        s.speed = Field<float>(js, "speed", 1.0f, sw);
        layer.states.push_back(std::move(s));
    }
    if (layer.states.empty()) {
        Log::error("{}: no usable state", where);
        return false;
    }
    // Without an entry, the first accepted state is the default, which need not be the first one
    // in the file.
    const std::string def = Field<std::string>(jl, "defaultState", layer.states.front().name, where);
    layer.defaultState = StateIndex(layer, def);
    if (layer.defaultState < 0) {
        Log::error("{}: unknown default state '{}'; using '{}'", where, def, layer.states.front().name);
        layer.defaultState = 0;
    }
    // Must follow the complete state list, since a transition stores state indices and may lead to
    // any state of the layer.
    ReadTransitions(jl, ctl, layer, where);
    return true;
}

}  // namespace

int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

// -1 stands for both a layer out of range and an unknown state, so a caller cannot tell them apart
// by the result.
int AnimatorController::FindState(int layer, int hash) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindClip(const std::string& clipName) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clipName) return static_cast<int>(i);
    return -1;
}

// A state without a valid clip counts as one second. A real clip may have length 0, which is
// returned as it is, so code dividing by the result has to check for it.
float AnimatorController::ClipLength(const AnimatorState& state) const {
    if (state.clip < 0 || state.clip >= static_cast<int>(clips.size())) return 1.0f;
    return clips[state.clip].length;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const json& doc, const std::string& source) {
    if (!doc.is_object()) {
        Log::error("{}: an animator controller must be a JSON object", source);
        return nullptr;
    }
    auto ctl = std::make_shared<AnimatorController>();
    // Without a 'name' the source serves as the name; for a controller loaded by LoadFile that is
    // the path.
    ctl->name = Field<std::string>(doc, "name", source, source);
    ReadParameters(doc, *ctl, source);
    ReadClips(doc, *ctl, source);
    auto lit = doc.find("layers");
    if (lit != doc.end()) {
        if (!lit->is_array()) {
            Log::error("{}: 'layers' must be a list", source);
            // Stricter than for parameters and clips, where a wrong kind of list is only logged:
            // without layers there is nothing to play.
            return nullptr;
        }
        for (size_t i = 0; i < lit->size(); ++i) {
            const json& jl = (*lit)[i];
            AnimatorLayer layer;
            if (!jl.is_object()) {
                Log::error("{}: layer {} is not an object", source, i);
                continue;
            }
            layer.name = Field<std::string>(jl, "name", fmt::format("Layer {}", i), source);
            // A rejected layer takes no index, so the following ones move down: if the first of
            // two fails, the second becomes layer 0.
            if (ReadLayer(jl, *ctl, layer, fmt::format("{}: layer '{}'", source, layer.name)))
                ctl->layers.push_back(std::move(layer));
        }
    } else {
        // Short form for a single layer: without a 'layers' key, the states and transitions stand
        // at the top of the document. An empty 'layers' list does not lead here and ends in null.
        AnimatorLayer layer;
        layer.name = "Base Layer";
        if (ReadLayer(doc, *ctl, layer, source)) ctl->layers.push_back(std::move(layer));
    }
    if (ctl->layers.empty()) {
        Log::error("{}: no usable layer", source);
        return nullptr;
    }
    return ctl;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromString(const std::string& text,
                                                                         const std::string& source) {
    // The last argument turns parse exceptions off; bad text gives a discarded value instead,
    // which is tested next.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        Log::error("{}: not valid JSON", source);
        return nullptr;
    }
    return FromJson(doc, source);
}

std::shared_ptr<const AnimatorController> AnimatorController::LoadFile(const std::string& path) {
    // Binary mode hands the bytes on unchanged, without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::error("Animator controller '{}' cannot be opened", path);
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // The path goes along as the source, so each log message about the content names the file.
    return FromString(ss.str(), path);
}

}  // namespace nova
