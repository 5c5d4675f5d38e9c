/*
 * Runs every layer of a shared controller as its own state machine over one common array of
 * parameter values. Update passes the layers in order to UpdateLayer, which applies a pending
 * Play, advances what is playing, fires the events passed and then looks for a transition to take.
 * A trigger used up by one layer is already clear when the next layer is tested, so layer order
 * matters. Sample and the state queries only read what Update left, and may be called repeatedly
 * between updates.
 */
#include "engine/anim/AnimatorStateMachine.h"

#include "engine/anim/AnimatorHash.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace nova {

namespace {
constexpr int MaxLoopsPerUpdate = 64;  // events of a looping clip per update, at most

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}
}  // namespace

AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    Reset();
}

// values_ and layers_ are rebuilt parallel to the controller's lists, so a controller index is
// valid in both. The default state does not go through Enter: its Playing stays fresh, and its
// events at time 0 fire in the first Update.
void AnimatorStateMachine::Reset() {
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters) values_.push_back(p.defaultValue);
    for (const auto& l : controller_->layers) {
        LayerRun run;
        run.current.state = l.defaultState;
        layers_.push_back(run);
    }
}

// Common gate for reads and writes: gives the index into values_, or -1 after logging an unknown
// parameter or a type mismatch. Callers that have only a hash pass an empty name, and the log then
// shows the number.
int AnimatorStateMachine::ParameterIndex(int hash, AnimatorParameterType type, const char* what,
                                         std::string_view name) const {
    if (!controller_) return -1;
    const int i = controller_->FindParameter(hash);
    const std::string label = name.empty() ? fmt::format("#{}", hash) : std::string(name);
    if (i < 0) {
        Log::warning("Animator '{}': {} of unknown parameter '{}'", controller_->name, what, label);
        return -1;
    }
    if (controller_->parameters[i].type != type) {
        Log::warning("Animator '{}': {} of parameter '{}', which is a {}", controller_->name, what, label,
                     TypeName(controller_->parameters[i].type));
        return -1;
    }
    return i;
}

bool AnimatorStateMachine::Write(int hash, AnimatorParameterType type, int value, std::string_view name) {
    const int i = ParameterIndex(hash, type, "write", name);
    if (i < 0) return false;
    values_[i] = value;
    return true;
}

bool AnimatorStateMachine::SetBool(std::string_view n, bool v) { return Write(AnimatorHash(n), AnimatorParameterType::Bool, v, n); }
bool AnimatorStateMachine::SetBool(int h, bool v) { return Write(h, AnimatorParameterType::Bool, v, {}); }
bool AnimatorStateMachine::SetInteger(std::string_view n, int v) { return Write(AnimatorHash(n), AnimatorParameterType::Int, v, n); }
bool AnimatorStateMachine::SetInteger(int h, int v) { return Write(h, AnimatorParameterType::Int, v, {}); }
bool AnimatorStateMachine::SetTrigger(std::string_view n) { return Write(AnimatorHash(n), AnimatorParameterType::Trigger, 1, n); }
bool AnimatorStateMachine::SetTrigger(int h) { return Write(h, AnimatorParameterType::Trigger, 1, {}); }
bool AnimatorStateMachine::ResetTrigger(std::string_view n) { return Write(AnimatorHash(n), AnimatorParameterType::Trigger, 0, n); }
bool AnimatorStateMachine::ResetTrigger(int h) { return Write(h, AnimatorParameterType::Trigger, 0, {}); }

bool AnimatorStateMachine::GetBool(std::string_view n) const {
    const int i = ParameterIndex(AnimatorHash(n), AnimatorParameterType::Bool, "read", n);
    return i >= 0 && values_[i] != 0;
}
bool AnimatorStateMachine::GetBool(int h) const {
    const int i = ParameterIndex(h, AnimatorParameterType::Bool, "read", {});
    return i >= 0 && values_[i] != 0;
}
int AnimatorStateMachine::GetInteger(std::string_view n) const {
    const int i = ParameterIndex(AnimatorHash(n), AnimatorParameterType::Int, "read", n);
    return i >= 0 ? values_[i] : 0;
}
int AnimatorStateMachine::GetInteger(int h) const {
    const int i = ParameterIndex(h, AnimatorParameterType::Int, "read", {});
    return i >= 0 ? values_[i] : 0;
}
bool AnimatorStateMachine::IsTriggerSet(int h) const {
    const int i = ParameterIndex(h, AnimatorParameterType::Trigger, "read", {});
    return i >= 0 && values_[i] != 0;
}

