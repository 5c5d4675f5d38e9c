/*
 * Fires volleys from all of the ship's guns while the slot's fire input is held and weapon time is
 * left. Start sets the lowest bullet speed, makes one sound source per gun and fills the pool;
 * StartShooting then runs the Shooting routine, which calls FireBullet for each volley. Timer
 * holds the weapon time used so far: Shooting adds to it and GiveExtraItemTime takes some back.
 */
#include "weapons/bullets/BulletScript.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "state/audio/SoundController.h"
#include "flight/controls/FireButtonEvents.h"
#include "flight/model/SpaceShipController.h"
#include "weapons/bullets/DontGoThroughThings.h"
#include "weapons/mounts/WeaponSounds.h"
#include "weapons/shots/Shot.h"
#include "weapons/shots/ShotPool.h"

#include <algorithm>
#include <cmath>

namespace nova {

void BulletScript::Reflect(Reflector& r) {
    r("bullet", bullet);
    r("bulletSpawnPoints", bulletSpawnPoints);
    r("bulletImpulseMuzzle", bulletImpulseMuzzle);
    r("bulletMuzzlePoints", bulletMuzzlePoints);
}

void BulletScript::Start() {
    if (SpaceShipController* flight = Flight()) minBulletSpeed = 1.5f * flight->desiredVelocity;
    source.clear();
    SoundController* sound = SoundController::Instance();
    // The list keeps one entry per spawn point, null where there is no sound, because FireBullet
    // looks sources up by the gun's index.
    for (const Ref<GameObject>& point : bulletSpawnPoints)
        source.push_back(point && sound ? WeaponSounds::Make(sound->bulletShot, *point.Get(), false) : nullptr);
    Prewarm();
}

// As many bullets, sparks and flashes as the guns can have out at once, built
// before the race: a bullet lives its lifetime unless it hits, a spark as long
// as its particles or its hit sound, a volley leaves every 0.15 s or so from
// each item slot that holds bullets.
void BulletScript::Prewarm() {
    ShotPool& pool = ShotPool::Scene();
    const int guns = static_cast<int>(bulletSpawnPoints.size()) * ShipInput::kItemSlots;
    // A first few bullets are built so that a spare one can be read for its lifetime and its
    // impact template.
    pool.Prewarm(bullet, guns);
    const GameObject* sample = pool.Spare(bullet);
    const DontGoThroughThings* flight = sample ? sample->GetComponent<DontGoThroughThings>() : nullptr;
    if (!flight || guns == 0) return;
    // Counts the volleys that overlap within a time, plus one to spare. At a volleyWait of 0.13 s,
    // a 3 s bullet life gives 24 + 1 = 25 and a 0.05 s flash gives 2. The 0.02 floor keeps a zero
    // wait from dividing by zero.
    auto volleysIn = [this](float seconds) { return static_cast<int>(std::ceil(seconds / std::max(volleyWait, 0.02f))) + 1; };
    float sparkSeconds = 1.0f;
    if (SoundController* sound = SoundController::Instance())
        for (const AudioClipPtr& clip : sound->bulletHit)
            if (clip) sparkSeconds = std::max(sparkSeconds, clip->Length());
    pool.Prewarm(bullet, guns * volleysIn(flight->lifeSeconds));
    pool.Prewarm(flight->bulletImpulseImpact, guns * volleysIn(sparkSeconds));
    pool.Prewarm(bulletImpulseMuzzle, guns * volleysIn(muzzleSeconds));
}

void BulletScript::StartShooting(int slot, float) { StartRoutine(Shooting(slot), "Shooting"); }

// Time is given back by lowering Timer, never below zero: with a weapon time of 10 and a share of
// 0.3, Timer goes from 5 to 2, but from 2 to 0.
void BulletScript::GiveExtraItemTime() { Timer = std::max(0.0f, Timer - WeaponTime() * DoubleKillShare()); }

Routine BulletScript::Shooting(int slot) {
    if (FireButtonEvents* fb = Button(slot)) fb->StartItemTimer(false);
    Timer = 0;
    for (;;) {
        if (Timer > WeaponTime()) break;
        // Frames spent paused or with the input off only wait; they add nothing to Timer.
        if (Paused()) {
            co_await WaitFrame();
            continue;
        }
        if (ShipDead()) break;
        if (!Pressed(slot)) {
            co_await WaitFrame();
            continue;
        }
        // The charge runs from here to the frame after the shots, so it covers the wait as well as
        // the volley.
        const double start = Time::GameTime();
        // The input is not asked again after this wait: a volley once begun still leaves if the
        // button is let go.
        co_await WaitSeconds(volleyWait - Time::DeltaTime());
        // The ship may have died or lost the item during the wait: no volley then.
        if (ShipDead() || Paused()) continue;
        FireBullet(slot);
        co_await WaitFrame();
        Timer += static_cast<float>(Time::GameTime() - start);
    }
    EndItem(slot);
}

void BulletScript::FireBullet(int slot) {
    Rigidbody* body = ShipBody();
    const Transform& battery = GetTransform();
    // In the battery's frame z is the forward speed alone, so sideways drift does not make bullets
    // faster. With a minimum of 90, a forward speed of 40 gives 100, while 20 would give 50 and is
    // raised to 90.
    const Vec3 local = body ? battery.InverseTransformDirection(body->Velocity()) : Vec3(0.0f);
    const float speed = std::max(local.z * 2.5f, minBulletSpeed);
    ShotPool& pool = ShotPool::Scene();
    ++volleys_;
    CountShot(slot);
    for (std::size_t i = 0; i < bulletSpawnPoints.size(); ++i) {
        GameObject* point = bulletSpawnPoints[i].Get();
        if (!point) continue;
        const Transform& p = point->GetTransform();
        // This turns only the bullet's body, by half a turn plus the point's own local yaw; the
        // flight direction comes from the battery's forward axis below.
        const Quat rotation = p.Rotation() * Rotation::Euler(0, p.LocalEulerAngles().y + 180.0f, 0);
        GameObject* b = pool.Take(bullet, p.Position(), rotation);
        if (!b) return;
        if (Shot* shot = b->GetComponent<Shot>()) shot->SetOwner(Ship());
        // The guard's ray must start at the gun, not where a reused bullet last was.
        if (auto* guard = b->GetComponent<DontGoThroughThings>()) guard->Launched(p.Position());
        if (Rigidbody* rb = b->GetComponent<Rigidbody>()) {
            // The push below adds to the present velocity, so any old motion has to go first for
            // the bullet to leave at exactly `speed`.
            rb->SetVelocity(Vec3(0.0f));
            rb->SetAngularVelocity(Vec3(0.0f));
            rb->AddForce(battery.Forward() * speed, ForceMode::VelocityChange);
        }
        if (i < source.size()) WeaponSounds::Play(source[i], 0.9f, 0.8f);
        if (i < bulletMuzzlePoints.size())
            if (GameObject* m = bulletMuzzlePoints[i].Get()) {
                const Transform& mt = m->GetTransform();
                if (GameObject* flash = pool.Take(bulletImpulseMuzzle, mt.Position(), mt.Rotation())) {
                    // Hung beside the battery, the flash moves along with the ship during its
                    // short life.
                    flash->GetTransform().SetParent(GetTransform().Parent(), true);
                    pool.Give(*flash, muzzleSeconds);
                }
            }
    }
}

}  // namespace nova
