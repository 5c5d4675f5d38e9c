/*
 * Steps the countdown from animation callbacks and prepares the world around it. Awake freezes
 * gravity and finds the pause widgets, Start hides the pause image, and each ChangeObject call
 * then hides one object and shows the next. loopValue is the state that carries the sequence from
 * call to call. The last call gives the pause button back and schedules the removal of the
 * countdown.
 */
#include "race/start/SetCountDown.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflector.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/widgets/Image.h"
#include "race/director/HelperScript.h"
#include "state/audio/SoundController.h"

namespace nova {

void SetCountDown::Reflect(Reflector& r) {
    r("One", One);
    r("Two", Two);
    r("Three", Three);
    r("GO", GO);
}

void SetCountDown::Show(const Ref<GameObject>& o, bool shown) {
    if (GameObject* g = o.Get()) g->SetActive(shown);
}

void SetCountDown::Awake() {
    anim = GetComponent<Animator>();
    // Kept off so that no step is called before the fly-over has ended; PanningCamera enables it.
    if (Animator* a = anim.Get()) a->SetEnabled(false);
    countNumbers = {Three, Two, One, GO};
    maxLoopValue = 4;
    // A fixed value, not read from the world, so what is restored at GO does not depend on the
    // gravity found here.
    initialGravity = Vec3(0.0f, -9.81f, 0.0f);
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->SetGravity(Vec3(0.0f));
    if (GameObject* button = GameObject::Find("PauseCanvas/PauseButton")) pauseImage = button->GetComponent<Image>();
    fader = GameObject::Find("PauseCanvas/Fader");
}

void SetCountDown::Start() {
    if (Image* image = pauseImage.Get()) image->SetEnabled(false);
}

void SetCountDown::ChangeObject() {
    // Calls after the fourth are ignored. The limit must not exceed the size of countNumbers,
    // which is indexed below.
    if (loopValue >= maxLoopValue) return;
    const int k = loopValue;
    // Hides the object of the current step: call 1 (k = 0) hides Three and shows Two, call 4 (k =
    // 3) hides GO. Three is not shown here, so it has to be visible beforehand.
    Show(countNumbers[static_cast<std::size_t>(k)], false);
    loopValue = k + 1;
    HelperScript* director = HelperScript::Instance();
    switch (k) {
        case 0:
            Show(Two, true);
            break;
        case 1:
            if (SoundController* sound = SoundController::Instance()) sound->TransitionTo("RaceSnapShot", 2.0f);
            if (director && director->levelMusicSource) director->levelMusicSource->Play();
            Show(One, true);
            break;
        case 2:
            if (PhysicsWorld* world = PhysicsWorld::Find()) world->SetGravity(initialGravity);
            if (director) director->raceState.CountedDown();
            Show(GO, true);
            break;
        default: {
            if (Animator* a = anim.Get()) a->SetEnabled(false);
            if (GameObject* f = fader.Get()) {
                if (Graphic* g = f->GetComponent<Graphic>()) g->SetColor(Color(0, 0, 0, 0.67f));
                f->SetActive(false);
            }
            if (Image* image = pauseImage.Get()) image->SetEnabled(true);
            // The parent goes, and this object with it, half a second after GO is hidden.
            if (Transform* parent = GetTransform().Parent()) Engine::Get().Destroy(&parent->GetGameObject(), 0.5f);
            break;
        }
    }
}

}  // namespace nova
