/*
 * Waits for the item panel to finish coming in, then plays the take-item sound and a short
 * particle burst under the chosen button. The panel, button and copy are held as Ref and looked up
 * when needed, since they may be destroyed during a wait.
 */
#include "menus/career/ItemCelebration.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "menus/career/InitialItemButtons.h"

namespace nova {

Routine PlayItemCelebration(Ref<Animator> panel, Ref<AudioSource> takeItem, Ref<InitialItemButtons> button,
                            std::string templateName) {
    // A missing or destroyed panel ends the wait, so the routine cannot hang on it and the sound
    // is still played.
    co_await WaitUntil([panel] {
        Animator* a = panel.Get();
        if (!a) return true;
        const AnimatorStateInfo s = a->GetCurrentAnimatorStateInfo(0);
        return s.IsName("CareerPanelOn") && s.normalizedTime >= 1;
    });
    if (AudioSource* take = takeItem.Get()) take->Play();
    InitialItemButtons* b = button.Get();
    GameObject* iconPanel = b ? b->ItemIconPanel() : nullptr;
    std::shared_ptr<const Template> t = templateName.empty() ? nullptr : Template::Load(templateName);
    if (!t || !iconPanel) co_return;
    GameObject* copy = Engine::Get().Instantiate(*t, &iconPanel->GetTransform());
    if (!copy) co_return;
    Ref<GameObject> copyRef(copy);
    for (ParticleSystem* p : copy->GetComponentsInChildren<ParticleSystem>(true)) {
        // Overrides the template's own settings, so a one-shot or delayed system also fills the
        // half second before Stop.
        p->Main().looping = true;
        p->Main().playOnAwake = false;
        p->Main().startDelay = 0;
        p->Play();
    }
    co_await WaitSeconds(0.5);
    if (GameObject* c = copyRef.Get()) {
        for (ParticleSystem* p : c->GetComponentsInChildren<ParticleSystem>(true)) p->Stop();
        Engine::Get().Destroy(c, 3.0f);
    }
}

}  // namespace nova
