/*
 * Runs an animator state machine and writes its pose to the bound objects. Tick advances the
 * machine and collects the events passed, applies the pose, and then calls the event methods, so
 * these see the new pose and may replace the controller or destroy the object. Curve targets are
 * looked up once and cached by the address of the curve, so a change of controller has to clear
 * the cache. Rotation axes are gathered while sampling and written once per object afterwards.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorHash.h"
#include "engine/anim/AnimatorLibrary.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/MethodRegistry.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"

#include <array>

namespace nova {

// The names stand in the order of the enumerators and must be kept that way.
template <>
struct EnumNames<Animator::UpdateMode> {
    static std::span<const char* const> Get() {
        static constexpr std::array<const char*, 2> names{"Normal", "UnscaledTime"};
        return names;
    }
};

void Animator::Reflect(Reflector& r) {
    r("controller", controller);
    r("updateMode", updateMode);
    r("speed", speed);
    r("keepStateOnDisable", keepStateOnDisable);
}

// Called for its side effect: the named controller is loaded now instead of at the first tick or
// parameter call.
void Animator::Awake() { Machine(); }

// Disabling only marks the reset and this carries it out, so the last state stays readable while
// the component is off. Dropping the bindings makes the next tick search again, also for targets
// cached as missing.
void Animator::OnEnable() {
    if (resetOnEnable_ && machine_) {
        machine_->Reset();
        bindings_.clear();
        euler_.clear();
    }
    resetOnEnable_ = false;
    AnimatorSystem::Register(*this);
}

void Animator::OnDisable() {
    AnimatorSystem::Unregister(*this);
    // The setting is read at the moment of disabling; changing it while the component is off does
    // not affect the next enable.
    resetOnEnable_ = !keepStateOnDisable;
}

AnimatorStateMachine* Animator::Machine() const {
    // Loaded on first use, and again when the controller name is changed.
    if (!controller.empty() && controller != loadedName_) {
        // Remembered before the lookup, so a name the library cannot supply is not looked up again
        // on every call. In that case the machine from the earlier name stays in use.
        loadedName_ = controller;
        if (auto ctl = AnimatorLibrary::Global().Get(controller)) {
            machine_ = std::make_unique<AnimatorStateMachine>(ctl);
            // The keys are addresses inside the old controller's clips, and a new controller's
            // curves could come to lie at the same addresses.
            const_cast<Animator*>(this)->bindings_.clear();
        }
    }
    return machine_.get();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    bindings_.clear();
    euler_.clear();
    machine_ = c ? std::make_unique<AnimatorStateMachine>(std::move(c)) : nullptr;
    // Both names are set together; otherwise Machine would see a changed name and replace this
    // machine with one from the library.
    if (machine_) controller = loadedName_ = machine_->Controller()->name;
}

const AnimatorController* Animator::Controller() const {
    auto* m = Machine();
    return m ? m->Controller() : nullptr;
}

int Animator::StringToHash(std::string_view name) { return AnimatorHash(name); }

// Forms the whole body of the functions below. Machine may load the controller first; without a
// machine, setters report false and getters return false, 0 or a default state.
#define NOVA_FORWARD(expr, fallback)  \
    auto* m = Machine();              \
    if (!m) return fallback;          \
    return m->expr;

bool Animator::SetBool(std::string_view n, bool v) { NOVA_FORWARD(SetBool(n, v), false) }
bool Animator::SetBool(int h, bool v) { NOVA_FORWARD(SetBool(h, v), false) }
bool Animator::SetInteger(std::string_view n, int v) { NOVA_FORWARD(SetInteger(n, v), false) }
bool Animator::SetInteger(int h, int v) { NOVA_FORWARD(SetInteger(h, v), false) }
bool Animator::SetTrigger(std::string_view n) { NOVA_FORWARD(SetTrigger(n), false) }
bool Animator::SetTrigger(int h) { NOVA_FORWARD(SetTrigger(h), false) }
bool Animator::ResetTrigger(std::string_view n) { NOVA_FORWARD(ResetTrigger(n), false) }
bool Animator::ResetTrigger(int h) { NOVA_FORWARD(ResetTrigger(h), false) }
bool Animator::GetBool(std::string_view n) const { NOVA_FORWARD(GetBool(n), false) }
bool Animator::GetBool(int h) const { NOVA_FORWARD(GetBool(h), false) }
int Animator::GetInteger(std::string_view n) const { NOVA_FORWARD(GetInteger(n), 0) }
int Animator::GetInteger(int h) const { NOVA_FORWARD(GetInteger(h), 0) }
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const { NOVA_FORWARD(CurrentState(layer), {}) }
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const { NOVA_FORWARD(NextState(layer), {}) }
bool Animator::IsInTransition(int layer) const { NOVA_FORWARD(IsInTransition(layer), false) }
#undef NOVA_FORWARD

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (auto* m = Machine()) m->Play(state, layer, normalizedTime);
}

void Animator::Tick(float dt) {
    AnimatorStateMachine* m = Machine();
    if (!m) return;
    std::vector<const AnimationEvent*> events;
    // Events are only collected during the update, since a called method could replace the machine
    // while it is still running. A speed below 0 counts as 0 and holds the animation still.
    m->Update(dt * (speed > 0 ? speed : 0), [&](const AnimationEvent& e) { events.push_back(&e); });
    ApplyPose();
    // The controller is shared and immutable, so the event pointers stay valid
    // even if a method swaps this animator's controller.
    const auto keepAlive = m->SharedController();
    Ref<Animator> self(this);
    for (const AnimationEvent* e : events) {
        // The previous event's method may have destroyed this animator, so the reference is tested
        // before any member is used. The remaining events are then dropped.
        if (!self.Get() || IsDestroying()) return;
        MethodArgument arg;
        arg.f = e->floatParameter;
        arg.i = e->intParameter;
        arg.s = e->stringParameter;
        // Events carry no bool of their own; it is derived from the integer, 0 being false.
        arg.b = e->intParameter != 0;
        // insert reports true only for a name not yet in the set, so a function without a receiver
        // is logged once per animator and not on each loop of the clip.
        if (MethodRegistry::Global().Invoke(GetGameObject(), e->function, arg) == 0 &&
            warnedEvents_.insert(e->function).second) {
            Log::warning("Animation event '{}' on '{}' has no receiver", e->function, GetGameObject().Name());
        }
    }
}

// Returns the cached target of a curve, searching when there is none or it has died. A failed
// search is cached as missing and is not repeated until the bindings are cleared, so an object
// created later under that path is not picked up before then.
Animator::Binding& Animator::Resolve(const CurveBinding& b) {
    Binding& bind = bindings_[&b];
    if (bind.missing) return bind;
    if (bind.object.Get() && (bind.binder == nullptr || bind.component.Get())) return bind;
    bind = Binding{};
    Transform* t = b.path.empty() ? &GetTransform() : GetTransform().Find(b.path);
    if (!t) {
        bind.missing = true;
        return bind;
    }
    bind.object = &t->GetGameObject();
    // Handled without a binder: the target is the first component with the given registered name,
    // or the first one at all when no name is given. Components being destroyed are passed over.
    if (b.property == AnimatedProperty::Enabled) {
        for (int i = 0; i < t->GetGameObject().ComponentCount(); ++i) {
            Component* c = t->GetGameObject().ComponentAt(i);
            if (!c->IsDestroying() && (b.component.empty() || ComponentRegistry::Global().NameOf(*c) == b.component)) {
                bind.component = c;
                break;
            }
        }
        if (!bind.component.Get()) bind.missing = true;
        return bind;
    }
    // Order matters: the first binder that finds a fitting component on the object is used.
    for (const PropertyBinder* binder : PropertyBinders::Global().For(b.property)) {
        if (Component* c = binder->find(t->GetGameObject(), b.component)) {
            bind.binder = binder;
            bind.component = c;
            return bind;
        }
    }
    return bind;  // no binder: a transform property, or nothing to drive
}

void Animator::Apply(const CurveBinding& b, float v) {
    Binding& bind = Resolve(b);
    GameObject* o = bind.object.Get();
    if (bind.missing || !o) return;
    if (bind.binder) {
        if (Component* c = bind.component.Get()) bind.binder->apply(*c, b.property, v);
        return;
    }
    Transform& t = o->GetTransform();
    auto setAxis = [](Vec3 vec, int axis, float value) {
        vec[axis] = value;
        return vec;
    };
    switch (b.property) {
        case AnimatedProperty::PositionX: t.SetLocalPosition(setAxis(t.LocalPosition(), 0, v)); break;
        case AnimatedProperty::PositionY: t.SetLocalPosition(setAxis(t.LocalPosition(), 1, v)); break;
        case AnimatedProperty::PositionZ: t.SetLocalPosition(setAxis(t.LocalPosition(), 2, v)); break;
        case AnimatedProperty::ScaleX: t.SetLocalScale(setAxis(t.LocalScale(), 0, v)); break;
        case AnimatedProperty::ScaleY: t.SetLocalScale(setAxis(t.LocalScale(), 1, v)); break;
        case AnimatedProperty::ScaleZ: t.SetLocalScale(setAxis(t.LocalScale(), 2, v)); break;
        case AnimatedProperty::RotationX:
        case AnimatedProperty::RotationY:
        case AnimatedProperty::RotationZ: {
            // Relies on the three rotation enumerators being consecutive: RotationY gives axis 1.
            const int axis = static_cast<int>(b.property) - static_cast<int>(AnimatedProperty::RotationX);
            pendingEuler_[o] = setAxis(pendingEuler_.count(o) ? pendingEuler_[o] : Vec3(0), axis, v);
            // The mask records which axes have a curve: Y and Z together give 2 | 4 = 6. ApplyPose
            // needs it because an angle of 0 in the pending vector may also mean "not animated".
            pendingEulerMask_[o] |= 1u << axis;
            break;
        }
        case AnimatedProperty::Active: o->SetActive(v >= 0.5f); break;
        case AnimatedProperty::Enabled:
            if (Component* c = bind.component.Get()) c->SetEnabled(v >= 0.5f);
            break;
        default:
            break;  // a UI property on an object without the component: nothing to drive
    }
}

// Needs an existing machine, which Tick has checked. The pending maps are emptied first so that
// axes from the last tick are not written again.
void Animator::ApplyPose() {
    pendingEuler_.clear();
    pendingEulerMask_.clear();
    machine_->Sample([&](const CurveBinding& b, float v) { Apply(b, v); });
    // Euler axes animated separately are combined here, starting from the
    // angles this animator last wrote (so a representation flip of the
    // quaternion cannot swap the axes not animated).
    for (auto& [obj, angles] : pendingEuler_) {
        GameObject* o = const_cast<GameObject*>(obj);
        Transform& t = o->GetTransform();
        EulerState& st = euler_[obj];
        // The remembered angles count only while the rotation is still the one written last. If
        // other code has turned the object since, its current angles become the base.
        Vec3 base = (st.valid && t.LocalRotation() == st.applied) ? st.euler : t.LocalEulerAngles();
        const unsigned mask = pendingEulerMask_[obj];
        for (int axis = 0; axis < 3; ++axis)
            if (mask & (1u << axis)) base[axis] = angles[axis];
        t.SetLocalEulerAngles(base);
        st.euler = base;
        // Read back from the transform, so that the exact comparison on the next tick is made with
        // the value the transform really holds.
        st.applied = t.LocalRotation();
        st.valid = true;
    }
}

}  // namespace nova
