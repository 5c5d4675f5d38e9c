#pragma once
// The health of one computer ship, on the ship's root beside its control.
// Every weapon and contact damages the ship through TakeDamage. At zero the
// ship dies: it burns, explodes, drifts a moment, lies as a frozen wreck for
// a second and a half and then comes back at its last checkpoint with full
// health, blinking and invulnerable for four seconds. A ship that has
// finished its race (MarkFinished, from the race mode) takes no damage and,
// if it was dying, stays a wreck.
#include "enemy/control/EnemyHealthState.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/MaterialDesc.h"
#include "flight/health/WreckTimings.h"
#include "flight/minimap/MinimapIconReceiver.h"
#include "race/modes/RaceModeShip.h"
#include "weapons/ShipDamageReceiver.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nova {

class Canvas;
class CheckPointScript;
class EnemyAIControl;
class Image;
class Material;
class MeshEffectScript;
class MeshRenderer;
class Rigidbody;
class Sprite;
class SpriteImage;
class SpriteRenderer;
class Template;

class EnemyAIHealth : public Component,
                      public EnemyHealthState,
                      public RaceModeShip,
                      public ShipDamageReceiver,
                      public MinimapIconReceiver {
public:
    EnemyAIHealth();
    ~EnemyAIHealth() override;

    float startingHealth = 0;  // from the director at the ship's creation, unless set
    float currentHealth = 0;
    Image* healthBar = nullptr;  // "Canvas/HealthBar/Health"
    bool isDead = false;
    bool isShieldTaken = false;
    bool isEnemyFinishedGame = false;
    Canvas* canvas = nullptr;  // the health bar's canvas (first among the children)
    std::string explosionPrefab;  // template of the death explosion
    float destroyTime = 1;        // the explosion's particle duration
    MaterialDesc shieldMaterial;
    MaterialDesc deathBlinkMaterial;  // needs a "_MainAlpha" property
    std::shared_ptr<Material> shieldMat, deathBlinkMat;
    std::unordered_map<std::string, std::shared_ptr<Material>> materialDict;  // "Original", "Shield", "DeathBlink"
    std::vector<MeshRenderer*> meshRenderers;
    // The ship's minimap marker; the minimap assigns it. Without one the
    // marker switches are skipped.
    Ref<SpriteRenderer> enemyMiniMapIcon;
    std::string normalSpriteName = "EnemyMinimapMarker";
    std::string deathSpriteName = "EnemyDeathMinimapMarker";

    WreckTimings wreckTimings;  // the death and respawn

    void Reflect(Reflector& r) override;
    void Awake() override;
    void Start() override;

    // The one way in for damage. `whoKill` names the killer for the player's
    // kill statistics when this damage kills the ship ("PlayerBullet", ...).
    void TakeDamage(float amount, std::string_view whoKill) override;
    void Death();
    Routine ResetShip();
    Routine ShipBlinkEffect();

    bool IsDeathBlinkOn() const { return isDeathBlinkOn_; }
    MeshRenderer* VisibleMeshRenderer() const { return visibleMeshRenderer_; }
    // Puts the ship's own materials back on every renderer.
    void RestoreOriginalMaterials();

    // EnemyHealthState
    bool IsDead() const override { return isDead; }
    bool HasFinished() const override { return isEnemyFinishedGame && finishedFlying_; }
    void SetShieldTaken(bool taken) override { isShieldTaken = taken; }
    // MinimapIconReceiver
    void SetMinimapIcon(SpriteRenderer* icon, const std::string& normalSprite, const std::string& deathSprite) override;

    // RaceModeShip
    float FlightSpeed() const override;
    float TargetSpeed() const override;
    void MarkFinished() override;

private:
    void FindRenderers();
    void UpdateBar();
    void ShowMinimapSprite(const std::string& name);
    void SetAll(const std::shared_ptr<Material>& m);
    void ApplyBlinkMaterials();
    MeshRenderer* PickVisibleRenderer() const;
    bool RaceOver() const;
    bool finishedFlying_ = false;  // marked finished while alive (a wreck stays where it lies)

    EnemyAIControl* enemy_ = nullptr;
    Ref<GameObject> colliderObject_;
    Rigidbody* rb_ = nullptr;
    CheckPointScript* checkPointScript_ = nullptr;
    std::shared_ptr<const Template> explosion_;
    bool isDeathBlinkOn_ = false;
    MeshRenderer* visibleMeshRenderer_ = nullptr;
    Ref<MeshEffectScript> deathEffect_;  // the wreck's smoulder, until the ship comes back
    std::vector<std::vector<std::shared_ptr<Material>>> originals_;  // per renderer, every slot
    std::vector<std::shared_ptr<Material>> blinkMats_;                // per renderer, its own alpha
    std::unordered_map<std::string, std::shared_ptr<SpriteImage>> minimapSprites_;
    int mainAlphaId_ = -1;
};

}  // namespace nova
