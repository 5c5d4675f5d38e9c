#pragma once
// 2D drawing in screen pixels for the user interface: textured, coloured
// quads and triangles, batched into as few draw calls as the texture and
// scissor changes allow.
//
// Coordinates: pixels with the origin at the bottom-left corner of the
// target, y up (the same as touch positions). UVs: (0, 0) is the bottom-left
// of the texture, (1, 1) the top-right; UvFromPixels converts an atlas
// rectangle given from the image's top-left corner.
// Single-channel (R8) textures draw as white with the texel in alpha, so a
// glyph atlas page and the text colour give coloured text.
#include "engine/render/Gl.h"
#include "engine/render/ShaderProgram.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace nova {

class Texture;

struct SpriteVertex {
    glm::vec2 position;  // pixels
    glm::vec2 uv;
    std::uint32_t color;  // RGBA8
};

class SpriteBatch {
public:
    SpriteBatch() = default;
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // Starts drawing into `framebuffer` (0 = the screen) of the given pixel size.
    void Begin(int width, int height, GLuint framebuffer = 0);
    // Draws what is pending; call before anything else touches GL.
    void End();

    // Scissor rectangle in pixels (x, y, width, height; bottom-left origin); none = whole target.
    void SetScissor(const glm::ivec4& rect);
    void ClearScissor();

    // A rectangle (x, y, width, height). `texture` null = plain colour.
    void Draw(Texture* texture, const glm::vec4& rect, const glm::vec4& uvRect = {0, 0, 1, 1},
              const glm::vec4& color = glm::vec4(1.0f));
    // Any four corners, in order around the quad (rotated images, skewed glyphs).
    void DrawQuad(Texture* texture, const glm::vec2 corners[4], const glm::vec2 uvs[4], const glm::vec4& color);
    // Raw triangles (radial fills, nine-slice meshes): `count` a multiple of 3.
    void DrawTriangles(Texture* texture, const SpriteVertex* vertices, int count);

    // (u0, v0, u1, v1) for a pixel rectangle measured from the top-left of a w x h image.
    static glm::vec4 UvFromPixels(int imageWidth, int imageHeight, const glm::vec4& pixelRect);

    int DrawCalls() const { return drawCalls_; }  // since Begin
    bool Active() const { return active_; }

private:
    void Flush();
    void Use(Texture* texture);
    bool EnsureGl();

    std::vector<SpriteVertex> vertices_;
    Texture* texture_ = nullptr;
    std::optional<glm::ivec4> scissor_;
    int width_ = 0, height_ = 0;
    GLuint framebuffer_ = 0;
    bool active_ = false;
    int drawCalls_ = 0;
    std::unique_ptr<ShaderProgram> program_;
    GLint screenLoc_ = -1;
    GLuint vao_ = 0, vbo_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace nova
