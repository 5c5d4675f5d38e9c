/*
 * Gives the listed renderers' shared materials a higher render queue for a fixed time, then sets
 * them back. `lifted_` records what is currently changed, so the routine's end and OnDestroy can
 * both call Restore and the later call finds nothing to do.
 */
#include "scenery/graphics/RenderQueueChangerScript.h"

#include "engine/core/Reflector.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace nova {

void RenderQueueChangerScript::Reflect(Reflector& r) {
    r("defaultRenderQueue", defaultRenderQueue);
    r("newRenderQueue", newRenderQueue);
    r("changeAfterPanAnim", changeAfterPanAnim);
    r("meshRenderers", meshRenderers);
}

void RenderQueueChangerScript::Start() {
    // Read before the routine starts, while the material still has its own queue.
    if (defaultRenderQueue == 0 && !meshRenderers.empty())
        if (MeshRenderer* first = meshRenderers.front().Get())
            if (const auto m = first->SharedMaterial()) defaultRenderQueue = m->RenderQueue();
    if (changeAfterPanAnim) StartRoutine(SetRenderQueue(kPanSeconds), "SetRenderQueue");
}

// Ends after `waitTime` game seconds (or with the object).
Routine RenderQueueChangerScript::SetRenderQueue(float waitTime) {
    // Puts back anything still lifted, so `lifted_` holds only this run's materials.
    Restore();
    for (const Ref<MeshRenderer>& ref : meshRenderers)
        if (MeshRenderer* r = ref.Get())
            if (std::shared_ptr<Material> m = r->SharedMaterial()) {
                m->SetRenderQueue(newRenderQueue);
                lifted_.push_back(std::move(m));
            }
    co_await WaitSeconds(waitTime);
    Restore();
}

void RenderQueueChangerScript::OnDestroy() { Restore(); }

// Sets one value, defaultRenderQueue, on all lifted materials. A material shared by two renderers
// is listed twice, which only repeats the same assignment.
void RenderQueueChangerScript::Restore() {
    for (const std::shared_ptr<Material>& m : lifted_) m->SetRenderQueue(defaultRenderQueue);
    lifted_.clear();
}

}  // namespace nova
