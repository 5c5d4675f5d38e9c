#pragma once
// A body's compound shape (its solid parts) that keeps its contact-breaking
// threshold. Bullet works the threshold out from the shape's bounds every time
// it is asked (about 220 instructions), and the hull-against-road shortcut
// asks for it for every pair every step; the answer only changes when the
// compound's local bounds or margin do, which is what the kept one is checked
// against, so it is always the value Bullet would give.
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

namespace nova {

class BodyShape : public btCompoundShape {
public:
    BodyShape() : btCompoundShape(false) {}

    btScalar getContactBreakingThreshold(btScalar defaultContactThresholdFactor) const override {
        const bool same = known_ && factor_ == defaultContactThresholdFactor && margin_ == getMargin() &&
                          children_ == m_children.size() && SameXyz(min_, m_localAabbMin) &&
                          SameXyz(max_, m_localAabbMax);
        if (!same) {
            threshold_ = btCompoundShape::getContactBreakingThreshold(defaultContactThresholdFactor);
            known_ = true;
            factor_ = defaultContactThresholdFactor;
            margin_ = getMargin();
            children_ = m_children.size();
            min_ = m_localAabbMin;
            max_ = m_localAabbMax;
        }
        return threshold_;
    }

private:
    static bool SameXyz(const btVector3& a, const btVector3& b) {
        return a.x() == b.x() && a.y() == b.y() && a.z() == b.z();
    }

    mutable bool known_ = false;
    mutable btScalar threshold_ = 0, factor_ = 0, margin_ = 0;
    mutable int children_ = 0;
    mutable btVector3 min_{0, 0, 0}, max_{0, 0, 0};
};

}  // namespace nova
