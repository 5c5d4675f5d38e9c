#pragma once
// Quality levels: named presets the options menu switches between.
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
};

class QualitySettings {
public:
    // The default presets are "Low", "Medium" and "High"; the last is current.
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
