#pragma once
// The health of the player's ship. Every hit comes through TakeDamage: the
// screen flashes red ("HUDCanvas/HUDPanel/DamageImage") and the health bar
// ("HUDCanvas/HUDPanel/HealthBar/Health") drops. At zero the ship dies: the
// director counts the death, the item slots empty, the missile warning goes
// off, the hull turns to the death material and explodes, the wreck drifts a
// moment, lies frozen and hidden from the physics for 1.5 s and then comes
// back on the road at its last checkpoint with full health, blinking and
// invulnerable for four seconds. A race that finishes meanwhile leaves it a
// wreck. Kills heal it (the bar refills over 1.2 s, a sparkle riding on the
// bar's end as it grows) and make the hull glow.
//
// The damage taken is kept by cause for the race report (Totals()).
#include "engine/core/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/MaterialDesc.h"
#include "flight/collision/PlayerDamageReceiver.h"
#include "flight/health/WreckTimings.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nova {

class AudioSource;
class CheckPointScript;
class HudBurst;
class Image;
class Material;
class MeshEffectScript;
class MeshRenderer;
class Rigidbody;
class SpaceShipController;
class Template;

class PlayerHealth : public Component, public PlayerDamageReceiver {
public:
    PlayerHealth();
    ~PlayerHealth() override;

    float startingHealth = 0;  // the director's durability of the ship, unless set
    float currentHealth = 0;
    float flashSpeed = 5;
    Color flashColour{1, 0, 0, 0.1f};
    std::string explosionPrefab = "EnemyShips/Explosion";
    std::string healthBarParticlePref = "Effects/HealthBarSparkle";  // a HudBurst
    float destroyTime = 1;
    MaterialDesc shieldMaterial;
    MaterialDesc deathBlinkMaterial;  // needs a "_MainAlpha" property
    // "Original", "Shield", "DeathBlink"; the shield reads it too.
    std::unordered_map<std::string, std::shared_ptr<Material>> materialDict;

    WreckTimings wreckTimings;  // the death and respawn
    float refillSeconds = 1.2f;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    using PlayerDamageReceiver::TakeDamage;
    void TakeDamage(float amount, float flashPower, std::string_view cause) override;
    void GiveExtraHealth(float healthMultiplier);
    void KillingMeshEffect();

    bool IsDead() const { return dead_; }
    bool IsDeathBlinkOn() const { return isDeathBlinkOn_; }
    // While the shield is up nothing hurts (the director's isShieldTaken).
    bool ShieldTaken() const;
    float BarFill() const;
    const Color& FlashColour() const;  // the damage image's colour now
    int Deaths() const { return deaths_; }
    const std::map<std::string, float, std::less<>>& DamageByCause() const { return damageByCause_; }
    MeshRenderer* Hull() const { return hull_; }
    // The sparkle on the health bar (null without a bar or its template).
    HudBurst* BarSparkle() const;

    // The health of the player's ship in the scene, null when there is none.
    static PlayerHealth* Of(GameObject& ship);

private:
    void Death();
    Routine ResetShip();
    Routine ShipBlinkEffect();
    Routine CreateExtraHealthParticle();
    void SetBar(float fill);
    void SpawnBarSparkle();
    void SetHullMaterial(const std::shared_ptr<Material>& m);
    bool RaceFinished() const;

    SpaceShipController* flight_ = nullptr;
    Rigidbody* rb_ = nullptr;
    CheckPointScript* checkPointScript_ = nullptr;
    MeshRenderer* hull_ = nullptr;
    Ref<GameObject> colliderObject_;
    Image* damageImage_ = nullptr;
    Image* healthBar_ = nullptr;
    Ref<HudBurst> healthBarParticle_;
    Color imageColour_{1, 0, 0, 0};
    AudioSource* healSource_ = nullptr;
    AudioSource* blinkSource_ = nullptr;
    std::shared_ptr<const Template> explosion_;
    std::vector<std::shared_ptr<Material>> originals_;
    std::shared_ptr<Material> blinkMat_;
    Ref<MeshEffectScript> deathEffect_;
    bool damaged_ = false;
    bool dead_ = false;
    bool isDeathBlinkOn_ = false;
    float barFill_ = 1;
    int deaths_ = 0;
    int mainAlphaId_ = -1;
    std::map<std::string, float, std::less<>> damageByCause_;
};

}  // namespace nova
