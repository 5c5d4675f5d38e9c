/*
 * Shows one level's progress on its list button and reports what is shown. ShowProgress switches
 * the star and badge objects, and the two Shown methods read their active state back, so no
 * progress is stored here.
 */
#include "menus/career/LevelButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Button.h"

namespace nova {

void LevelButton::Reflect(Reflector& r) {
    r("stars", stars);
    r("button", button);
    r("trackImage", trackImage);
    r("trackName", trackName);
    r("raceItem", raceItem);
    r("raceType", raceType);
    r("levelNumber", levelNumber);
    r("SuccessState", SuccessState);
    r("selectedFrame", selectedFrame);
}

void LevelButton::ShowProgress(bool open, int completed) {
    if (Button* b = button.Get()) b->SetInteractable(open);
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (GameObject* s = stars[i].Get()) s->SetActive(static_cast<int>(i) < completed);
    // A closed level gives 0 whatever was completed; an open one with 0, 2 or 3 completed gives 1,
    // 2 or 3.
    const int state = !open ? 0 : completed == 0 ? 1 : completed >= 3 ? 3 : 2;
    for (std::size_t i = 0; i < SuccessState.size(); ++i)
        if (GameObject* s = SuccessState[i].Get()) s->SetActive(static_cast<int>(i) == state);
}

int LevelButton::ShownStars() const {
    int n = 0;
    for (const auto& s : stars)
        if (s && s->ActiveSelf()) ++n;
    return n;
}

int LevelButton::ShownSuccessState() const {
    for (std::size_t i = 0; i < SuccessState.size(); ++i)
        if (SuccessState[i] && SuccessState[i]->ActiveSelf()) return static_cast<int>(i);
    // No badge is active, as before the first ShowProgress if the template has them all off.
    return -1;
}

void LevelButton::SetSelected(bool selected) {
    if (GameObject* f = selectedFrame.Get()) f->SetActive(selected);
}

}  // namespace nova
