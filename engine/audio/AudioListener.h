#pragma once
// The ears of the scene; put it on the camera object. The most recently enabled
// listener is the one heard. The global audio pause lives here too.
#include "engine/core/Component.h"

namespace nova {

class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Pauses every source that does not ignore the listener pause.
    static void SetPause(bool paused);
    static bool Paused();
};

}  // namespace nova
