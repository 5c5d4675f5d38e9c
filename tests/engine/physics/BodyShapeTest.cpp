// A body's compound keeps its contact-breaking threshold: after every change
// of its parts (added, moved, removed, rescaled, a new margin) it answers what
// a plain Bullet compound built the same way answers, bit for bit.
#include "engine/physics/BodyShape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace nova::test {
namespace {

TEST(BodyShape, ThresholdFollowsEveryChangeOfTheParts) {
    // Each compound has its own parts (rescaling a compound rescales them).
    struct Parts {
        btSphereShape sphere{0.5f}, small{0.2f};
        btBoxShape box{btVector3(1, 0.5f, 2)};
    } keptParts, plainParts;
    BodyShape kept;
    btCompoundShape plain(false);
    Parts* parts = nullptr;
    auto both = [&](const std::function<void(btCompoundShape&)>& change) {
        parts = &keptParts;
        change(kept);
        parts = &plainParts;
        change(plain);
    };
    auto translated = [](float x, float y, float z) { return btTransform(btQuaternion::getIdentity(), btVector3(x, y, z)); };
    const std::vector<std::function<void(btCompoundShape&)>> steps{
        [&](btCompoundShape& c) { c.addChildShape(translated(0, 0, 0), &parts->sphere); },
        [&](btCompoundShape& c) { c.addChildShape(translated(3, 0, 0), &parts->small); },
        [&](btCompoundShape& c) { c.updateChildTransform(1, translated(0, 4, 1), true); },
        [&](btCompoundShape& c) { c.addChildShape(translated(-2, 0, 5), &parts->box); },
        [&](btCompoundShape& c) { c.setMargin(0.3f); },
        [&](btCompoundShape& c) { c.setLocalScaling(btVector3(2, 1, 1)); },
        [&](btCompoundShape& c) { c.removeChildShapeByIndex(2); },
        [&](btCompoundShape& c) { c.removeChildShape(&parts->small); },
        [&](btCompoundShape& c) { c.removeChildShapeByIndex(0); },
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        both(steps[i]);
        for (float factor : {0.02f, 0.05f}) {
            const btScalar expected = plain.getContactBreakingThreshold(factor);
            EXPECT_EQ(kept.getContactBreakingThreshold(factor), expected) << "after step " << i << ", factor " << factor;
            EXPECT_EQ(kept.getContactBreakingThreshold(factor), expected) << "asked again, step " << i;
        }
    }
}

}  // namespace
}  // namespace nova::test