// Only records the request, so the current state is unchanged until the next Update, and a second
// call before then replaces the first. Negative times become 0.
bool AnimatorStateMachine::Play(std::string_view state, int layer, float normalizedTime) {
    if (!controller_ || layer < 0 || layer >= LayerCount()) return false;
    const int s = controller_->FindState(layer, AnimatorHash(state));
    if (s < 0) {
        Log::warning("Animator '{}': Play of unknown state '{}'", controller_->name, state);
        return false;
    }
    layers_[layer].pendingPlay = s;
    layers_[layer].pendingTime = std::max(0.0f, normalizedTime);
    return true;
}

const AnimatorState& AnimatorStateMachine::State(int layer, int index) const {
    return controller_->layers[layer].states[index];
}

float AnimatorStateMachine::ClipLength(int layer, int state) const {
    return controller_->ClipLength(State(layer, state));
}

// Progress in passes of the clip, not wrapped: 3 seconds into a 2 second clip gives 1.5. A
// zero-length clip jumps from 0 to 1 on its first advance, which lets an exit time of 1 be
// reached.
float AnimatorStateMachine::Normalized(int layer, const Playing& p) const {
    const float len = ClipLength(layer, p.state);
    if (len <= 0) return p.fresh ? 0.0f : 1.0f;  // a zero-length clip is done once played
    return p.time / len;
}

// Fires the events in the interval (from, to], with from itself included on request. The open
// start keeps an event that lies exactly on the border of two updates from firing in both. Playing
// time also grows for a negative speed, so event times are mirrored instead: in a 1 second clip an
// event at 0.25 fires at 0.75.
void AnimatorStateMachine::FireEvents(int layer, const Playing& p, float from, float to, bool includeFrom,
                                      const EventSink& events) const {
    const AnimatorState& st = State(layer, p.state);
    if (st.clip < 0 || !events) return;
    const AnimationClip& clip = controller_->clips[st.clip];
    if (clip.events.empty()) return;
    const float len = clip.length;
    const bool reverse = st.speed < 0;
    auto mapped = [&](float e) { return reverse ? len - e : e; };
    auto passes = [&](float te) { return (te > from || (includeFrom && te == from)) && te <= to; };
    // A single pass: event times are clamped into the clip, so one placed past the end fires at
    // the end, and nothing fires once playing time has left the clip behind.
    if (!clip.loop || len <= 0) {
        // Collect first so events fire in playback order also when reversed.
        std::vector<const AnimationEvent*> hit;
        for (const auto& e : clip.events)
            if (passes(mapped(std::clamp(e.time, 0.0f, std::max(len, 0.0f))))) hit.push_back(&e);
        if (reverse) std::reverse(hit.begin(), hit.end());
        for (const auto* e : hit) events(*e);
        return;
    }
    // Each pass k shifts the events by k * len. With len 1, from 0.8 and to 2.1, passes 0 to 2 are
    // checked, and an event at 0.5 is tried at 0.5, 1.5 and 2.5 and fires once, at 1.5.
    const int firstLoop = static_cast<int>(std::floor(from / len));
    // The cap bounds the work when a long dt meets a very short clip. Time has already moved on,
    // so events in passes beyond it are dropped, not postponed.
    const int lastLoop = std::min(static_cast<int>(std::floor(to / len)), firstLoop + MaxLoopsPerUpdate);
    for (int k = firstLoop; k <= lastLoop; ++k) {
        std::vector<const AnimationEvent*> hit;
        for (const auto& e : clip.events)
            if (passes(k * len + mapped(e.time))) hit.push_back(&e);
        if (reverse) std::reverse(hit.begin(), hit.end());
        for (const auto* e : hit) events(*e);
    }
}

void AnimatorStateMachine::Advance(int layer, Playing& p, float dt, const EventSink& events) {
    const float speed = std::fabs(State(layer, p.state).speed);
    const float from = p.time;
    p.time += dt * speed;
    // Enter may already have fired the events at the entry time while leaving the state fresh;
    // startFired then keeps them from firing a second time here.
    FireEvents(layer, p, from, p.time, p.fresh && !p.startFired, events);
    p.fresh = false;
    p.startFired = true;
}

// Starts a state at a normalized time. extraSeconds is the part of the update left over after the
// transition point, and is played at once. Without it only the events exactly at the entry time
// fire, and fresh stays set so that the next update still counts the entry point as a possible
// exit point.
void AnimatorStateMachine::Enter(int layer, Playing& p, int state, float normalizedTime, float extraSeconds,
                                 const EventSink& events) {
    p.state = state;
    p.time = normalizedTime * std::max(ClipLength(layer, state), 0.0f);
    p.fresh = true;
    p.startFired = false;
    if (extraSeconds > 0) {
        Advance(layer, p, extraSeconds, events);
    } else {
        FireEvents(layer, p, p.time, p.time, true, events);
        p.startFired = true;
    }
}

