/*
 * Takes a computer ship through damage, death, wreck and return. TakeDamage lowers the health and
 * at zero calls Death, which starts the ResetShip routine; that one revives the ship and starts
 * ShipBlinkEffect, which finally restores the ship's own look. The flags isDead, isDeathBlinkOn_
 * and isShieldTaken decide whether damage counts. Start gathers the renderers, their original
 * materials and the blink clones in three lists that share one index, so they must be rebuilt
 * together.
 */
#include "enemy/health/EnemyAIHealth.h"

#include "enemy/control/EnemyAIControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/widgets/Image.h"
#include "flight/collision/ShipContactRules.h"
#include "flight/health/BlinkPulse.h"
#include "flight/model/SpaceShipController.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/director/HelperScript.h"
#include "race/director/RaceState.h"
#include "scenery/effects/MeshEffectScript.h"

#include <cmath>

namespace nova {

EnemyAIHealth::EnemyAIHealth() = default;
EnemyAIHealth::~EnemyAIHealth() = default;

// The keys "shieldMat" and "deathBlinkMat" fill the material descriptions; the members with those
// names are built from them in Start.
void EnemyAIHealth::Reflect(Reflector& r) {
    r("startingHealth", startingHealth);
    r("explosionPrefab", explosionPrefab);
    r("shieldMat", shieldMaterial);
    r("deathBlinkMat", deathBlinkMaterial);
    r("enemyMiniMapIcon", enemyMiniMapIcon);
    r("normalSpriteName", normalSpriteName);
    r("deathSpriteName", deathSpriteName);
}

// At creation (after the enemy control, which asked the director for the
// ship's values): the full health, so the collision handling can take its
// damage unit from it.
void EnemyAIHealth::Awake() {
    enemy_ = GetComponent<EnemyAIControl>();
    // A health set beforehand wins; zero or less asks the control for the director's value.
    if (startingHealth <= 0 && enemy_) startingHealth = enemy_->ShipData().startingHealth;
    if (startingHealth <= 0) {
        Log::warning("EnemyAIHealth on '{}': no starting health from the race director; using 100",
                     GetGameObject().Name());
        // Health has to be above zero, since UpdateBar divides by it and a ship starting at zero
        // would die from its first hit, however small.
        startingHealth = 100;
    }
    currentHealth = startingHealth;
    mainAlphaId_ = ShaderProperty::Id("_MainAlpha");
}

void EnemyAIHealth::Start() {
    GameObject& self = GetGameObject();
    canvas = self.GetComponentInChildren<Canvas>(true);
    if (Transform* bar = GetTransform().Find("Canvas/HealthBar/Health")) healthBar = bar->GetGameObject().GetComponent<Image>();
    if (!healthBar) Log::warning("EnemyAIHealth on '{}': no health bar at \"Canvas/HealthBar/Health\"", self.Name());

    if (!explosionPrefab.empty()) {
        explosion_ = Template::Load(explosionPrefab);
        // Without a template destroyTime keeps its default and Death skips the explosion.
        if (explosion_) destroyTime = HelperScript::ExplosionDuration(*explosion_);
        else Log::error("EnemyAIHealth on '{}': explosion '{}' not found", self.Name(), explosionPrefab);
    }

    if (Transform* c = GetTransform().Find("Colliders")) colliderObject_ = &c->GetGameObject();
    else Log::warning("EnemyAIHealth on '{}': no \"Colliders\" child", self.Name());
    rb_ = GetComponent<Rigidbody>();
    checkPointScript_ = GetComponent<CheckPointScript>();
    if (!enemy_) enemy_ = GetComponent<EnemyAIControl>();

    FindRenderers();
    shieldMat = shieldMaterial.Build("EnemyShield");
    deathBlinkMat = deathBlinkMaterial.Build("EnemyDeathBlink");
    if (!deathBlinkMat->HasProperty("_MainAlpha"))
        Log::warning("EnemyAIHealth on '{}': the blink material has no \"_MainAlpha\"; the ship will not blink", self.Name());
    materialDict.clear();
    // Just the first slot of the first renderer; the full set for restoring is in originals_.
    materialDict["Original"] = originals_.empty() || originals_[0].empty() ? nullptr : originals_[0][0];
    materialDict["Shield"] = shieldMat;
    materialDict["DeathBlink"] = deathBlinkMat;
    blinkMats_.clear();
    // Each renderer gets its own clone, so the alpha can pulse on the visible level of detail
    // without touching the others.
    for (std::size_t i = 0; i < meshRenderers.size(); ++i) blinkMats_.push_back(deathBlinkMat->Clone());

    // Filled again because startingHealth may have been changed since Awake.
    currentHealth = startingHealth;
    UpdateBar();
}

// The renderers of the ship model's levels of detail: the direct children of
// the LOD group under "RollRotater"; without one, the model's own renderers.
void EnemyAIHealth::FindRenderers() {
    meshRenderers.clear();
    Transform* roll = GetTransform().Find("RollRotater");
    if (!roll) {
        Log::warning("EnemyAIHealth on '{}': no \"RollRotater\"; nothing to burn or blink", GetGameObject().Name());
    } else if (LODGroup* lod = roll->GetGameObject().GetComponentInChildren<LODGroup>(true)) {
        Transform& group = lod->GetTransform();
        for (int i = 0; i < group.ChildCount(); ++i)
            if (auto* mr = group.GetChild(i)->GetGameObject().GetComponent<MeshRenderer>()) meshRenderers.push_back(mr);
    } else if (roll->ChildCount() > 0) {
        meshRenderers = roll->GetChild(0)->GetGameObject().GetComponentsInChildren<MeshRenderer>(true);
    }
    // Records what the renderers wear at this moment. Run while the ship burns or blinks, it would
    // save those materials as the originals.
    originals_.clear();
    for (MeshRenderer* mr : meshRenderers) originals_.push_back(mr->SharedMaterials());
}

void EnemyAIHealth::UpdateBar() {
    if (healthBar && startingHealth > 0) healthBar->SetFillAmount(currentHealth / startingHealth);
}

void EnemyAIHealth::TakeDamage(float amount, std::string_view whoKill) {
    // The isDead test also makes sure that one death is credited once, however many hits land on
    // the wreck.
    if (isShieldTaken || isDeathBlinkOn_ || isDead) return;
    // A NaN would stick in currentHealth, and as NaN <= 0 is false the ship could no longer die.
    if (!std::isfinite(amount)) {
        Log::warning("EnemyAIHealth on '{}': damage {} ignored", GetGameObject().Name(), amount);
        return;
    }
    currentHealth -= amount;
    UpdateBar();
    // A hit of 45 on 30 health leaves -15 and kills; the surplus has no further effect, as
    // ResetShip sets the health anew.
    if (currentHealth <= 0) {
        isDead = true;
        if (HelperScript* director = HelperScript::Instance()) director->SaveLevelStatus(std::string(whoKill));
        Death();
    }
}

void EnemyAIHealth::Death() {
    // Set here too because Death can be called directly. In that case no kill is reported to the
    // director.
    isDead = true;
    HelperScript* director = HelperScript::Instance();
    if (director && director->deathMat) SetAll(director->deathMat);
    if (canvas) canvas->SetEnabled(false);
    if (director && explosion_)
        director->ExplosionEffect(*explosion_, GetTransform().Position(), destroyTime, 4.0f, 1.5f, &GetGameObject());
    // A smoulder still playing is kept, so a repeated call does not stack a second one.
    if (!deathEffect_.Get())
        deathEffect_ = MeshEffectScript::PlayOnShip(GetGameObject(), MeshEffectScript::kDeathEffect, 0, false);
    // A repeated death starts the wreck sequence over; two running copies would revive the ship
    // twice.
    StopRoutines("ResetShip");
    StartRoutine(ResetShip(), "ResetShip");
}

Routine EnemyAIHealth::ResetShip() {
    // The wreck lifts and drifts forward.
    for (float t = 0; t < wreckTimings.drift; t += Time::DeltaTime()) {
        WreckTimings::DriftStep(GetTransform());
        co_await WaitFrame();
    }
    co_await WaitSeconds(wreckTimings.coast);
    // Looked up once, as the same flight model is frozen now and revived after the wait.
    SpaceShipController* flight = enemy_ ? enemy_->g_SpaceShipController : GetComponent<SpaceShipController>();
    ShipContactRules::FreezeWreck(rb_, colliderObject_.Get(), flight);
    ShowMinimapSprite(deathSpriteName);
    co_await WaitSeconds(wreckTimings.wreck);
    // Comes before the finish check, so a ship that stays a wreck gets its normal marker back as
    // well.
    ShowMinimapSprite(normalSpriteName);
    // Tested after the waits, so a finish marked at any time while the ship drifted or lay still
    // counts.
    if (isEnemyFinishedGame) co_return;  // its race is over: it stays a wreck

    if (MeshEffectScript* effect = deathEffect_.Get()) effect->End();
    // Cleared so that the next Death starts a new effect.
    deathEffect_ = nullptr;
    if (enemy_) enemy_->ResetToPatrol();
    // Replaces the burning material before the ship is revived, so it does not come back looking
    // like a wreck.
    ApplyBlinkMaterials();
    visibleMeshRenderer_ = PickVisibleRenderer();
    ShipContactRules::ReviveWreck(rb_, colliderObject_.Get(), flight, checkPointScript_);
    isDead = false;
    if (canvas) canvas->SetEnabled(true);
    currentHealth = startingHealth;
    UpdateBar();
    StopRoutines("ShipBlinkEffect");
    StartRoutine(ShipBlinkEffect(), "ShipBlinkEffect");
}

Routine EnemyAIHealth::ShipBlinkEffect() {
    // Makes TakeDamage ignore hits until the blink ends, taking over from isDead.
    isDeathBlinkOn_ = true;
    BlinkPulse pulse(wreckTimings.blinkHalfPeriod);
    float blinkTime = 0;
    // The end of the race or the ship's own finish cuts the blink short; the original materials
    // are restored in those cases too.
    while (blinkTime < wreckTimings.blink && !RaceOver() && !isEnemyFinishedGame) {
        // Returns before RestoreOriginalMaterials, leaving the renderers to the shield. Protection
        // passes to isShieldTaken, which TakeDamage also tests.
        if (isShieldTaken) {
            // The shield takes over the look.
            isDeathBlinkOn_ = false;
            visibleMeshRenderer_ = nullptr;
            co_return;
        }
        // While paused neither the pulse nor blinkTime advances, so a pause uses up none of the
        // protected time.
        if (!RaceState::Current().Paused()) {
            // Keeps its renderer as long as that one is visible and picks again when the level of
            // detail changes.
            if (!visibleMeshRenderer_ || !visibleMeshRenderer_->IsVisible())
                if (MeshRenderer* seen = PickVisibleRenderer()) visibleMeshRenderer_ = seen;
            const float dt = Time::DeltaTime();
            const float alpha = pulse.Advance(dt);
            for (std::size_t i = 0; i < meshRenderers.size(); ++i)
                if (meshRenderers[i] == visibleMeshRenderer_) blinkMats_[i]->SetFloat(mainAlphaId_, alpha);
            blinkTime += dt;
        }
        co_await WaitFrame();
    }
    isDeathBlinkOn_ = false;
    RestoreOriginalMaterials();
    visibleMeshRenderer_ = nullptr;
}

bool EnemyAIHealth::RaceOver() const {
    return RaceState::Current().Finished();
}

// The last visible renderer; when none is visible, the one at the quality
// level's coarsest allowed level of detail.
MeshRenderer* EnemyAIHealth::PickVisibleRenderer() const {
    if (meshRenderers.empty()) return nullptr;
    MeshRenderer* visible = nullptr;
    for (MeshRenderer* mr : meshRenderers)
        if (mr->IsVisible()) visible = mr;
    if (visible) return visible;
    int index = QualitySettings::Current().maximumLodLevel;
    // With three renderers a quality level of 1 gives index 1, while 5 is out of range and falls
    // back to the last, index 2.
    if (index < 0 || index >= static_cast<int>(meshRenderers.size())) index = static_cast<int>(meshRenderers.size()) - 1;
    return meshRenderers[static_cast<std::size_t>(index)];
}

// Fills every slot with the same material and keeps the slot count: a renderer with three slots
// gets three references to m. A renderer without slots gets one.
void EnemyAIHealth::SetAll(const std::shared_ptr<Material>& m) {
    for (MeshRenderer* mr : meshRenderers)
        mr->SetSharedMaterials(std::vector<std::shared_ptr<Material>>(std::max<std::size_t>(1, mr->SharedMaterials().size()), m));
}

void EnemyAIHealth::ApplyBlinkMaterials() {
    for (std::size_t i = 0; i < meshRenderers.size(); ++i) {
        // A clone may still hold the alpha at which an earlier blink stopped, so each starts again
        // at full.
        blinkMats_[i]->SetFloat(mainAlphaId_, 1.0f);
        MeshRenderer* mr = meshRenderers[i];
        // The slot count comes from originals_, the record of the ship's own look, not from what
        // the renderer wears now.
        mr->SetSharedMaterials(std::vector<std::shared_ptr<Material>>(originals_[i].empty() ? 1 : originals_[i].size(), blinkMats_[i]));
    }
}

void EnemyAIHealth::RestoreOriginalMaterials() {
    for (std::size_t i = 0; i < meshRenderers.size(); ++i) meshRenderers[i]->SetSharedMaterials(originals_[i]);
}

void EnemyAIHealth::SetMinimapIcon(SpriteRenderer* icon, const std::string& normalSprite,
                                   const std::string& deathSprite) {
    enemyMiniMapIcon = icon;
    normalSpriteName = normalSprite;
    deathSpriteName = deathSprite;
    // Drops the loaded sprites, so the next switch loads by name again. The icon's present sprite
    // stays until then.
    minimapSprites_.clear();
}

void EnemyAIHealth::ShowMinimapSprite(const std::string& name) {
    SpriteRenderer* icon = enemyMiniMapIcon.Get();
    if (!icon) return;
    auto it = minimapSprites_.find(name);
    // The result is stored even when it is null, so a missing sprite is tried once and the icon
    // keeps what it shows.
    if (it == minimapSprites_.end()) it = minimapSprites_.emplace(name, SpriteImage::Load(name)).first;
    if (it->second) icon->SetSprite(it->second);
}

float EnemyAIHealth::FlightSpeed() const {
    // Looks the body up anew instead of using rb_, which stays null until Start.
    if (const Rigidbody* body = GetComponent<Rigidbody>()) return Vector::Magnitude(body->Velocity());
    return 0;
}

float EnemyAIHealth::TargetSpeed() const {
    // This is the speed the ship aims for, with the difficulty's pace already in it; without a
    // flight model the actual speed stands in.
    if (const SpaceShipController* flight = GetComponent<SpaceShipController>()) return flight->desiredVelocity;
    return FlightSpeed();
}

void EnemyAIHealth::MarkFinished() {
    // Must be read before isDead is overwritten. A ship alive here gets HasFinished() true and
    // coasts on; one that is dying gets false and ResetShip leaves it a wreck.
    finishedFlying_ = !isDead;
    // Marks even a flying ship as dead, which is what makes TakeDamage ignore it from now on.
    isDead = true;
    isEnemyFinishedGame = true;
    if (EnemyAIControl* e = enemy_ ? enemy_ : GetComponent<EnemyAIControl>()) e->ResetToPatrol();
}

}  // namespace nova
