#pragma once
// Glow around bright parts of the image, as an effect on a camera's object.
// Pixels brighter than the threshold (the largest of r, g, b) are blurred
// over a pyramid of half-size targets and added back with the intensity.
// highPrecision keeps the camera's image in half floats where the device can,
// so emissive colours above 1 glow more than plain white.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/render/PostSettings.h"

namespace nova {

class Bloom : public Component {
public:
    float bloomThreshold = 0.5f;
    float bloomIntensity = 1.0f;
    float softKnee = 0.5f;
    bool highPrecision = true;
    int levels = 5;

    void Reflect(Reflector& r) override {
        r("bloomThreshold", bloomThreshold);
        r("bloomIntensity", bloomIntensity);
        r("softKnee", softKnee);
        r("highPrecision", highPrecision);
        r("levels", levels);
    }
    void Apply(BloomSettings& s) const;
};

}  // namespace nova
