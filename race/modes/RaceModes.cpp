#include "race/modes/RaceModes.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "race/modes/ClassicEndingGame.h"
#include "race/modes/RaceModeRegistry.h"
#include "race/reward/RewardPanel.h"

namespace nova {

void RegisterRaceModes() {
    auto& r = ComponentRegistry::Global();
    r.Add<ClassicEndingGame>("ClassicEndingGame");
    r.Add<RewardPanel>("RewardPanel");
    RaceModeRegistry::Register("Classic", [](GameObject& endingGame) -> Component* {
        if (auto* existing = endingGame.GetComponent<ClassicEndingGame>()) return existing;
        return endingGame.AddComponent<ClassicEndingGame>();
    });
}

}  // namespace nova
