#pragma once
// Offscreen rendering for tests: one shared context, a fresh world per test,
// and a place to drop screenshots for people to look at.
#include "engine/render/testing/ImageStats.h"
#include "engine/render/testing/OffscreenRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace nova::test {

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        gl = OffscreenRenderer::Get();
        if (!gl) GTEST_SKIP() << "no offscreen GL here: " << OffscreenRenderer::UnavailableReason();
    }
    Image Draw(int w = 320, int h = 180) { return gl->Render(world, w, h); }
    static std::string ShotPath(const std::string& name) {
        std::filesystem::path dir = std::filesystem::path(NOVA_BINARY_DIR) / "render-shots";
        std::filesystem::create_directories(dir);
        return (dir / (name + ".png")).string();
    }

    OffscreenRenderer* gl = nullptr;
    RenderWorld world;
};

}  // namespace nova::test
