#pragma once
// Runs every enabled Animator at the animator stage of the frame, in the order
// they were enabled.
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

#include <vector>

namespace nova {

class Animator;
class Engine;

class AnimatorSystem : public EngineSystem {
public:
    // Adds the system to the engine once; later calls return the same one.
    static AnimatorSystem& Install(Engine& engine);

    void Animate(float deltaTime) override;

    static void Register(Animator& a);
    static void Unregister(Animator& a);
    static int RegisteredCount();
};

}  // namespace nova
