#pragma once
// A surface the UI below it is drawn on. Root canvases (those without an
// enabled canvas above them) are drawn in order: world space, then screen
// space with a camera, then overlays, each group by sorting order. Disabling a
// canvas stops its drawing and hit-testing only: the objects below stay active
// and their components keep running. A disabled nested canvas hides its part.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflector.h"
#include "engine/ui/core/UiRect.h"
#include "engine/ui/core/UiVertex.h"

#include <vector>

namespace nova {

class GameObject;
class Graphic;
class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

template <>
struct EnumNames<CanvasRenderMode> {
    static std::span<const char* const> Get() {
        static constexpr const char* n[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};
        return n;
    }
};

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Ref<GameObject> worldCamera;  // screen-space-camera and world-space canvases
    float planeDistance = 100;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    float ScaleFactor() const { return scaleFactor_; }
    // Everything below is laid out and drawn again at the next pass.
    void MarkAllDirty() { forceRebuild_ = true; }

    const UiDrawList& DrawList() const { return drawList_; }
    int RebuildCount() const { return rebuilds_; }

private:
    friend class UiSystem;
    friend class CanvasUpdater;
    struct HitEntry {
        Ref<Graphic> graphic;
        const RectTransform* rect = nullptr;
        Mat4 world{1.0f};
        UiRect localRect;
        bool clipped = false;
        Vec2 clipMin{0, 0}, clipMax{0, 0};  // in the canvas root's world space
    };

    float scaleFactor_ = 1;
    bool forceRebuild_ = true;
    int rebuilds_ = 0;
    long long order_ = 0;  // registration order, breaks sorting ties
    UiDrawList drawList_;
    std::vector<HitEntry> hits_;  // in drawing order
};

}  // namespace nova
