#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace nova;

TEST(AnimationCurve, LinearAndConstantBetweenAndBeyondKeys) {
    // Keys out of order on purpose: the curve sorts them.
    const AnimationCurve lin({{1, 10}, {0, 0}, {2, 0}}, CurveInterpolation::Linear);
    const AnimationCurve step({{0, 0}, {1, 10}, {2, 0}}, CurveInterpolation::Constant);
    struct Row {
        float t, linear, constant;
    };
    for (const Row& r : {Row{-1, 0, 0}, Row{0, 0, 0}, Row{0.5f, 5, 0}, Row{1, 10, 10}, Row{1.25f, 7.5f, 10},
                         Row{2, 0, 0}, Row{9, 0, 0}}) {
        SCOPED_TRACE(r.t);
        EXPECT_FLOAT_EQ(lin.Evaluate(r.t), r.linear);
        EXPECT_FLOAT_EQ(step.Evaluate(r.t), r.constant);
    }
    // Two keys at the same time: a jump, never a division by zero.
    const AnimationCurve jump({{0, 0}, {1, 0}, {1, 5}, {2, 5}}, CurveInterpolation::Linear);
    EXPECT_FLOAT_EQ(jump.Evaluate(1.5f), 5);
    EXPECT_FALSE(std::isnan(jump.Evaluate(1.0f)));
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
}
