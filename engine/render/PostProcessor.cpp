/*
 * Takes a camera's scene from an off-screen target to the output rectangle through bloom, blur and
 * hooks, in that order. BeginCamera hands out the scene target; EndCamera counts the stages to
 * run, so that each but the last writes a pooled target and the last gets a null destination,
 * which means the output. Pooled targets stay reserved until ReleaseAll, so pointers to them hold
 * for one camera only. The format chosen in BeginCamera is used for the intermediate targets as
 * well.
 */
#include "engine/render/PostProcessor.h"

#include "engine/core/Log.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/FullscreenPass.h"
#include "engine/render/GpuState.h"
#include "engine/render/Material.h"
#include "engine/render/PassProfile.h"

#include <algorithm>

namespace nova {

namespace {

const char* kPrefilter = R"(
uniform sampler2D u_Source;
uniform highp vec2 u_Texel;
uniform vec2 u_Threshold;  // threshold, knee
in highp vec2 v_UV;
out vec4 o_Color;
void main() {
    vec3 s = texture(u_Source, v_UV + u_Texel * vec2(-1.0, -1.0)).rgb + texture(u_Source, v_UV + u_Texel * vec2(1.0, -1.0)).rgb
           + texture(u_Source, v_UV + u_Texel * vec2(-1.0, 1.0)).rgb + texture(u_Source, v_UV + u_Texel * vec2(1.0, 1.0)).rgb;
    s *= 0.25;
    float br = max(s.r, max(s.g, s.b));
    float knee = u_Threshold.x * u_Threshold.y + 1e-5;
    float soft = clamp(br - u_Threshold.x + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee);
    float contribution = max(soft, br - u_Threshold.x) / max(br, 1e-4);
    o_Color = vec4(s * contribution, 1.0);
}
)";

// When an even size is halved, a target pixel's centre lies on a corner between source texels, and
// so does each tap one texel away. Bilinear filtering then averages four texels per tap, so the
// four taps cover a 4x4 block evenly.
const char* kDown = R"(
uniform sampler2D u_Source;
uniform highp vec2 u_Texel;
in highp vec2 v_UV;
out vec4 o_Color;
void main() {
    vec3 s = texture(u_Source, v_UV + u_Texel * vec2(-1.0, -1.0)).rgb + texture(u_Source, v_UV + u_Texel * vec2(1.0, -1.0)).rgb
           + texture(u_Source, v_UV + u_Texel * vec2(-1.0, 1.0)).rgb + texture(u_Source, v_UV + u_Texel * vec2(1.0, 1.0)).rgb;
    o_Color = vec4(s * 0.25, 1.0);
}
)";

// A 3x3 tent filter with weights 1 2 1, 2 4 2, 1 2 1, which sum to 16. u_Texel is the texel size
// of the smaller source, so the taps smooth over its blocks as it is enlarged.
const char* kUp = R"(
uniform sampler2D u_Source;
uniform highp vec2 u_Texel;
in highp vec2 v_UV;
out vec4 o_Color;
void main() {
    vec4 d = u_Texel.xyxy * vec4(1.0, 1.0, -1.0, 0.0);
    vec3 s = texture(u_Source, v_UV - d.xy).rgb;
    s += texture(u_Source, v_UV - d.wy).rgb * 2.0;
    s += texture(u_Source, v_UV - d.zy).rgb;
    s += texture(u_Source, v_UV + d.zw).rgb * 2.0;
    s += texture(u_Source, v_UV).rgb * 4.0;
    s += texture(u_Source, v_UV + d.xw).rgb * 2.0;
    s += texture(u_Source, v_UV + d.zy).rgb;
    s += texture(u_Source, v_UV + d.wy).rgb * 2.0;
    s += texture(u_Source, v_UV + d.xy).rgb;
    o_Color = vec4(s * (1.0 / 16.0), 1.0);
}
)";

const char* kComposite = R"(
uniform sampler2D u_Scene;
uniform sampler2D u_Bloom;
uniform float u_Intensity;
in highp vec2 v_UV;
out vec4 o_Color;
void main() {
    vec3 c = texture(u_Scene, v_UV).rgb + texture(u_Bloom, v_UV).rgb * u_Intensity;
    o_Color = vec4(c, 1.0);
}
)";

