/*
 * Turns a picked-up item into a weapon state within one update: a type is chosen, stored in
 * LoadedItem, and currentState is pointed at the matching state. For a living ship the alert ends
 * in that same step, either in a weapon state or back on patrol; a dead ship chooses nothing.
 */
#include "enemy/states/AlertState.h"

#include "enemy/control/EnemyAIControl.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "race/director/HelperScript.h"
#include "state/GameController.h"
#include "state/config/Weapon.h"

namespace nova {

void AlertState::UpdateState() {
    if (!EnemyIsDead()) Alert();
}

void AlertState::Alert() {
    enemy.itemIsLoaded = true;
    // The choice has to come before LoadedItem is overwritten, because a random draw reads the old
    // value there as the item to differ from.
    const int type = ChooseItemType();
    enemy.LoadedItem = type;
    const std::optional<Weapon> weapon = WeaponAt(type);
    if (!weapon) {
        // No weapon to load (a level without items): back on the path rather
        // than standing in the alert without steering.
        ResetValues();
        return;
    }
    switch (*weapon) {
        case Weapon::GuidedMissile: ToGuidedMissileState(); break;
        case Weapon::Shield: ToShieldState(); break;
        case Weapon::Bomb: ToBombState(); break;
        case Weapon::Bullet:
        case Weapon::PlasmaBeam:
        case Weapon::LightningGun: ToFireState(); break;
    }
}

int AlertState::ChooseItemType() const {
    HelperScript* director = HelperScript::Instance();
    if (!director) return static_cast<int>(LevelItemType::NoItem);
    if (director->levelItemType != LevelItemType::Random) return static_cast<int>(director->levelItemType);
    int type = director->GenerateRandomNum(enemy.LoadedItem);
    if (type == WeaponIndex(Weapon::Bullet)) {
        // Bullets only at high graphics quality with the visual effects open.
        GameController* gc = GameController::Instance();
        const bool plain = gc && (gc->gameSettings.graphicsQuality == GraphicsQuality::Normal ||
                                  gc->gameSettings.visualEffects == VisualEffects::Close);
        // This second draw is handed the bullet's index instead of the last item's, so bullets are
        // what it keeps out and the previous item may come up again.
        if (plain) type = director->GenerateRandomNum(WeaponIndex(Weapon::Bullet));
    }
    return type;
}

void AlertState::ToBombState() { enemy.currentState = &enemy.bombState; }
void AlertState::ToGuidedMissileState() { enemy.currentState = &enemy.guidedMissileState; }
void AlertState::ToShieldState() { enemy.currentState = &enemy.shieldState; }

void AlertState::ToFireState() {
    // Of the four weapon transitions only this one switches the sphere collider on; the others
    // leave it as it was.
    if (enemy.col) enemy.col->SetEnabled(true);
    enemy.currentState = &enemy.fireState;
}

}  // namespace nova
