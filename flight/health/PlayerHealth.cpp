/*
 * Keeps the health of the player's ship and runs what follows when it changes: the flash and the
 * bar on the HUD, the death, the respawn and the blink. Awake settles the full health, then Start
 * finds the HUD images, the hull and the physics parts. TakeDamage and GiveExtraHealth change
 * currentHealth at once, while Update fades the flash and a routine refills the bar over several
 * frames. A fatal hit leads from TakeDamage through Death to ResetShip and on to ShipBlinkEffect,
 * with dead_ and then isDeathBlinkOn_ shutting out further damage.
 */
#include "flight/health/PlayerHealth.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperty.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "flight/RaceLink.h"
#include "flight/collision/ShipContactRules.h"
#include "flight/health/BlinkPulse.h"
#include "flight/model/SpaceShipController.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/director/HelperScript.h"
#include "race/director/RaceState.h"
#include "race/hud/HudBurst.h"
#include "scenery/effects/MeshEffectScript.h"
#include "state/audio/SoundController.h"

#include <algorithm>
#include <cmath>

namespace nova {

namespace {

// Matches the default drift, coast and wreck times together (0.2 + 0.3 + 1.5 s), after which
// ResetShip ends the effect itself; change them together.
constexpr float kDeathEffectSeconds = 2.0f;


// Null when the object is missing or carries no Image, so users of the result test it first.
Image* HudImage(const char* path) {
    GameObject* o = GameObject::Find(path);
    return o ? o->GetComponent<Image>() : nullptr;
}

}  // namespace

PlayerHealth::PlayerHealth() = default;
PlayerHealth::~PlayerHealth() = default;

PlayerHealth* PlayerHealth::Of(GameObject& ship) { return ship.GetComponent<PlayerHealth>(); }

void PlayerHealth::Reflect(Reflector& r) {
    r("startingHealth", startingHealth);
    r("flashSpeed", flashSpeed);
    r("explosionPrefab", explosionPrefab);
    r("healthBarParticlePref", healthBarParticlePref);
    // The key differs from the member's name here and on the next line, so renaming the member
    // must leave the key alone.
    r("shieldMat", shieldMaterial);
    r("deathBlinkMat", deathBlinkMaterial);
}

// At creation: the full health from the director, so the collisions can take
// their damage unit from it.
void PlayerHealth::Awake() {
    // A value that is already set wins over the director's. The fallback of 100 also keeps the
    // divisor of every bar fraction above zero.
    if (startingHealth <= 0)
        if (auto values = RaceLink::InitializePlayerShipData(GetGameObject())) startingHealth = values->startingHealth;
    if (startingHealth <= 0) startingHealth = 100;
    currentHealth = startingHealth;
    mainAlphaId_ = ShaderProperty::Id("_MainAlpha");
}

void PlayerHealth::Start() {
    GameObject& self = GetGameObject();
    damageImage_ = HudImage("HUDCanvas/HUDPanel/DamageImage");
    healthBar_ = HudImage("HUDCanvas/HUDPanel/HealthBar/Health");
    if (!healthBar_) Log::warning("PlayerHealth on '{}': no health bar in the HUD", self.Name());
    flight_ = GetComponent<SpaceShipController>();
    rb_ = GetComponent<Rigidbody>();
    checkPointScript_ = GetComponent<CheckPointScript>();
    hull_ = MeshEffectScript::HullOf(self);
    if (Transform* c = GetTransform().Find("Colliders")) colliderObject_ = &c->GetGameObject();
    if (!explosionPrefab.empty()) {
        explosion_ = Template::Load(explosionPrefab);
        // Replaces the preset destroyTime with the explosion's own duration, which Death then
        // uses.
        if (explosion_) destroyTime = HelperScript::ExplosionDuration(*explosion_);
        else Log::error("PlayerHealth on '{}': explosion '{}' not found", self.Name(), explosionPrefab);
    }
    // The table is refilled for every race: the materials of the last race's ship are gone.
    materialDict.clear();
    // Taken before any death or blink material goes on, because the end of the blink puts this
    // list back.
    if (hull_) originals_ = hull_->SharedMaterials();
    materialDict["Original"] = originals_.empty() ? nullptr : originals_[0];
    materialDict["Shield"] = shieldMaterial.Build("PlayerShield");
    blinkMat_ = deathBlinkMaterial.Build("PlayerDeathBlink");
    materialDict["DeathBlink"] = blinkMat_;
    if (!blinkMat_->HasProperty("_MainAlpha"))
        Log::warning("PlayerHealth on '{}': the blink material has no \"_MainAlpha\"; the ship will not blink", self.Name());
    if (SoundController* sound = SoundController::Instance()) {
        healSource_ = sound->CreateSource(sound->extraHealthFX.name, "SoundFX", &self, 0, 0, false, 0, 1);
        blinkSource_ = sound->CreateSource(sound->blinkFX.name, "SoundFX", &self, 0, 0, false, 0, 1);
    }
    // Comes before SetBar(1), which also moves the sparkle to the end of the full bar.
    SpawnBarSparkle();
    currentHealth = startingHealth;
    SetBar(1);
    imageColour_ = Color(flashColour.r, flashColour.g, flashColour.b, 0);
    if (damageImage_) damageImage_->SetColor(imageColour_);
}

void PlayerHealth::Update() {
    // A hit shows the full flash colour for one frame. After that each frame takes off a share of
    // what is left: with flashSpeed 5 at 60 frames per second, about 8 % of the remaining alpha.
    if (damaged_) {
        imageColour_ = flashColour;
    } else {
        imageColour_ = Color::Lerp(imageColour_, Color(flashColour.r, flashColour.g, flashColour.b, 0),
                                   flashSpeed * Time::DeltaTime());
    }
    if (damageImage_) damageImage_->SetColor(imageColour_);
    damaged_ = false;
}

const Color& PlayerHealth::FlashColour() const { return imageColour_; }
float PlayerHealth::BarFill() const { return barFill_; }
HudBurst* PlayerHealth::BarSparkle() const { return healthBarParticle_.Get(); }

void PlayerHealth::SetBar(float fill) {
    // Kept even without a bar image, since the refill starts from this value. The clamp shows an
    // overkill, such as -20 of 100, as an empty bar.
    barFill_ = std::clamp(fill, 0.0f, 1.0f);
    if (healthBar_) healthBar_->SetFillAmount(barFill_);
    // The sparkle rides on the end of the fill.
    if (HudBurst* sparkle = healthBarParticle_.Get())
        if (auto* rect = sparkle->GetGameObject().GetComponent<RectTransform>())
            rect->SetAnchors({barFill_, 0.5f}, {barFill_, 0.5f});
}

// The sparkle lives under the bar's parent, over the bar, for the whole race.
void PlayerHealth::SpawnBarSparkle() {
    Transform* parent = healthBar_ ? healthBar_->GetTransform().Parent() : nullptr;
    if (!parent || healthBarParticlePref.empty() || healthBarParticle_) return;
    std::shared_ptr<const Template> t = Template::Load(healthBarParticlePref);
    GameObject* o = t ? Engine::Get().Instantiate(*t, parent) : nullptr;
    HudBurst* burst = o ? o->GetComponent<HudBurst>() : nullptr;
    if (!burst) {
        Log::error("PlayerHealth on '{}': health bar sparkle '{}' not found or not a HudBurst", GetGameObject().Name(),
                   healthBarParticlePref);
        // Removes the object just created, so a template without a HudBurst leaves nothing behind
        // under the bar.
        if (o) Engine::Get().Destroy(o);
        return;
    }
    healthBarParticle_ = burst;
}

bool PlayerHealth::ShieldTaken() const {
    const HelperScript* director = HelperScript::Instance();
    // Without a director there is no shield, and hits count.
    return director && director->isShieldTaken;
}

bool PlayerHealth::RaceFinished() const { return RaceState::Current().Finished(); }

void PlayerHealth::TakeDamage(float amount, float flashPower, std::string_view cause) {
    if (ShieldTaken() || isDeathBlinkOn_ || dead_ || RaceState::Current().PlayerDead()) return;
    // A NaN would stay in currentHealth and make the test for death below fail from then on.
    if (!std::isfinite(amount) || amount <= 0) return;
    flashColour.a = flashPower;
    damaged_ = true;
    currentHealth -= amount;
    SetBar(currentHealth / startingHealth);
    auto it = damageByCause_.find(cause);
    if (it == damageByCause_.end()) it = damageByCause_.emplace(std::string(cause), 0.0f).first;
    // Counts the whole hit, even beyond the health left: 30 damage at 10 health adds 30 to its
    // cause.
    it->second += amount;
    if (currentHealth <= 0) {
        Log::info("PlayerHealth: '{}' destroyed by {} at {:.2f} s", GetGameObject().Name(), cause, Time::GameTime());
        // Saved before Death tells the race state that the player has died.
        if (HelperScript* director = HelperScript::Instance()) director->SaveLevelStatus("Death");
        Death();
    }
}

void PlayerHealth::GiveExtraHealth(float m) {
    if (dead_ || currentHealth >= startingHealth || !std::isfinite(m)) return;
    // The argument is a share of the full health, not of the current: at 50 of 100, 0.2 gives 70,
    // and the sum stops at 100.
    currentHealth = std::clamp(currentHealth + startingHealth * m, 0.0f, startingHealth);
    MeshEffectScript::PlayOnShip(GetGameObject(), MeshEffectScript::kHealEffect, MeshEffectScript::kHealSeconds);
    if (healSource_) healSource_->Play();
    // Two refills at once would both write the bar. The new one starts from wherever the old one
    // left it.
    StopRoutines("CreateExtraHealthParticle");
    StartRoutine(CreateExtraHealthParticle(), "CreateExtraHealthParticle");
}

// The bar refills to the new health over 1.2 s of unpaused time.
Routine PlayerHealth::CreateExtraHealthParticle() {
    HudBurst* sparkle = healthBarParticle_.Get();
    if (sparkle && !sparkle->IsPlaying()) sparkle->Play();
    const float from = barFill_;
    for (float t = 0; t < 1;) {
        co_await WaitFrame();
        // Goes back to the wait without advancing t, so a pause holds the refill where it is.
        if (RaceState::Current().Paused()) continue;
        if (dead_) {
            SetBar(0);
            if ((sparkle = healthBarParticle_.Get())) sparkle->Clear();
            co_return;
        }
        t = std::min(1.0f, t + Time::DeltaTime() / refillSeconds);
        // The target is read anew each frame, so a hit during the refill lowers the end point.
        // From 0.5 towards 0.7, the bar stands at 0.55 after 0.3 of 1.2 s, and the cap on t makes
        // the last step land exactly on the health.
        SetBar(Mathf::Lerp(from, currentHealth / startingHealth, t));
    }
    if ((sparkle = healthBarParticle_.Get())) sparkle->Stop();
}

void PlayerHealth::KillingMeshEffect() {
    if (dead_) return;
    MeshEffectScript::PlayOnShip(GetGameObject(), MeshEffectScript::kKillEffect, MeshEffectScript::kKillSeconds);
}

void PlayerHealth::SetHullMaterial(const std::shared_ptr<Material>& m) {
    if (!hull_ || !m) return;
    // One copy for each original material slot, and at least one, so the whole hull changes its
    // look.
    hull_->SetSharedMaterials(std::vector<std::shared_ptr<Material>>(std::max<std::size_t>(1, originals_.size()), m));
}

void PlayerHealth::Death() {
    // Set first, so that neither damage nor healing gets through until ResetShip clears it.
    dead_ = true;
    ++deaths_;
    HelperScript* director = HelperScript::Instance();
    if (director) {
        director->raceState.PlayerDied();  // the controls and the item timers stop; the inventory empties
        director->playerAlertCounter = 0;
        director->MissileWarningAlert();
        if (director->deathMat) SetHullMaterial(director->deathMat);
        // The time passed is 0.3 s short of the explosion's duration but at least 0.1 s: 1.0 gives
        // 0.7, and 0.2 gives 0.1.
        if (explosion_)
            director->ExplosionEffect(*explosion_, GetTransform().Position(), std::max(0.1f, destroyTime - 0.3f), 4.0f,
                                      1.5f, &GetGameObject());
    }
    StopRoutines("ResetShip");
    // Runs without a director too; only the race state, the death material and the explosion
    // depend on one.
    StartRoutine(ResetShip(), "ResetShip");
}

Routine PlayerHealth::ResetShip() {
    deathEffect_ =
        MeshEffectScript::PlayOnShip(GetGameObject(), MeshEffectScript::kDeathEffect, kDeathEffectSeconds, false);
    // The wreck lifts and drifts forward.
    for (float t = 0; t < wreckTimings.drift; t += Time::DeltaTime()) {
        // A fixed step per frame, not scaled by time: 0.2 s at 60 frames per second makes about 12
        // steps, or 0.6 units up and 0.6 forward.
        WreckTimings::DriftStep(GetTransform());
        co_await WaitFrame();
    }
    co_await WaitSeconds(wreckTimings.coast);
    ShipContactRules::FreezeWreck(rb_, colliderObject_.Get(), flight_);
    co_await WaitSeconds(wreckTimings.wreck);
    // Leaves dead_ set, so the wreck goes on ignoring damage and healing.
    if (RaceFinished()) co_return;  // the race is over: the ship stays a wreck

    if (MeshEffectScript* effect = deathEffect_.Get()) effect->End();
    deathEffect_ = nullptr;
    // The same material serves every respawn, and the last blink may have stopped at a faint
    // opacity.
    if (blinkMat_) blinkMat_->SetFloat(mainAlphaId_, 1.0f);
    SetHullMaterial(blinkMat_);
    ShipContactRules::ReviveWreck(rb_, colliderObject_.Get(), flight_, checkPointScript_);
    dead_ = false;
    // TakeDamage checks the race state's death flag as well as dead_, so both must be cleared
    // before the ship can be hurt again.
    if (HelperScript* director = HelperScript::Instance()) director->raceState.PlayerRespawned();
    currentHealth = startingHealth;
    SetBar(1);
    if (blinkSource_) blinkSource_->Play();
    StopRoutines("ShipBlinkEffect");
    StartRoutine(ShipBlinkEffect(), "ShipBlinkEffect");
}

// The hull pulses between full and 20% opacity, 0.14 s each way, invulnerable.
Routine PlayerHealth::ShipBlinkEffect() {
    isDeathBlinkOn_ = true;
    BlinkPulse pulse(wreckTimings.blinkHalfPeriod);
    float blinkTime = 0;
    for (bool first = true;; first = false) {
        // The first pass skips this test, so the blink lasts at least one frame even with a zero
        // duration or a finished race.
        if (!first && (blinkTime >= wreckTimings.blink || RaceFinished())) break;
        if (ShieldTaken()) {
            isDeathBlinkOn_ = false;  // the shield takes over, and its look
            // Leaves without putting the original materials back, unlike the normal end below.
            co_return;
        }
        if (!RaceState::Current().Paused()) {
            const float dt = Time::DeltaTime();
            const float alpha = pulse.Advance(dt);
            if (blinkMat_) blinkMat_->SetFloat(mainAlphaId_, alpha);
            // Counts unpaused time only, so pausing does not use up the invulnerability.
            blinkTime += dt;
        }
        co_await WaitFrame();
    }
    isDeathBlinkOn_ = false;
    // Restores the full list, slot by slot; the "Original" entry of materialDict holds only the
    // first material.
    if (hull_ && !originals_.empty()) hull_->SetSharedMaterials(originals_);
}

}  // namespace nova
