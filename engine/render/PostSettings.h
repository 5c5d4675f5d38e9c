#pragma once
// Per-camera image effects, switchable at run time.
namespace nova {

struct BloomSettings {
    bool enabled = false;
    float threshold = 0.5f;   // brightness (max of r, g, b) where glow starts
    float intensity = 1.0f;   // strength of the added glow
    float softKnee = 0.5f;    // 0 = hard cut at the threshold, 1 = soft
    bool highPrecision = true;  // half-float targets where the device has them
    int levels = 5;           // blur pyramid depth; more = wider glow
    int downsample = 1;       // the bright pass at 1/2 (1) or 1/4 (2) of the image's size
};

struct BlurSettings {
    bool enabled = false;
    int iterations = 0;       // 0 leaves the image untouched
    float spread = 0.6f;      // grows the kernel per iteration
    int downsample = 1;       // each step halves the working size
};

struct PostSettings {
    BloomSettings bloom;
    BlurSettings blur;
    bool Active() const { return bloom.enabled || (blur.enabled && blur.iterations > 0); }
};

}  // namespace nova
