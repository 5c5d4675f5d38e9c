/*
 * Exercises a set of named axes that on-screen controls write and game code reads. An axis can be
 * written by name or through the handle from RegisterAxis, and both reach the same value. Removing
 * the name cuts old handles off for good, so a control that wants the axis back has to register
 * again.
 */
#include "engine/core/Log.h"
#include "engine/input/VirtualInput.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace nova;

TEST(VirtualInput, AbsentAxisReadsZeroAndSetRegistersIt) {
    VirtualInput axes;
    EXPECT_FALSE(axes.AxisExists("Horizontal"));
    EXPECT_EQ(axes.GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(axes.FindAxis("Horizontal"), nullptr);

    axes.SetAxis("Horizontal", -0.75f);
    EXPECT_TRUE(axes.AxisExists("Horizontal"));
    EXPECT_EQ(axes.GetAxis("Horizontal"), -0.75f);
    EXPECT_EQ(axes.GetAxis("Vertical"), 0.0f) << "axes are independent";

    axes.RemoveAxis("Horizontal");
    EXPECT_FALSE(axes.AxisExists("Horizontal"));
    EXPECT_EQ(axes.GetAxis("Horizontal"), 0.0f) << "a removed axis reads 0, not its last value";
    // The second call finds no such name and has to leave the set as it is.
    axes.RemoveAxis("Horizontal");  // removing twice is harmless
}

TEST(VirtualInput, RegisteringAnExistingNameSharesTheAxis) {
    VirtualInput axes;
    auto wheel = axes.RegisterAxis("Horizontal");
    auto tilt = axes.RegisterAxis("Horizontal");
    EXPECT_EQ(wheel, tilt);
    // Writes through one handle and reads through the other, so two controls on the same name
    // overwrite each other's value.
    tilt->Update(0.5f);
    EXPECT_EQ(wheel->Value(), 0.5f);
    EXPECT_EQ(axes.GetAxis("Horizontal"), 0.5f);
}

TEST(VirtualInput, HandleOfARemovedAxisCannotBringItBack) {
    VirtualInput axes;
    auto stale = axes.RegisterAxis("Horizontal");
    stale->Update(1.0f);
    axes.RemoveAxis("Horizontal");
    EXPECT_FALSE(stale->IsRegistered());

    // The handle itself outlives the removal and can still be updated, but the name does not come
    // back.
    stale->Update(0.9f);  // a control that still holds the old handle
    EXPECT_FALSE(axes.AxisExists("Horizontal"));
    EXPECT_EQ(axes.GetAxis("Horizontal"), 0.0f);

    auto fresh = axes.RegisterAxis("Horizontal");
    EXPECT_NE(fresh, stale);
    EXPECT_EQ(fresh->Value(), 0.0f) << "a re-registered axis starts at 0";
    stale->Update(0.4f);
    EXPECT_EQ(axes.GetAxis("Horizontal"), 0.0f) << "the stale handle does not write into the new axis";
}

TEST(VirtualInput, NonFiniteValuesAreTakenAsZero) {
    LogCapture log;
    VirtualInput axes;
    // A non-zero value is set first, so the 0 read afterwards must come from the rejected value
    // and not from a new axis.
    axes.SetAxis("Vertical", 0.3f);
    axes.SetAxis("Vertical", std::nanf(""));
    EXPECT_EQ(axes.GetAxis("Vertical"), 0.0f);
    axes.SetAxis("Vertical", INFINITY);
    EXPECT_EQ(axes.GetAxis("Vertical"), 0.0f);
    EXPECT_TRUE(log.contains("Vertical", LogLevel::Warning));
}