const char* kCopy = R"(
uniform sampler2D u_Source;
in highp vec2 v_UV;
out vec4 o_Color;
void main() {
    o_Color = vec4(texture(u_Source, v_UV).rgb, 1.0);
}
)";

const char* kBlur = R"(
uniform sampler2D u_Source;
uniform highp vec2 u_Step;
in highp vec2 v_UV;
out vec4 o_Color;
void main() {
    vec3 s = texture(u_Source, v_UV).rgb * 0.324;
    s += (texture(u_Source, v_UV + u_Step).rgb + texture(u_Source, v_UV - u_Step).rgb) * 0.232;
    s += (texture(u_Source, v_UV + u_Step * 2.0).rgb + texture(u_Source, v_UV - u_Step * 2.0).rgb) * 0.0855;
    s += (texture(u_Source, v_UV + u_Step * 3.0).rgb + texture(u_Source, v_UV - u_Step * 3.0).rgb) * 0.0205;
    o_Color = vec4(s, 1.0);
}
)";

}  // namespace

// Builds the shaders on first need. composite_ doubles as the "ready" flag, and a failure is
// remembered so that the build and its log line are not repeated every frame.
bool PostProcessor::EnsurePrograms() {
    if (composite_) return true;
    if (programsFailed_) return false;
    const char* vs = BuiltinShaders::FullscreenVertex();
    prefilter_ = ShaderProgram::Build("Nova/BloomPrefilter", vs, kPrefilter, "");
    down_ = ShaderProgram::Build("Nova/BloomDown", vs, kDown, "");
    up_ = ShaderProgram::Build("Nova/BloomUp", vs, kUp, "");
    blur_ = ShaderProgram::Build("Nova/Blur", vs, kBlur, "");
    copy_ = ShaderProgram::Build("Nova/Copy", vs, kCopy, "");
    composite_ = ShaderProgram::Build("Nova/Composite", vs, kComposite, "");
    // One failure turns them all off. composite_ must be dropped too, or the next call would
    // report success with another program null.
    if (!prefilter_ || !down_ || !up_ || !blur_ || !copy_ || !composite_) {
        composite_.reset();
        programsFailed_ = true;
        Log::error("Post effects are off: their shaders did not build");
        return false;
    }
    // Sampler uniforms keep their value in the program, so setting them once is enough. The other
    // programs' u_Source starts at 0, the unit they read.
    Gpu().UseProgram(composite_->Id());
    glUniform1i(composite_->Location("u_Scene"), 0);
    glUniform1i(composite_->Location("u_Bloom"), 1);
    return true;
}

// Reuses a free target only when size, format and depth all match, else makes one. Pointers stay
// valid while the pool grows because each target has its own allocation. A reused target still
// holds its old pixels, so a pass has to cover or clear all of it.
RenderTarget* PostProcessor::Acquire(int w, int h, TextureFormat format, bool depth) {
    for (Pooled& p : pool_) {
        RenderTarget& t = *p.target;
        if (!p.inUse && t.Width() == w && t.Height() == h && t.Format() == format && t.HasDepth() == depth) {
            p.inUse = true;
            p.idleFrames = 0;
            return &t;
        }
    }
    pool_.push_back({std::make_unique<RenderTarget>(w, h, format, depth), true, 0});
    return pool_.back().target.get();
}

void PostProcessor::ReleaseAll() {
    for (Pooled& p : pool_) p.inUse = false;
}

// Ages every target by one call; Acquire sets the age back to 0. A free target goes at the 121st
// call since its last use, while reserved ones stay whatever their age.
void PostProcessor::Trim() {
    for (Pooled& p : pool_) ++p.idleFrames;
    pool_.erase(std::remove_if(pool_.begin(), pool_.end(), [](const Pooled& p) { return !p.inUse && p.idleFrames > 120; }),
                pool_.end());
}

// Not for use between BeginCamera and EndCamera, as scene_ points into the pool. With composite_
// gone, the next EnsurePrograms builds the shaders again.
void PostProcessor::Release() {
    pool_.clear();
    prefilter_.reset();
    down_.reset();
    up_.reset();
    blur_.reset();
    copy_.reset();
    composite_.reset();
}