// All conditions must hold, and an empty list holds, so a transition may depend on its exit time
// alone.
bool AnimatorStateMachine::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        const int v = values_[c.parameter];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v != 0; break;
            case ConditionMode::IfNot: ok = v == 0; break;
            case ConditionMode::Equals: ok = v == c.threshold; break;
            case ConditionMode::NotEqual: ok = v != c.threshold; break;
            case ConditionMode::Greater: ok = v > c.threshold; break;
            case ConditionMode::Less: ok = v < c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void AnimatorStateMachine::Consume(const AnimatorTransition& t) {
    for (const auto& c : t.conditions)
        if (controller_->parameters[c.parameter].type == AnimatorParameterType::Trigger) values_[c.parameter] = 0;
}

void AnimatorStateMachine::UpdateLayer(int li, float dt, const EventSink& events) {
    LayerRun& run = layers_[li];
    const AnimatorLayer& layer = controller_->layers[li];

    // Applied before the advance below, so the state jumped to also receives this update's dt.
    if (run.pendingPlay >= 0) {
        run.inTransition = false;
        const int s = run.pendingPlay;
        // Cleared before Enter fires events, so a Play called from an event handler is kept for
        // the next Update.
        run.pendingPlay = -1;
        Enter(li, run.current, s, run.pendingTime, 0, events);
    }

    // Both are read before Advance, which clears fresh and moves the time.
    const bool wasFresh = run.current.fresh;
    const float startN = Normalized(li, run.current);
    // Events fire before the transitions are tested, so a parameter set by a handler here already
    // counts below.
    Advance(li, run.current, dt, events);
    const float newN = Normalized(li, run.current);

    // Both sides keep playing during the fade, whose elapsed time is in plain seconds, not scaled
    // by speed. When it ends, the destination becomes current with the time it has reached, and
    // its own transitions are first tested in the next Update.
    if (run.inTransition) {
        Advance(li, run.next, dt, events);
        run.elapsed += dt;
        if (run.elapsed >= run.duration) {
            run.current = run.next;
            run.inTransition = false;
        }
        return;
    }

    // Real seconds per pass, used to turn normalized overshoot into time: a 2 second clip at speed
    // 2 gives 1. The lower bound avoids a division by zero at speed 0.
    const float stateSeconds = ClipLength(li, run.current.state) / std::max(std::fabs(State(li, run.current.state).speed), 1e-6f);
    // The first transition that passes wins, so list order is priority.
    for (const AnimatorTransition& t : layer.transitions) {
        if (t.from == AnimatorTransition::AnyState) {
            // Without this, an any-state transition on a bool that stays true would restart its
            // own destination at every update.
            if (t.to == run.current.state && !t.canTransitionToSelf) continue;
        } else if (t.from != run.current.state) {
            continue;
        }
        // Without an exit time the transition happens at the end of the update and leaves no time
        // over.
        float crossedAt = newN;
        if (t.hasExitTime) {
            // The first exit point passed by this update: e, or e + k each
            // loop when e < 1. A state just entered counts its start point.
            const float e = t.exitTime;
            float point = e;
            if (e < 1.0f) {
                // With e 0.25, startN 1.1 and newN 1.3, k is floor(0.85) + 1 = 1 and the point is
                // 1.25. When startN is exactly 0.25, a fresh state gives 0.25 itself, any other
                // gives 1.25.
                const float k = wasFresh ? std::ceil(startN - e) : std::floor(startN - e) + 1.0f;
                point = e + std::max(k, 0.0f);
            }
            const bool after = wasFresh ? point >= startN : point > startN;
            // An exit time of 1 or more has a single point, so if the conditions fail in the
            // update that passes it, the transition has no further chance until the state is
            // entered again.
            if (!after || point > newN) continue;
            crossedAt = point;
        }
        if (!ConditionsHold(t)) continue;
        // Done before Enter, so a trigger set again by an event handler of the new state is not
        // lost.
        Consume(t);
        // In the example above, 0.05 of a pass lies beyond the exit point; at 2 seconds per pass
        // the destination gets 0.1 seconds.
        const float overflow = std::max(0.0f, (newN - crossedAt) * stateSeconds);
        if (t.duration <= 0) {
            Enter(li, run.current, t.to, t.offset, overflow, events);
        } else {
            run.inTransition = true;
            run.elapsed = overflow;
            run.duration = t.duration;
            Enter(li, run.next, t.to, t.offset, overflow, events);
            // A fade shorter than the leftover time is over at once, such as 0.05 seconds with 0.1
            // left over.
            if (run.elapsed >= run.duration) {
                run.current = run.next;
                run.inTransition = false;
            }
        }
        break;
    }
}

