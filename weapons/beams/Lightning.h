#pragma once
// A stand-alone animated lightning bolt on a line renderer (in its own
// frame): it measures its length with a ray along its forward axis (50 m, 23
// on a computer ship), re-draws a jagged line every `OscillateRate` seconds and
// flickers through its frames every `FrameStep` seconds. Beam templates carry
// it as an extra arc.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace nova {

class LineRenderer;

class Lightning : public Component {
public:
    float MaxBeamLength = 50;
    float UVTime = -3;
    float initialBeamOffset = 0;
    float beamLength = 0;
    float Amplitude = 0.1f;
    float OscillateRate = 0.05f;
    int Points = 3;
    bool RandomizeFrames = true;
    int frameNo = 0;
    std::vector<float> BeamFrames{1.0f, 0.55f, 0.85f, 0.35f};  // brightness of each frame
    float FrameStep = 0.04f;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    LineRenderer* line_ = nullptr;
    float lastFrame_ = 0, lastOscillation_ = 0;
    bool phaseDrawn_ = false;  // the scroll phase is drawn when the bolt first shows
    std::uint32_t layer_ = 0;
    std::vector<Vec3> points_;
};

}  // namespace nova
