#pragma once
// A field of meteors: spawns ceil(meteorNumber) copies of the meteor template
// scattered over (or inside) a ball round its object, each with a random
// orientation and size, as its children. The whole field may spin and sway
// back and forth along the world's z axis.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace nova {

class CreateMeteor : public Component {
public:
    std::string meteorPrefab;  // template name
    float meteorNumber = 0;
    float radius = 10;
    bool isInsideUnitSphere = false;
    Vec3 rotateThisObject{0.0f};  // degrees per second about x, y, z
    bool isTranslateOn = false;
    bool isRotateOn = false;
    float scaleMin = 1, scaleMax = 1;

    void Reflect(Reflector& r) override;
    void Start() override;
    void Update() override;

    // How many meteors a field of `number` spawns.
    static int SpawnCount(float number);

private:
    void Spawn();
    Vec3 defaultPos_{0.0f};
};

}  // namespace nova
