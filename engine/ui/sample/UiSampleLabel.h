#pragma once
// Marks a sample text with the key of its words, so a language change can
// rewrite it.
#include "engine/core/Component.h"

namespace nova {

class UiSampleLabel : public Component {
public:
    int key = 0;
    void Reflect(Reflector& r) override;
};

}  // namespace nova
