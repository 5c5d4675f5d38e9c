// The kept world poses: whatever was read before (positions, rotations or
// scales, at any depth) and whichever level moved, a read gives exactly the
// pose worked out afresh from the local poses.
#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

using namespace nova;

namespace {

struct Fresh {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

// The world pose from the local poses alone, as the first read after a change
// works it out: each parent's in turn.
Fresh Afresh(const Transform& t) {
    if (!t.Parent()) return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
    const Fresh p = Afresh(*t.Parent());
    Vec3 v = t.LocalPosition();
    for (const Transform* a = t.Parent(); a; a = a->Parent())
        v = a->LocalRotation() * (a->LocalScale() * v) + a->LocalPosition();
    return {v, Rotation::Normalized(p.rotation * t.LocalRotation()), p.scale * t.LocalScale()};
}

template <typename T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

TEST(TransformCache, ReadsAfterAnyChangeGiveThePoseWorkedOutAfresh) {
    Engine engine;
    // A chain of five with a side branch at each level.
    std::vector<Transform*> all;
    Transform* parent = nullptr;
    for (int depth = 0; depth < 5; ++depth) {
        GameObject* o = engine.CreateObject("Level" + std::to_string(depth), parent);
        GameObject* side = engine.CreateObject("Side" + std::to_string(depth), parent);
        all.push_back(&o->GetTransform());
        all.push_back(&side->GetTransform());
        parent = &o->GetTransform();
    }
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<std::size_t> pick(0, all.size() - 1);
    for (int round = 0; round < 3000; ++round) {
        Transform& t = *all[pick(rng)];
        switch (rng() % 6) {
            case 0: t.SetLocalPosition(Vec3(unit(rng), unit(rng), unit(rng)) * 10.0f); break;
            case 1: t.SetLocalRotation(Rotation::Euler(unit(rng) * 180, unit(rng) * 180, unit(rng) * 180)); break;
            case 2: t.SetLocalScale(Vec3(1.5f + unit(rng), 1.0f, 1.2f)); break;
            case 3: {
                const Fresh f = Afresh(t);
                ASSERT_TRUE(Same(t.Position(), f.position)) << "round " << round;
                break;
            }
            case 4: {
                const Fresh f = Afresh(t);
                ASSERT_TRUE(Same(t.Rotation(), f.rotation)) << "round " << round;
                break;
            }
            default: {
                const Fresh f = Afresh(t);
                ASSERT_TRUE(Same(t.LossyScale(), f.scale)) << "round " << round;
                break;
            }
        }
    }
    // And everything at the end, leaves first.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const Fresh f = Afresh(**it);
        EXPECT_TRUE(Same((*it)->Position(), f.position) && Same((*it)->Rotation(), f.rotation) &&
                    Same((*it)->LossyScale(), f.scale));
    }
}
