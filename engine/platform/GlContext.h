#pragma once
// An OpenGL ES 3.0 context on a Window (shaders are "#version 300 es", the same
// as on Android). Made current on creation; destroyed before the window closes.
#include <string>

namespace nova {

class Window;

struct GlCapabilities {
    int major = 0, minor = 0;
    std::string version, renderer, vendor, shadingLanguage;
    bool halfFloatRenderTarget = false;   // RGBA16F colour attachments
    bool floatLinearFilter = false;
    int maxTextureSize = 0;
    int maxSamples = 0;
};

class GlContext {
public:
    GlContext() = default;
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Fails (logged) on a window without graphics or when the driver refuses ES 3.0.
    bool Create(Window& window, bool vsync = true);
    void Destroy();
    bool IsValid() const { return context_ != nullptr; }

    bool MakeCurrent();
    // 1 = wait for the display, 0 = immediate; adaptive (-1) where supported.
    bool SetVsync(bool on);
    bool Vsync() const { return vsync_; }

    const GlCapabilities& Capabilities() const { return caps_; }
    static bool HasExtension(const char* name);

private:
    void QueryCapabilities();

    Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    GlCapabilities caps_;
};

}  // namespace nova
