#pragma once
// Lifts the draw order of some materials for the race-start camera pan (so
// see-through parts such as the energy walls are drawn after the ordinary
// geometry while the camera sweeps past them), then puts it back. The
// materials are the renderers' shared ones, so every other object using them
// changes too; for that reason the order is also put back when the script
// goes away early (the scene left during the pan).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace nova {

class Material;
class MeshRenderer;

class RenderQueueChangerScript : public Component {
public:
    static constexpr float kPanSeconds = 6.5f;

    int defaultRenderQueue = 2800;  // 0: the first material's own queue
    int newRenderQueue = 2950;
    bool changeAfterPanAnim = true;
    std::vector<Ref<MeshRenderer>> meshRenderers;

    void Reflect(Reflector& r) override;
    void Start() override;
    void OnDestroy() override;

    Routine SetRenderQueue(float waitTime);
    bool Lifted() const { return !lifted_.empty(); }

private:
    void Restore();
    // The materials whose order is lifted, held so they can be put back even
    // when their renderers are gone first.
    std::vector<std::shared_ptr<Material>> lifted_;
};

}  // namespace nova