// Frees the previous camera's reservations first, so cameras drawn one after another share the
// same targets. A width or height below 1 becomes 1.
RenderTarget* PostProcessor::BeginCamera(int width, int height, bool highPrecision) {
    ReleaseAll();
    // Fragment counts are read back as bytes.
    const bool counting = PassProfile::Get().Counting();
    sceneFormat_ = highPrecision && halfFloat_ && !counting ? TextureFormat::RGBA16F : TextureFormat::RGBA8;
    scene_ = Acquire(std::max(1, width), std::max(1, height), sceneFormat_, true);
    return scene_;
}

// A null destination means the rectangle given to the latest EndCamera, which therefore has to
// store it before any stage draws.
void PostProcessor::BindOutput(RenderTarget* destination) {
    if (destination) {
        destination->Bind();
    } else {
        Gpu().BindFramebuffer(output_.framebuffer);
        Gpu().Viewport(output_.x, output_.y, output_.width, output_.height);
    }
}

// Draws the source over the destination, with the material's shader and blend mode or, without a
// material, as an opaque copy. The source replaces the material's own _MainTex and has to be set
// before Apply sends the values. With a null source or a material that has no program, nothing is
// drawn.
void PostProcessor::Blit(const std::shared_ptr<Texture>& source, RenderTarget* destination, Material* material) {
    if (!source) return;
    BindOutput(destination);
    Gpu().SetDepth(false, false);
    Gpu().SetCull(CullMode::Off);
    if (material) {
        ShaderProgram* prog = material->Program();
        if (!prog) return;
        material->SetTexture("_MainTex", source);
        Gpu().SetBlend(material->Blend());
        Gpu().UseProgram(prog->Id());
        material->Apply(*prog);
        FullscreenPass::Draw();
        ++Gpu().Stats().postPasses;
        return;
    }
    if (!EnsurePrograms()) return;
    Composite(*source, nullptr, 0.0f, destination);
}

// Needs EnsurePrograms to have succeeded. A null bloom selects the plain copy, and intensity is
// then ignored.
void PostProcessor::Composite(Texture& scene, Texture* bloom, float intensity, RenderTarget* destination) {
    BindOutput(destination);
    Gpu().SetBlend(BlendMode::Opaque);
    Gpu().SetDepth(false, false);
    Gpu().SetCull(CullMode::Off);
    // Read after BindOutput, so the area booked is the destination's: a 960x540 scene copied to
    // 1920x1080 counts 2,073,600 pixels.
    int vp[4];
    Gpu().CurrentViewport(vp);
    if (!bloom) {
        // A plain copy (scaling up when the camera drew at a lower resolution).
        Gpu().UseProgram(copy_->Id());
        Gpu().BindTexture(0, scene.Handle());
        FullscreenPass::Draw();
        ++Gpu().Stats().postPasses;
        PassProfile::Get().Mark("post: copy / scale up", std::int64_t(vp[2]) * vp[3]);
        return;
    }
    Gpu().UseProgram(composite_->Id());
    Gpu().BindTexture(0, scene.Handle());
    Gpu().BindTexture(1, bloom->Handle());
    glUniform1f(composite_->Location("u_Intensity"), intensity);
    FullscreenPass::Draw();
    ++Gpu().Stats().postPasses;
    PassProfile::Get().Mark("post: bloom composite", std::int64_t(vp[2]) * vp[3]);
}

// Used when no stage runs. The blit ignores the viewport but obeys the scissor, hence the
// switch-off; its rectangles alone place and scale the image.
void PostProcessor::ScaleUp(RenderTarget& scene) {
    Gpu().BindFramebuffer(output_.framebuffer);
    Gpu().SetScissor(false);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.Framebuffer());
    glBlitFramebuffer(0, 0, scene.Width(), scene.Height(), output_.x, output_.y, output_.x + output_.width,
                      output_.y + output_.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // The read binding was changed by a raw GL call behind Gpu()'s back, so it is put back by
    // hand; a later glReadPixels would otherwise read the scene.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, output_.framebuffer);
    Gpu().Viewport(output_.x, output_.y, output_.width, output_.height);
    ++Gpu().Stats().postPasses;
    PassProfile::Get().Mark("post: scale up", std::int64_t(output_.width) * output_.height);
}

