#pragma once
// Levels of detail: each level lists renderers and the smallest screen height
// (share of the screen, 0..1) at which it is used; level 0 is the most
// detailed. The render system shows one level per group each frame, seen from
// the main camera, with QualitySettings' lodBias and maximumLodLevel applied.
// Below the last level's height nothing is shown.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflector.h"

#include <vector>

namespace nova {

class Renderer;

struct LODLevel {
    float screenRelativeHeight = 0.0f;
    std::vector<Ref<Renderer>> renderers;
    void Reflect(Reflector& r) {
        r("screenRelativeHeight", screenRelativeHeight);
        r("renderers", renderers);
    }
};

class LODGroup : public Component {
public:
    std::vector<LODLevel> levels;
    float size = 1.0f;  // object height in world units at scale 1

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override {
        r("levels", levels);
        r("size", size);
    }
    // Shows the level for this relative screen height; returns its index or -1.
    int Apply(float relativeHeight);
    int CurrentLevel() const { return current_; }

private:
    int current_ = 0;
};

}  // namespace nova