void AnimatorStateMachine::Update(float dt, const EventSink& events) {
    if (!controller_) return;
    // A zero dt still runs the layers, so a pending Play and transitions without an exit time take
    // effect with no time passing.
    if (!(dt > 0)) dt = 0;  // also catches NaN
    for (int li = 0; li < LayerCount(); ++li) UpdateLayer(li, dt, events);
}

// Hands out curve values layer by layer without mixing the layers. Within a cross-fade, curves
// bound to the same target are blended by elapsed time: 10 and 20 at 0.1 of 0.4 seconds give 12.5.
// A curve that only one side has is passed on at its full value.
void AnimatorStateMachine::Sample(const SampleSink& sink) const {
    if (!controller_ || !sink) return;
    for (int li = 0; li < LayerCount(); ++li) {
        const LayerRun& run = layers_[li];
        auto clipOf = [&](const Playing& p) -> const AnimationClip* {
            const AnimatorState& st = State(li, p.state);
            return st.clip >= 0 ? &controller_->clips[st.clip] : nullptr;
        };
        auto clipTime = [&](const Playing& p, const AnimationClip& c) {
            // Backward play reads from the end: 0.5 seconds into a 2 second clip samples 1.5.
            const float t = State(li, p.state).speed < 0 ? c.length - p.time : p.time;
            return c.ClipTime(t);
        };
        const AnimationClip* src = clipOf(run.current);
        if (!run.inTransition) {
            if (!src) continue;
            const float t = clipTime(run.current, *src);
            for (const auto& b : src->curves) sink(b, b.curve.Evaluate(t));
            continue;
        }
        const AnimationClip* dst = clipOf(run.next);
        const float w = run.duration > 0 ? std::clamp(run.elapsed / run.duration, 0.0f, 1.0f) : 1.0f;
        auto same = [](const CurveBinding& a, const CurveBinding& b) {
            return a.property == b.property && a.path == b.path && a.component == b.component;
        };
        if (src) {
            const float ts = clipTime(run.current, *src);
            for (const auto& b : src->curves) {
                const CurveBinding* match = nullptr;
                if (dst)
                    for (const auto& d : dst->curves)
                        if (same(b, d)) match = &d;
                const float vs = b.curve.Evaluate(ts);
                if (!match) {
                    sink(b, vs);
                    continue;
                }
                const float vd = match->curve.Evaluate(clipTime(run.next, *dst));
                // Flags cannot be mixed, so they take the destination's value from the start of
                // the fade.
                sink(b, IsFlagProperty(b.property) ? vd : vs + (vd - vs) * w);
            }
        }
        if (dst) {
            const float td = clipTime(run.next, *dst);
            for (const auto& d : dst->curves) {
                bool shared = false;
                if (src)
                    for (const auto& b : src->curves)
                        if (same(b, d)) shared = true;
                // Shared curves were already sent, blended, by the loop over the source.
                if (!shared) sink(d, d.curve.Evaluate(td));
            }
        }
    }
}

AnimatorStateInfo AnimatorStateMachine::Info(int li, const Playing& p) const {
    AnimatorStateInfo info;
    if (p.state < 0) return info;
    const AnimatorState& st = State(li, p.state);
    info.valid = true;
    info.stateIndex = p.state;
    info.name = st.name;
    info.nameHash = st.hash;
    info.speed = st.speed;
    const float len = ClipLength(li, p.state);
    const float speed = std::fabs(st.speed);
    // At speed 0 the plain clip length is reported instead of dividing by zero.
    info.length = speed > 0 ? len / speed : len;
    info.normalizedTime = Normalized(li, p);
    info.loop = st.clip >= 0 && controller_->clips[st.clip].loop;
    return info;
}

AnimatorStateInfo AnimatorStateMachine::CurrentState(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return Info(layer, layers_[layer].current);
}

AnimatorStateInfo AnimatorStateMachine::NextState(int layer) const {
    // next keeps its old contents after a fade, so inTransition decides whether it means anything.
    if (layer < 0 || layer >= LayerCount() || !layers_[layer].inTransition) return {};
    return Info(layer, layers_[layer].next);
}

bool AnimatorStateMachine::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers_[layer].inTransition;
}

}  // namespace nova
