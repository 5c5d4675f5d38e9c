#pragma once
// Plays one hull effect on its object's ship over and over, for looking at
// the effects outside a race (content/scenes/EffectsShowcase.json). An effect
// that does not end by itself is ended after `holdSeconds`.
#include "engine/core/Component.h"

#include <string>

namespace nova {

class MeshEffectShowcase : public Component {
public:
    std::string effect;       // effect template
    float every = 3;          // seconds between starts
    float duration = 1.5f;    // the effect's own duration
    bool autoDestroy = true;
    float holdSeconds = 2;    // for effects that do not end by themselves
    bool garage = false;      // started as in the garage

    void Reflect(Reflector& r) override;
    void Start() override;
    Routine PlayAgainAndAgain();
};

}  // namespace nova
