#pragma once
// A dropped bomb. It goes off `fuse` seconds of race time after the drop
// (held while the race is paused), wherever it is, even when its ship died
// meanwhile: every ship collider on "CheckCollider" within `radius` takes
// (1 − distance / radius) × power × the dropper's strike, the dropping ship
// included, each collider once.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace nova {

class AudioSource;
class Collider;
class Shot;

class Bomb : public Component {
public:
    float fuse = 0.5f;
    float radius = 12;
    float shakePower = 6.5f;
    float power = 50;
    std::string explosionPrefab = "Weapons/BombBlast";
    float destroyTime = 2.5f;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

    // Dropped by `ship`: the fuse starts.
    void Drop(GameObject& ship, float power, float radius, float shakePower, const std::string& explosion);
    void Explode();
    bool Armed() const { return armed_; }

private:
    Shot* shot_ = nullptr;
    AudioSource* source_ = nullptr;
    std::vector<Collider*> hits_;
    float left_ = 0;
    bool armed_ = false;
};

}  // namespace nova
