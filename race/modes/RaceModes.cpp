#include "race/modes/RaceModes.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "menus/ads/LoadAdsInLevel.h"
#include "menus/career/InitialItemButtons.h"
#include "race/hud/HudBurst.h"
#include "race/modes/ClassicEndingGame.h"
#include "race/modes/KnockoutBlink.h"
#include "race/modes/KnockoutEndingGame.h"
#include "race/modes/RaceModeRegistry.h"
#include "race/reward/RewardPanel.h"

namespace nova {

void RegisterRaceModes() {
    auto& r = ComponentRegistry::Global();
    r.Add<ClassicEndingGame>("ClassicEndingGame");
    r.Add<KnockoutEndingGame>("KnockoutEndingGame");
    r.Add<KnockoutBlink>("KnockoutBlink");
    r.Add<HudBurst>("HudBurst");
    r.Add<RewardPanel>("RewardPanel");
    // The HUD's initial item offer is the menus' component; the types are
    // known wherever the HUD is built (their button methods come with the
    // menus' registration, which must run only once: methods add up).
    r.Add<LoadAdsInLevel>("LoadAdsInLevel");
    r.Add<InitialItemButtons>("InitialItemButtons");
    RaceModeRegistry::Register("Classic", [](GameObject& endingGame) -> Component* {
        if (auto* existing = endingGame.GetComponent<ClassicEndingGame>()) return existing;
        return endingGame.AddComponent<ClassicEndingGame>();
    });
    RaceModeRegistry::Register("Knockout", [](GameObject& endingGame) -> Component* {
        if (auto* existing = endingGame.GetComponent<KnockoutEndingGame>()) return existing;
        return endingGame.AddComponent<KnockoutEndingGame>();
    });
}

}  // namespace nova
