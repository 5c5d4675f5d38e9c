#pragma once
// The celebration of a chosen initial item, shared by the career's item panel
// and the race end's: once the panel has come in ("CareerPanelOn" at its
// end), the take-item sound and a copy of the template under the button's
// "ItemIconPanel", its particle systems looping for half a second, then
// stopped, the copy removed 3 s later.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>

namespace nova {

class Animator;
class AudioSource;
class InitialItemButtons;

Routine PlayItemCelebration(Ref<Animator> panel, Ref<AudioSource> takeItem, Ref<InitialItemButtons> button,
                            std::string templateName);

}  // namespace nova