// Returns the first level, which by the end holds the sum of all of them, or null when the scene
// is too small for one. A 1280x720 scene with downsample 1 and five levels gives 640x360, 320x180,
// 160x90, 80x45 and 40x22. EndCamera reads the size of levels_ afterwards, so the list must
// outlive the call.
RenderTarget* PostProcessor::Bloom(const BloomSettings& s, RenderTarget& scene) {
    levels_.clear();
    // The bright pass writes the first level at half or a quarter of the scene's
    // size; each further level halves again. Its four bilinear taps sit one
    // scene texel either side of the centre of its pixel: at a quarter that is
    // exactly the 4x4 texels below it (two texels out, the middle two rows and
    // columns were never read, so a thin bright line glowed or not by where it fell).
    const int shift = std::clamp(s.downsample, 1, 2);
    int w = scene.Width() >> shift, h = scene.Height() >> shift;
    int count = std::clamp(s.levels, 1, 8);
    // Stops early once a side falls below 2: a 32x8 scene gets only 16x4 and 8x2, however many
    // levels are asked for.
    for (int i = 0; i < count && w >= 2 && h >= 2; ++i, w /= 2, h /= 2)
        levels_.push_back(Acquire(w, h, sceneFormat_, false));
    if (levels_.empty()) return nullptr;
    PassProfile& profile = PassProfile::Get();
    Gpu().SetBlend(BlendMode::Opaque);
    Gpu().SetDepth(false, false);
    Gpu().SetCull(CullMode::Off);
    // Bright pass into the first level.
    levels_[0]->Bind();
    Gpu().UseProgram(prefilter_->Id());
    Gpu().BindTexture(0, scene.ColorTexture()->Handle());
    glUniform2f(prefilter_->Location("u_Texel"), 1.0f / scene.Width(), 1.0f / scene.Height());
    glUniform2f(prefilter_->Location("u_Threshold"), std::max(0.0f, s.threshold), std::clamp(s.softKnee, 0.0f, 1.0f));
    FullscreenPass::Draw();
    ++Gpu().Stats().postPasses;
    profile.Mark("post: bloom bright pass", std::int64_t(levels_[0]->Width()) * levels_[0]->Height());
    // Down the pyramid...
    Gpu().UseProgram(down_->Id());
    GLint texel = down_->Location("u_Texel");
    std::int64_t pyramid = 0;
    // Level 0 was filled by the bright pass. Offsets use the texel size of the level being read,
    // not the one written.
    for (std::size_t i = 1; i < levels_.size(); ++i) {
        levels_[i]->Bind();
        Gpu().BindTexture(0, levels_[i - 1]->ColorTexture()->Handle());
        glUniform2f(texel, 1.0f / levels_[i - 1]->Width(), 1.0f / levels_[i - 1]->Height());
        FullscreenPass::Draw();
        ++Gpu().Stats().postPasses;
        pyramid += std::int64_t(levels_[i]->Width()) * levels_[i]->Height();
    }
    // ...and back up, adding each smaller level onto the larger one.
    Gpu().UseProgram(up_->Id());
    texel = up_->Location("u_Texel");
    Gpu().SetBlend(BlendMode::Additive);  // the pass writes alpha 1, so this adds
    // Smallest first, so each level already includes those below it when it is added on: with
    // three levels, 2 goes onto 1, then 1 onto 0. The targets must not be cleared here, as their
    // own content is part of the sum.
    for (std::size_t i = levels_.size() - 1; i > 0; --i) {
        levels_[i - 1]->Bind();
        Gpu().BindTexture(0, levels_[i]->ColorTexture()->Handle());
        glUniform2f(texel, 1.0f / levels_[i]->Width(), 1.0f / levels_[i]->Height());
        FullscreenPass::Draw();
        ++Gpu().Stats().postPasses;
        pyramid += std::int64_t(levels_[i - 1]->Width()) * levels_[i - 1]->Height();
    }
    Gpu().SetBlend(BlendMode::Opaque);
    profile.Mark("post: bloom down and up", pyramid);
    return levels_[0];
}

