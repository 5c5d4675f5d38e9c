#pragma once
// A clip: curves bound to objects below the animator (by path) and events that
// call a method by name at a time in the clip.
#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationCurve.h"

#include <string>
#include <vector>

namespace nova {

struct CurveBinding {
    std::string path;       // "" = the animator's own object; "Panel/Title" below it
    std::string component;  // type name for colour, enabled...; "" = the first that fits
    AnimatedProperty property = AnimatedProperty::PositionX;
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0;
    std::string function;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<CurveBinding> curves;
    std::vector<AnimationEvent> events;  // sorted by time

    // Clip time for a time in the state (seconds): wrapped when looping,
    // clamped to the length otherwise.
    float ClipTime(float stateTime) const;
};

}  // namespace nova
