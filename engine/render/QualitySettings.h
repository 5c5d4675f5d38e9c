#pragma once
// Quality levels: named presets the options menu switches between. Level 1
// ("Normal") is what a modest phone can carry; level 2 ("High") is the full look.
#include "engine/render/PixelLighting.h"

#include <string>
#include <vector>

namespace nova {

struct QualityLevel {
    std::string name;
    int pixelLightCount = 4;      // spot and point lights per camera (at most 4)
    float lodBias = 1.0f;         // > 1 keeps detailed levels farther away
    int maximumLodLevel = 0;      // levels of detail below this are never used
    bool halfFloatTargets = true; // HDR post targets when the device has them
    int bloomLevels = 5;
    float particleBudget = 1.0f;  // scales emission rates
    // Cameras that draw to the screen render at this share of its width and
    // height, and one pass scales the image up (folded into bloom's composite).
    float renderScale = 1.0f;
    bool bloom = true;            // cameras' bloom effects run at all
    int bloomDownsample = 1;      // bloom's bright pass at 1/2 (1) or 1/4 (2) of the camera's size
    PixelLighting pixelLighting = PixelLighting::All;  // where lit shaders light per pixel
    bool trilinearFiltering = true;  // off: mipmaps are read from the nearest level only
};

class QualitySettings {
public:
    // The default presets are "Low", "Normal" and "High"; the last is current.
    static int Count();
    static const QualityLevel& Level(int index);
    static const QualityLevel& Current();
    static int CurrentIndex();
    // Out-of-range indices are clamped (logged).
    static void SetQualityLevel(int index);
    static std::vector<std::string> Names();
    static void SetLevels(std::vector<QualityLevel> levels, int current);

    // Level-of-detail selection shared by every LOD group: the first level whose
    // screen-height threshold is below the object's relative screen height,
    // never finer than maximumLodLevel. Returns -1 when culled (smaller than the last).
    static int SelectLod(const float* screenHeights, int count, float relativeHeight);
};

}  // namespace nova