// Blurs at reduced size between two targets. Each iteration goes across from a to b and then down
// from b to a, so the result is in a whatever the count. With downsample 2, a 1920x1080 image is
// worked on at 480x270.
RenderTarget* PostProcessor::Blur(const BlurSettings& s, Texture& source, int width, int height) {
    int shift = std::clamp(s.downsample, 0, 4);
    int w = std::max(1, width >> shift), h = std::max(1, height >> shift);
    RenderTarget* a = Acquire(w, h, sceneFormat_, false);
    RenderTarget* b = Acquire(w, h, sceneFormat_, false);
    Gpu().SetBlend(BlendMode::Opaque);
    Gpu().SetDepth(false, false);
    Gpu().SetCull(CullMode::Off);
    Composite(source, nullptr, 0.0f, a);  // downsample
    Gpu().UseProgram(blur_->Id());
    GLint step = blur_->Location("u_Step");
    int iterations = std::clamp(s.iterations, 0, 16);
    for (int i = 0; i < iterations; ++i) {
        // The tap distance in texels grows with each round: a spread of 0.6 gives 1.0, 1.6, 2.2. A
        // negative spread counts as 0.
        float offset = 1.0f + i * std::max(0.0f, s.spread);
        Gpu().UseProgram(blur_->Id());
        b->Bind();
        Gpu().BindTexture(0, a->ColorTexture()->Handle());
        glUniform2f(step, offset / w, 0.0f);
        FullscreenPass::Draw();
        a->Bind();
        Gpu().BindTexture(0, b->ColorTexture()->Handle());
        glUniform2f(step, 0.0f, offset / h);
        FullscreenPass::Draw();
        Gpu().Stats().postPasses += 2;
    }
    // Two passes per iteration; the shrinking copy was already booked by Composite. Three
    // iterations at 480x270 make 777,600 pixels.
    PassProfile::Get().Mark("post: blur", std::int64_t(w) * h * 2 * iterations);
    return a;
}

// Each stage reads image, the latest result, and replaces it with its own unless it wrote to the
// output.
void PostProcessor::EndCamera(const PostSettings& settings, ScreenImageHook* const* hooks, int hookCount,
                              const OutputRect& output) {
    output_ = output;
    RenderTarget* scene = scene_;
    // Cleared so that a second EndCamera without a new BeginCamera does nothing.
    scene_ = nullptr;
    if (!scene) return;
    if (!EnsurePrograms()) {
        ReleaseAll();
        return;
    }
    const bool bloom = settings.bloom.enabled;
    const bool blur = settings.blur.enabled && settings.blur.iterations > 0;
    // Null hooks count as stages too, so the loop below has to handle them.
    int stages = (bloom ? 1 : 0) + (blur ? 1 : 0) + std::max(0, hookCount);
    // Must be called exactly once per stage, or the output is written at the wrong one. With bloom
    // and one hook the count goes from 2 to 1, giving bloom a pooled target, then to 0, giving the
    // hook the output.
    auto next = [&](int& left) -> RenderTarget* {
        --left;
        return left > 0 ? Acquire(scene->Width(), scene->Height(), sceneFormat_, false) : nullptr;
    };
    std::shared_ptr<Texture> image = scene->ColorTexture();
    if (stages == 0) ScaleUp(*scene);
    if (bloom) {
        RenderTarget* glow = Bloom(settings.bloom, *scene);
        RenderTarget* dst = next(stages);
        // The pyramid sums its levels; dividing by their number keeps the
        // intensity a plain "how much of the bright part is added".
        float intensity = std::max(0.0f, settings.bloom.intensity) / float(std::max<std::size_t>(1, levels_.size()));
        // Without a glow this is a plain copy, so the stage still passes the image on. With three
        // levels, an intensity of 0.9 becomes 0.3 here.
        Composite(*image, glow ? glow->ColorTexture().get() : nullptr, intensity, dst);
        if (dst) image = dst->ColorTexture();
    }
    if (blur) {
        RenderTarget* small = Blur(settings.blur, *image, scene->Width(), scene->Height());
        RenderTarget* dst = next(stages);
        // Enlarges the small blurred image to full size, or straight to the output if this is the
        // last stage.
        Composite(*small->ColorTexture(), nullptr, 0.0f, dst);
        if (dst) image = dst->ColorTexture();
    }
    for (int i = 0; i < hookCount; ++i) {
        // A hook has to fill dst, because the next stage reads it unconditionally. A null entry
        // copies the image along for the same reason.
        RenderTarget* dst = next(stages);
        if (hooks[i]) hooks[i]->OnRenderImage(*this, image, dst);
        else Blit(image, dst, nullptr);
        PassProfile::Get().Mark("post: screen effects", std::int64_t(scene->Width()) * scene->Height());
        if (dst) image = dst->ColorTexture();
    }
    ReleaseAll();
}

}  // namespace nova
