/*
 * Gives render tests a shared offscreen GL context and turns what they draw into pixel images.
 * There are two routes: Draw renders a hand-filled world directly, while the scene fixture puts
 * cameras in an Engine, steps it and reads the result back from one RenderTarget. A scene test has
 * to point its cameras at that target, through AddCamera or by setting targetTexture, before it
 * calls Frame, which reads nothing else. Without a GL context the test is skipped, and system and
 * target stay null.
 */
#pragma once
// Offscreen rendering for tests: one shared context, a fresh world per test,
// and a place to drop screenshots for people to look at.
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screenshot.h"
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
    PixelImage Draw(int w = 320, int h = 180) { return gl->Render(world, w, h); }
    static std::string ShotPath(const std::string& name) {
        std::filesystem::path dir = std::filesystem::path(NOVA_BINARY_DIR) / "render-shots";
        std::filesystem::create_directories(dir);
        return (dir / (name + ".png")).string();
    }

    OffscreenRenderer* gl = nullptr;
    RenderWorld world;
};

// Scene objects drawn by the RenderSystem into an offscreen target.
class SceneRenderFixture : public RenderFixture {
protected:
    static constexpr int kWidth = 256, kHeight = 144;
    void SetUp() override {
        RenderFixture::SetUp();
        // GTEST_SKIP returns only from the base SetUp, so without this check the set-up below
        // would go on with no GL context.
        if (!gl) return;
        system = &RenderSystem::Install(engine, true);
        system->SetScreenSize(kWidth, kHeight);
        target = std::make_unique<RenderTarget>(kWidth, kHeight, TextureFormat::RGBA8, true);
    }
    void TearDown() override {
        // Cameras hold a raw pointer to target, and target is destroyed before engine because it
        // is declared later. Clearing here removes the scene while the target is still alive.
        engine.Clear();
    }
    // A camera at `eye` looking at `at`, drawing into the test target.
    Camera* AddCamera(const Vec3& eye, const Vec3& at, const char* name = "Camera") {
        GameObject* o = engine.CreateObject(name);
        o->GetTransform().SetPosition(eye);
        o->GetTransform().SetRotation(Rotation::LookRotation(at - eye));
        Camera* c = o->AddComponent<Camera>();
        c->targetTexture = target.get();
        c->clearFlags = ClearMode::SolidColor;
        c->backgroundColor = {0, 0, 0, 1};
        return c;
    }
    PixelImage Frame(int frames = 1) {
        engine.RunFrames(frames, 1.0 / 60.0);
        glFinish();
        return Screenshot::Read(target->Framebuffer(), 0, 0, kWidth, kHeight);
    }
    glm::vec4 Centre(const PixelImage& img, float size = 0.1f) {
        return ImageStats::Mean(img, ImageStats::Fraction(img, 0.5f - size / 2, 0.5f - size / 2, size, size));
    }

    Engine engine;
    RenderSystem* system = nullptr;
    std::unique_ptr<RenderTarget> target;
};

}  // namespace nova::test
