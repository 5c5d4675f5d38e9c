/*
 * Holds one process-wide list of quality levels and the choice among them, and picks a detail
 * level from the current one. The state appears on first use, set to the last of three presets.
 * SetLevels ends in SetQualityLevel, which updates index and cached pointer together.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace nova {

namespace {
struct State {
    // name, lights, LOD bias, finest LOD, half floats, bloom levels, particles,
    // render scale, bloom, bloom's bright pass size, per-pixel lighting, trilinear filtering
    std::vector<QualityLevel> levels{
        {"Low", 0, 0.7f, 1, false, 2, 0.5f, 0.6f, false, 2, PixelLighting::None, false},
        {"Normal", 1, 1.0f, 0, false, 3, 0.6f, 1.0f, false, 2, PixelLighting::None, false},
        {"High", 4, 1.5f, 0, true, 3, 1.0f, 1.0f, true, 2, PixelLighting::ExceptScenery, true},
    };
    // levels must stay declared above currentLevel, which takes an address inside it during
    // initialisation.
    int current = 2;
    // levels[current], kept beside the index: particle emitters ask for it
    // every step.
    const QualityLevel* currentLevel = &levels[2];
};
State& S() {
    static State s;
    return s;
}
}  // namespace

int QualitySettings::Count() { return static_cast<int>(S().levels.size()); }
// The reference holds only until SetLevels replaces the list.
const QualityLevel& QualitySettings::Level(int i) {
    return S().levels[static_cast<std::size_t>(std::clamp(i, 0, Count() - 1))];
}
const QualityLevel& QualitySettings::Current() { return *S().currentLevel; }
int QualitySettings::CurrentIndex() { return S().current; }

// An index outside the list is clamped with a warning: 7 becomes 2 when there are three levels.
void QualitySettings::SetQualityLevel(int index) {
    int c = std::clamp(index, 0, Count() - 1);
    if (c != index) Log::warning("Quality level {} does not exist, using {}", index, c);
    S().current = c;
    S().currentLevel = &S().levels[static_cast<std::size_t>(c)];
}

std::vector<std::string> QualitySettings::Names() {
    std::vector<std::string> n;
    for (const QualityLevel& l : S().levels) n.push_back(l.name);
    return n;
}

void QualitySettings::SetLevels(std::vector<QualityLevel> levels, int current) {
    if (levels.empty()) {
        Log::warning("Quality levels: an empty list is ignored");
        return;
    }
    // This frees the array currentLevel points into, so the pointer must be set again before
    // anyone reads it.
    S().levels = std::move(levels);
    SetQualityLevel(current);
}

// Expects screenHeights in falling order and takes the first one reached. With 0.5, 0.2, 0.05, a
// height of 0.3 and bias 1.5 give 0.45, so level 1. Returns -1 when even the last is not reached.
int QualitySettings::SelectLod(const float* screenHeights, int count, float relativeHeight) {
    if (count <= 0) return -1;
    const QualityLevel& q = Current();
    float h = relativeHeight * q.lodBias;
    int chosen = -1;
    for (int i = 0; i < count; ++i)
        if (h >= screenHeights[i]) {
            chosen = i;
            break;
        }
    if (chosen < 0) return -1;
    // maximumLodLevel bars finer levels, but count - 1 wins: an object with a single level still
    // gets 0 when the limit is 1.
    return std::min(std::max(chosen, q.maximumLodLevel), count - 1);
}

}  // namespace nova
