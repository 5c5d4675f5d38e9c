#pragma once
// Blurs a camera's whole image. iterations is the number of blur passes
// (0 leaves the image as it is); each pass spreads wider by blurSpread.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/render/PostSettings.h"

namespace nova {

class BlurEffect : public Component {
public:
    int iterations = 3;
    float blurSpread = 0.6f;
    int downsample = 1;

    void Reflect(Reflector& r) override {
        r("iterations", iterations);
        r("blurSpread", blurSpread);
        r("downsample", downsample);
    }
    void Apply(BlurSettings& s) const;
};

}  // namespace nova
