#pragma once
// A camera effect that sees the finished image and writes the next one, like
// a screen-flash overlay. Hooks run in order after bloom and blur.
#include <memory>

namespace nova {

class Material;
class RenderTarget;
class Texture;

class PostContext {
public:
    virtual ~PostContext() = default;
    // Draws `source` into `destination` (null = the camera's output), through
    // `material` when given (its "_MainTex" is set to the source).
    virtual void Blit(const std::shared_ptr<Texture>& source, RenderTarget* destination,
                      Material* material = nullptr) = 0;
};

class ScreenImageHook {
public:
    virtual ~ScreenImageHook() = default;
    // Must write `destination` (null = the camera's output); Blit(source, destination)
    // passes the image through unchanged.
    virtual void OnRenderImage(PostContext& context, const std::shared_ptr<Texture>& source,
                               RenderTarget* destination) = 0;
};

}  // namespace nova
