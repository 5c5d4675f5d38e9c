#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioEngineSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/core/UiSystem.h"

namespace nova::test {

// Rendering without GL, the UI, animators and sound without output.
void InstallPresentation(Engine& engine) {
    RenderSystem::Install(engine, false);
    UiSystem::Install(engine);
    AnimatorSystem::Install(engine);
    engine.AddSystem<AudioEngineSystem>(AudioSystem::Output::None);
}

}  // namespace nova::test
