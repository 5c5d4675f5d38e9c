#pragma once
// A subsystem (physics, rendering, audio, UI, input, ...) plugged into the
// engine's frame. Each hook runs at its stage of the frame, systems in order of
// their priority (lower first).
namespace nova {

class GameObject;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int Priority() const { return 0; }
    // 1. platform events (pointer, keys, back key, focus)
    virtual void PlatformEvents() {}
    // 2. after the components' physics steps: simulate, then trigger and contact events
    virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
    // 3. UI pointer events
    virtual void UiEvents() {}
    // 7. animators
    virtual void Animate(float /*deltaTime*/) {}
    // after the late frame step and before rendering (audio, camera-driven state)
    virtual void LateSystems(float /*unscaledDeltaTime*/) {}
    // 9. render
    virtual void Render() {}
    // An object is about to be freed (its components got OnDestroy already).
    virtual void ObjectDestroyed(GameObject& /*object*/) {}
    // A scene was activated.
    virtual void SceneActivated() {}
};

}  // namespace nova
