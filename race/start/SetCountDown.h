#pragma once
// The countdown under the object tagged "CountDown": its animator, started by
// the fly-over, calls ChangeObject at each step. Three, Two, One, GO show in
// turn; the level music starts with One; GO restores gravity and starts the
// race (the director's counterDownDone). Until then the world has no gravity,
// so the ships hover where they were placed, and the pause button is hidden.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace nova {

class Animator;
class GameObject;
class Image;

class SetCountDown : public Component {
public:
    Ref<GameObject> One, Two, Three, GO;
    Ref<GameObject> fader;
    int loopValue = 0;
    int maxLoopValue = 4;
    std::vector<Ref<GameObject>> countNumbers;
    Ref<Animator> anim;
    Vec3 initialGravity{0.0f, -9.81f, 0.0f};
    Ref<Image> pauseImage;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void Start() override;

    void ChangeObject();

private:
    static void Show(const Ref<GameObject>& o, bool shown);
};

}  // namespace nova
