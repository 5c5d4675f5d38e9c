/*
 * Turns an alert into a loaded weapon within a single update: it picks an item type, records it on
 * the ship and points currentState at the state that uses it, or returns to patrol if the type
 * matches no weapon.
 */
#include "enemy/states/AlertState.h"

#include "enemy/control/EnemyAIControl.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "race/director/HelperScript.h"
#include "state/GameController.h"

namespace nova {

void AlertState::UpdateState() {
    if (!EnemyIsDead()) Alert();
}

void AlertState::Alert() {
    enemy.itemIsLoaded = true;
    // The choice must come before LoadedItem is overwritten, since the draw reads the previous
    // item from it.
    const int type = ChooseItemType();
    enemy.LoadedItem = type;
    switch (type) {
        case 1: ToGuidedMissileState(); break;
        case 2: ToShieldState(); break;
        case 4: ToBombState(); break;
        case 0:
        case 3:
        case 5: ToFireState(); break;
        default:
            // No weapon to load (a level without items): back on the path
            // rather than standing in the alert without steering.
            ResetValues();
            break;
    }
}

int AlertState::ChooseItemType() const {
    HelperScript* director = HelperScript::Instance();
    // NoItem reaches the default branch of Alert, which also undoes itemIsLoaded.
    if (!director) return static_cast<int>(LevelItemType::NoItem);
    if (director->levelItemType != LevelItemType::Random) return static_cast<int>(director->levelItemType);
    int type = director->GenerateRandomNum(enemy.LoadedItem);
    if (type == 0) {
        // Bullets only at high graphics quality with the visual effects open.
        GameController* gc = GameController::Instance();
        const bool plain = gc && (gc->gameSettings.graphicsQuality == GraphicsQuality::Normal ||
                                  gc->gameSettings.visualEffects == VisualEffects::Close);
        // The redraw passes 0 instead of the last item, so it is bullets that the draw is told to
        // avoid. Without a GameController the first draw stands.
        if (plain) type = director->GenerateRandomNum(0);
    }
    return type;
}

void AlertState::ToBombState() { enemy.currentState = &enemy.bombState; }
void AlertState::ToGuidedMissileState() { enemy.currentState = &enemy.guidedMissileState; }
void AlertState::ToShieldState() { enemy.currentState = &enemy.shieldState; }

void AlertState::ToFireState() {
    // The fire state finds its target through this trigger's contacts, so it is switched on here
    // and off again when that state ends.
    if (enemy.col) enemy.col->SetEnabled(true);
    enemy.currentState = &enemy.fireState;
}

}  // namespace nova
