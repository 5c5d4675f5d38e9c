/*
 * Gives each test an empty data folder before the rig and controller exist, so settings come from
 * that folder and not from an earlier run, and teardown undoes the steps with the folder last.
 */
#pragma once
// A flight scene with a GameController (for the saved control and camera
// settings) in a temporary data folder of its own.
#include "engine/platform/AppServices.h"
#include "state/GameController.h"
#include "tests/flight/support/FlightRig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace nova::test {

class FlightStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps apart test processes that run at the same time.
        dir = std::filesystem::temp_directory_path() /
              ("nova-flight-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        AppServices::SetPersistentDataPath(dir.string());
        AppServices::FakeSystemLanguage("English");
        rig = std::make_unique<FlightRig>();
        controller = rig->engine.CreateObject("GameController")->AddComponent<GameController>();
        rig->Steps(1);
    }
    void TearDown() override {
        // The rig goes while the data path still names this folder; `controller` must not be used
        // after this.
        rig.reset();
        AppServices::ResetForTests();
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    std::unique_ptr<FlightRig> rig;
    GameController* controller = nullptr;
};

}  // namespace nova::test
