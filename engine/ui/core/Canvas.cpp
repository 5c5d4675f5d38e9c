/*
 * Ties a canvas's registration with UiSystem to its enabled state and answers which canvas above
 * it is the root. Both searches climb the parents and skip disabled canvases.
 */
#include "engine/ui/core/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/core/UiSystem.h"


namespace nova {

void Canvas::Reflect(Reflector& r) {
    r("renderMode", renderMode);
    r("sortingOrder", sortingOrder);
    r("worldCamera", worldCamera);
    r("planeDistance", planeDistance);
}

void Canvas::Awake() {
    // CanvasUpdater starts from this rect transform and does nothing for a canvas without one.
    if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    // Whatever was drawn before the canvas was disabled may be outdated, so nothing is reused.
    forceRebuild_ = true;
    UiSystem::RegisterCanvas(*this);
}

void Canvas::OnDisable() { UiSystem::UnregisterCanvas(*this); }
void Canvas::OnDestroy() { UiSystem::UnregisterCanvas(*this); }

bool Canvas::IsRootCanvas() const {
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        Canvas* c = t->GetGameObject().GetComponent<Canvas>();
        if (c && c->Enabled()) return false;
    }
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (Canvas* c = t->GetGameObject().GetComponent<Canvas>(); c && c->Enabled()) root = c;
    // The climb goes on to the top, so the outermost enabled canvas wins.
    return root;
}

}  // namespace nova
