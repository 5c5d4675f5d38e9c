#pragma once
// The ship's guns. While the bullet item's fire input is on, every gun fires a
// bullet about every 0.15 s, at two and a half times the ship's forward speed
// and never slower than one and a half times its top speed, until the weapon
// time is used up. Time is charged by the time that really passed between
// volleys, so a slow frame never gives time back.
#include "engine/core/GameObject.h"
#include "weapons/mounts/WeaponMount.h"

#include <string>
#include <vector>

namespace nova {

class AudioSource;

class BulletScript : public WeaponMount {
public:
    std::string bullet = "Weapons/Bullet";
    std::vector<Ref<GameObject>> bulletSpawnPoints;
    std::string bulletImpulseMuzzle = "Weapons/MuzzleFlash";
    std::vector<Ref<GameObject>> bulletMuzzlePoints;
    float minBulletSpeed = 0;
    float Timer = 0;
    std::vector<AudioSource*> source;
    float volleyWait = 0.13f;   // seconds from a volley's start to its shots
    float muzzleSeconds = 0.05f;

    Weapon Kind() const override { return Weapon::Bullet; }
    void Reflect(Reflector& r) override;
    void Start() override;
    void StartShooting(int slot, float power) override;
    void GiveExtraItemTime() override;

    Routine Shooting(int slot);
    void Prewarm();
    void FireBullet(int slot = 0);

    int Volleys() const { return volleys_; }

private:
    int volleys_ = 0;
};

}  // namespace nova
