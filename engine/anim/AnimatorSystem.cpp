/*
 * Keeps one process-wide list of animators, whichever engine holds the system, and ticks the live
 * and active ones from it in registration order.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace nova {

namespace {
std::vector<Ref<Animator>>& Animators() {
    static std::vector<Ref<Animator>> list;
    return list;
}
}  // namespace

AnimatorSystem& AnimatorSystem::Install(Engine& engine) {
    if (auto* s = engine.GetSystem<AnimatorSystem>()) return *s;
    return engine.AddSystem<AnimatorSystem>();
}

void AnimatorSystem::Register(Animator& a) {
    auto& list = Animators();
    Ref<Animator> ref(&a);
    // Registering twice keeps the first place in the order and avoids a double tick.
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

void AnimatorSystem::Unregister(Animator& a) {
    auto& list = Animators();
    Ref<Animator> ref(&a);
    list.erase(std::remove(list.begin(), list.end(), ref), list.end());
}

int AnimatorSystem::RegisteredCount() { return static_cast<int>(Animators().size()); }

void AnimatorSystem::Animate(float deltaTime) {
    // A snapshot (kept between frames): events may enable or disable animators.
    static std::vector<Ref<Animator>> list;
    list.assign(Animators().begin(), Animators().end());
    for (const Ref<Animator>& ref : list) {
        Animator* a = ref.Get();
        // Checked just before each tick, since an earlier animator's events may have destroyed or
        // disabled this one. Animators registered during the loop wait for the next call.
        if (!a || a->IsDestroying() || !a->IsActiveAndEnabled()) continue;
        a->Tick(a->updateMode == Animator::UpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : deltaTime);
    }
    // Dead references go only after the loop, so RegisteredCount may include them until then.
    auto& live = Animators();
    live.erase(std::remove_if(live.begin(), live.end(), [](const Ref<Animator>& r) { return !r.Get(); }), live.end());
}

}  // namespace nova
