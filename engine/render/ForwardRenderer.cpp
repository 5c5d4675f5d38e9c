/*
 * Draws one frame of a RenderWorld with OpenGL, camera by camera. Render sends particle and ribbon
 * vertices to the GPU once, orders the cameras by depth, then runs DrawCamera for each of them.
 * DrawCamera fills the uniform block, culls and sorts the items into visible_, uploads mesh
 * matrices in that same order and draws opaque items, sky and transparent items, with an offscreen
 * pass around it when effects or scaling need one. Those steps share visible_, cameraPos_ and the
 * instance buffer, so their order matters. Initialize must have run first, and GL state goes
 * mostly through the Gpu() cache, which has to be invalidated whenever other code has touched the
 * context.
 */
#include "engine/render/ForwardRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/FullscreenPass.h"
#include "engine/render/GpuState.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PassProfile.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Skybox.h"
#include "engine/render/Texture.h"

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <string>

namespace nova {

// Mirrors the std140 "Frame" block in ShaderProgram::Prelude.
struct ForwardRenderer::FrameBlock {
    // Only mat4 and vec4 members, because std140 pads vec3 and float arrays to 16 bytes and C++
    // does not. Keep to these types and to the order of the shader's block, or each later field is
    // read from the wrong place.
    glm::mat4 view, proj, viewProj, invViewProj;
    glm::vec4 cameraPos, ambient;
    glm::vec4 dirLightDir[2], dirLightColor[2];
    glm::vec4 lightPos[4], lightDir[4], lightColor[4];
    glm::vec4 counts, screen;
};

namespace {

// Leaves `buffer` bound to GL_ARRAY_BUFFER with fresh, undefined contents; callers rely on that
// binding for the glBufferSubData calls that follow. Capacity at least doubles when it grows and
// does not shrink: from 1024, a need of 1500 bytes gives 2048, while a need of 5000 gives 5000.
template <typename T>
void StreamUpload(GLuint buffer, std::size_t& capacity, std::size_t bytes) {
    Gpu().BindArrayBuffer(buffer);
    std::size_t want = std::max<std::size_t>(bytes, 1024);
    if (want > capacity) capacity = std::max(want, capacity * 2);
    // Orphan the old storage so the driver never waits for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
}

}  // namespace

// Makes GL calls if Initialize ran and Shutdown did not, so the context must still be current
// then.
ForwardRenderer::~ForwardRenderer() { Shutdown(); }

// A second call returns at once. After a Shutdown it may be called again, since that resets the
// handles, capacities and flag.
bool ForwardRenderer::Initialize(bool halfFloatTargets) {
    if (initialized_) return true;
    Gpu().Invalidate();
    glGenBuffers(1, &frameUbo_);
    glBindBuffer(GL_UNIFORM_BUFFER, frameUbo_);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, ShaderProgram::kFrameBlockBinding, frameUbo_);
    glGenBuffers(1, &instanceVbo_);
    glGenBuffers(1, &particleVbo_);
    glGenBuffers(1, &ribbonVbo_);

    // The particle attributes get only their enable bits and divisors here. Their pointers depend
    // on each item's offset in the stream, so DrawVisible sets them before each draw. Divisor 1
    // advances them once per particle instead of once per corner.
    glGenVertexArrays(1, &particleVao_);
    Gpu().BindVertexArray(particleVao_);
    Gpu().BindArrayBuffer(particleVbo_);
    glEnableVertexAttribArray(VertexSlot::InstanceA);
    glVertexAttribDivisor(VertexSlot::InstanceA, 1);
    glEnableVertexAttribArray(VertexSlot::InstanceB);
    glVertexAttribDivisor(VertexSlot::InstanceB, 1);

    // The ribbon pointers can be set once, from offset zero, because glDrawArrays takes a first
    // vertex. They stay valid when StreamUpload reallocates the storage, as the vertex array
    // refers to the buffer by name.
    glGenVertexArrays(1, &ribbonVao_);
    Gpu().BindVertexArray(ribbonVao_);
    Gpu().BindArrayBuffer(ribbonVbo_);
    const GLsizei stride = sizeof(RibbonVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RibbonVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RibbonVertex, tangent)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RibbonVertex, uv)));
    glEnableVertexAttribArray(3);
    // Four normalised bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(RibbonVertex, color)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RibbonVertex, offset)));
    Gpu().BindVertexArray(0);

    glFrontFace(GL_CW);  // front faces wind clockwise on screen in our left-handed world
    post_.SetHalfFloatAvailable(halfFloatTargets);
    // glGetString may return null, which must not reach std::string.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    // Medium precision is turned on for renderers other than Mesa's software rasterisers,
    // recognised by name.
    ShaderProgram::SetMediumPrecisionFragments(name.find("llvmpipe") == std::string::npos &&
                                               name.find("softpipe") == std::string::npos);
    // A GL error is logged but does not stop the start. glGetError also reports errors raised
    // earlier on the context, so the cause may lie before this method.
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) Log::warning("Renderer: GL error 0x{:x} while starting", err);
    initialized_ = true;
    return true;
}

void ForwardRenderer::Shutdown() {
    if (!initialized_) return;
    post_.Release();
    FullscreenPass::Release();
    // The cache forgets each name before it is deleted: GL may hand the same number to a new
    // object, and a stale entry would make the cache skip a bind that is needed.
    for (GLuint* b : {&frameUbo_, &instanceVbo_, &particleVbo_, &ribbonVbo_}) {
        Gpu().ForgetBuffer(*b);
        glDeleteBuffers(1, b);
        *b = 0;
    }
    for (GLuint* v : {&particleVao_, &ribbonVao_}) {
        Gpu().ForgetVertexArray(*v);
        glDeleteVertexArrays(1, v);
        *v = 0;
    }
    instanceCapacity_ = particleCapacity_ = ribbonCapacity_ = 0;
    initialized_ = false;
}

// The world is not const because the renderer writes streamOffset and the visible flags into its
// items. Before Initialize it only resets the counters and returns, so last_ and lastCpuMs_ keep
// their earlier values.
void ForwardRenderer::Render(RenderWorld& world, int screenWidth, int screenHeight) {
    auto start = std::chrono::steady_clock::now();
    Gpu().ResetStats();
    prepareMs_ = 0.0;
    if (!initialized_) return;
    // Another renderer on the same context (the UI's) sets blending, culling and
    // depth state behind the cache's back: drawing opaque objects with its
    // blending and without culling cost as much as the rest of the frame.
    Gpu().Invalidate();
    // Bound again each frame because other code on the context may have used this binding point or
    // changed the winding.
    glBindBufferBase(GL_UNIFORM_BUFFER, ShaderProgram::kFrameBlockBinding, frameUbo_);
    glFrontFace(GL_CW);
    Texture::SetTrilinearFiltering(QualitySettings::Current().trilinearFiltering);
    // Once per frame, before any camera: the streams do not depend on the view, so all cameras
    // read the same data through streamOffset.
    UploadStreams(world);
    auto& cams = world.Cameras();
    // Sorts indices, leaving the world's cameras in place. Equal depths keep their list order:
    // depths 1, 0, 0 give the order 1, 2, 0.
    cameraOrder_.clear();
    for (std::uint32_t i = 0; i < cams.size(); ++i) cameraOrder_.push_back(i);
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer.
    for (std::size_t i = 1; i < cameraOrder_.size(); ++i)
        for (std::size_t j = i; j > 0 && cams[cameraOrder_[j]].depth < cams[cameraOrder_[j - 1]].depth; --j)
            std::swap(cameraOrder_[j], cameraOrder_[j - 1]);
    ClearScreenUnlessCovered(world, screenWidth, screenHeight);
    for (std::uint32_t i : cameraOrder_) DrawCamera(world, cams[i], screenWidth, screenHeight);
    post_.Trim();
    Gpu().SetScissor(false);
    // What draws after the cameras (the screen-space UI) covers the whole
    // screen, whatever corner the last camera drew into.
    Gpu().Viewport(0, 0, screenWidth, screenHeight);
    // Copied after the last camera, so the counters cover the uploads and every camera of this
    // frame.
    last_ = Gpu().Stats();
    lastCpuMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The screen starts each frame undefined. When the first camera that draws on
// it covers all of it and clears it (or its sky or effects write every pixel),
// clearing it here as well would touch every pixel once more for nothing.
void ForwardRenderer::ClearScreenUnlessCovered(RenderWorld& world, int screenWidth, int screenHeight) {
    for (std::uint32_t i : cameraOrder_) {
        const RenderCamera& c = world.Cameras()[i];
        // Cameras with their own target do not touch the screen, so they cannot cover it.
        if (c.target) continue;
        const glm::vec4 r = glm::clamp(c.viewport, glm::vec4(0.0f), glm::vec4(1.0f));
        const bool fills = r.x <= 0.0f && r.y <= 0.0f && r.z >= 1.0f && r.w >= 1.0f;
        if (fills && (c.clear == ClearMode::Skybox || c.clear == ClearMode::SolidColor)) return;
        // Only the first camera on the screen decides; later ones draw over what it left.
        break;
    }
    Gpu().BindFramebuffer(0);
    Gpu().SetScissor(false);
    Gpu().Viewport(0, 0, screenWidth, screenHeight);
    // glClear obeys the depth and colour write masks, so both must be on or the clear would skip
    // those buffers.
    Gpu().SetDepth(true, true);
    Gpu().SetColorMask(true);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void ForwardRenderer::UploadStreams(RenderWorld& world) {
    std::size_t particles = 0, ribbon = 0;
    // Lays all emitters end to end in one buffer, and all ribbons in another. Offsets count
    // elements, not bytes: emitters of 100 and 50 particles get offsets 0 and 100 in a buffer of
    // 150. A ribbon under three vertices forms no triangle and gets no space.
    for (DrawItem& d : world.Items()) {
        if (d.kind == DrawKind::Particles && d.particles && d.count) {
            d.streamOffset = static_cast<std::uint32_t>(particles);
            particles += d.count;
        } else if (d.kind == DrawKind::Ribbon && d.ribbon && d.count >= 3) {
            d.streamOffset = static_cast<std::uint32_t>(ribbon);
            ribbon += d.count;
        }
    }
    if (particles) {
        StreamUpload<ParticleInstance>(particleVbo_, particleCapacity_, particles * sizeof(ParticleInstance));
        // The test must match the one in the first loop: an item let through only here would be
        // written at an offset that was not assigned this frame.
        for (const DrawItem& d : world.Items())
            if (d.kind == DrawKind::Particles && d.particles && d.count)
                glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(d.streamOffset * sizeof(ParticleInstance)),
                                static_cast<GLsizeiptr>(d.count * sizeof(ParticleInstance)), d.particles);
        Gpu().Stats().bytesUploaded += static_cast<std::int64_t>(particles * sizeof(ParticleInstance));
    }
    if (ribbon) {
        StreamUpload<RibbonVertex>(ribbonVbo_, ribbonCapacity_, ribbon * sizeof(RibbonVertex));
        for (const DrawItem& d : world.Items())
            if (d.kind == DrawKind::Ribbon && d.ribbon && d.count >= 3)
                glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(d.streamOffset * sizeof(RibbonVertex)),
                                static_cast<GLsizeiptr>(d.count * sizeof(RibbonVertex)), d.ribbon);
        Gpu().Stats().bytesUploaded += static_cast<std::int64_t>(ribbon * sizeof(RibbonVertex));
    }
}

// Runs for each camera, since the matrices, the chosen lights and the target size all depend on
// it. Width and height are those of the surface drawn to, which is the scaled size when the scene
// goes offscreen.
void ForwardRenderer::FillFrameBlock(const RenderWorld& world, const RenderCamera& camera, const glm::mat4& view,
                              const glm::mat4& proj, int width, int height) {
    FrameBlock f{};
    f.view = view;
    f.proj = proj;
    f.viewProj = proj * view;
    // Takes clip-space positions back to world space.
    f.invViewProj = glm::inverse(f.viewProj);
    const RenderSettings& rs = world.Settings();
    f.cameraPos = glm::vec4(camera.position, rs.time);
    f.ambient = glm::vec4(rs.ambientColor * std::max(0.0f, rs.ambientIntensity), 1.0f);
    // Two strongest directional lights, nearest local lights up to the quality's budget.
    const RenderLight* dir[2] = {};
    int dirCount = 0;
    const RenderLight* local[4] = {};
    float localScore[4] = {};
    int localCount = 0;
    const int localBudget = std::clamp(QualitySettings::Current().pixelLightCount, 0, 4);
    for (const RenderLight& l : world.Lights()) {
        // A light counts only if its mask shares a layer bit with the camera's; the masks of
        // single items are not consulted here.
        if (l.intensity <= 0.0f || (l.cullingMask & camera.cullingMask) == 0) continue;
        if (l.type == LightType::Directional) {
            if (dirCount < 2) {
                dir[dirCount++] = &l;
            } else {
                // Both slots are taken, so a brighter light replaces the weaker one. With
                // intensities 1.0 and 0.4 held, a light of 0.6 takes the second slot; an equal one
                // changes nothing.
                int weaker = dir[0]->intensity < dir[1]->intensity ? 0 : 1;
                if (l.intensity > dir[weaker]->intensity) dir[weaker] = &l;
            }
            continue;
        }
        // Distance from the camera to the edge of the light's reach, lower being better and
        // negative meaning the camera is inside. A light 30 away with range 25 scores 5 and beats
        // one 10 away with range 2, which scores 8.
        float score = glm::length(l.position - camera.position) - l.range;
        if (localCount < localBudget) {
            local[localCount] = &l;
            localScore[localCount++] = score;
        } else if (localBudget > 0) {
            int worst = 0;
            for (int i = 1; i < localCount; ++i)
                if (localScore[i] > localScore[worst]) worst = i;
            // The list is full, so the new light must beat the worst one held. The score moves
            // along with the pointer, or later comparisons would use the old light's value.
            if (score < localScore[worst]) local[worst] = &l, localScore[worst] = score;
        }
    }
    for (int i = 0; i < dirCount; ++i) {
        const RenderLight& l = *dir[i];
        // Normalising a zero vector would give NaN, so such a light shines straight down.
        glm::vec3 d = glm::length(l.direction) > 1e-6f ? glm::normalize(l.direction) : glm::vec3(0, -1, 0);
        // Negated: the shader receives the direction towards the light, not the way it shines.
        f.dirLightDir[i] = glm::vec4(-d, 1.0f);
        f.dirLightColor[i] = glm::vec4(l.color * l.intensity, 1.0f);
    }
    for (int i = 0; i < localCount; ++i) {
        const RenderLight& l = *local[i];
        // The range is kept above zero so that it can be divided by.
        f.lightPos[i] = glm::vec4(l.position, std::max(l.range, 1e-3f));
        glm::vec3 d = glm::length(l.direction) > 1e-6f ? glm::normalize(l.direction) : glm::vec3(0, 0, 1);
        // Spot angles are full cone angles, while the cosines need half angles. A spotAngle of 60
        // with no inner angle gives outer 30 and inner 24, stored as cosines of about 0.866 and
        // 0.914. The inner cone is never wider than the outer.
        float outer = std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f;
        float inner = l.innerSpotAngle > 0 ? std::min(l.innerSpotAngle * 0.5f, outer) : outer * 0.8f;
        bool spot = l.type == LightType::Spot;
        // For a point light, -2 lies below any cosine, so no direction can fall outside its cone.
        f.lightDir[i] = glm::vec4(d, spot ? std::cos(glm::radians(outer)) : -2.0f);
        f.lightColor[i] = glm::vec4(l.color * l.intensity, spot ? std::cos(glm::radians(inner)) : 1.0f);
    }
    f.counts = glm::vec4(float(dirCount), float(localCount), 0, 0);
    // Set before Collect asks the materials for their programs, and again for each camera, as the
    // counts can differ between them.
    Shader::SetLightCounts(dirCount, localCount);
    Shader::SetPixelLighting(QualitySettings::Current().pixelLighting);
    f.screen = glm::vec4(float(width), float(height), 1.0f / std::max(width, 1), 1.0f / std::max(height, 1));
    glBindBuffer(GL_UNIFORM_BUFFER, frameUbo_);
    // Gives the buffer new storage each time, so draws already queued for an earlier camera still
    // read their own values.
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), &f, GL_DYNAMIC_DRAW);
    Gpu().Stats().bytesUploaded += sizeof(FrameBlock);
}

// Fills visible_ with the items this camera draws, in final draw order. cameraPos_ and
// cameraForward_ must already belong to this camera, because the sort depth comes from them.
void ForwardRenderer::Collect(RenderWorld& world, const RenderCamera& camera, const glm::mat4& vp) {
    visible_.clear();
    glm::vec4 planes[6];
    // The frustum planes come from sums and differences of the matrix rows: a point is inside the
    // left one when x + w >= 0, which is row 3 plus row 0. All six point inwards.
    glm::vec4 r0 = glm::row(vp, 0), r1 = glm::row(vp, 1), r2 = glm::row(vp, 2), r3 = glm::row(vp, 3);
    planes[0] = r3 + r0, planes[1] = r3 - r0, planes[2] = r3 + r1;
    planes[3] = r3 - r1, planes[4] = r3 + r2, planes[5] = r3 - r2;
    // With unit normals the plane test yields a true distance, comparable with a radius. The lower
    // bound avoids dividing by zero.
    for (glm::vec4& p : planes) p /= std::max(glm::length(glm::vec3(p)), 1e-8f);
    auto& items = world.Items();
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        DrawItem& d = items[i];
        if (!d.material || !(camera.cullingMask & (1u << d.layer))) continue;
        if (d.kind == DrawKind::Mesh && !d.mesh) continue;
        if (d.kind != DrawKind::Mesh && (d.count == 0 || (d.kind == DrawKind::Ribbon && d.count < 3))) continue;
        // An item is dropped once its sphere lies wholly behind one plane. With radius 2, a centre
        // 3 units outside is culled and one 1 unit outside stays.
        bool inside = true;
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), d.center) + p.w < -d.radius) {
                inside = false;
                break;
            }
        if (!inside) {
            ++Gpu().Stats().objectsCulled;
            continue;
        }
        ShaderProgram* prog = d.material->Program();
        if (!prog) continue;
        // Only ever set here, never cleared, so one camera that sees the item is enough.
        if (d.visibleFlag) *d.visibleFlag = true;
        Visible v;
        v.queue = d.material->RenderQueue();
        v.order = d.sortingOrder;
        // Distance along the view direction, not straight to the camera, so items side by side on
        // a plane facing the camera count as equally deep.
        v.depth = glm::dot(d.center - cameraPos_, cameraForward_);
        v.program = prog->Serial();
        v.material = d.material->Id();
        // A sort key that brings equal meshes together: mesh 5 with submesh 2 gives 82.
        // DrawVisible still compares the real pointers and submesh numbers before it merges items.
        v.mesh = d.kind == DrawKind::Mesh ? d.mesh->Id() * 16u + static_cast<std::uint32_t>(d.subMesh & 15) : 0;
        v.index = i;
        v.runDepth = v.depth;
        visible_.push_back(v);
    }
    auto byState = [](const Visible& a, const Visible& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        // For blended items the order on screen comes before saving state changes, so equal meshes
        // are merged only where they happen to be neighbours.
        if (a.queue >= RenderQueue::FirstTransparent) {
            if (a.order != b.order) return a.order < b.order;
            if (a.depth != b.depth) return a.depth > b.depth;  // far to near
        }
        if (a.program != b.program) return a.program < b.program;
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.depth != b.depth) return a.depth < b.depth;
        // The index breaks the last ties. std::sort is not stable, and without this equal items
        // could swap places between frames and flicker.
        return a.index < b.index;
    };
    std::sort(visible_.begin(), visible_.end(), byState);
    OrderOpaqueRunsFrontToBack();
}

// Opaque runs of one mesh and material (one instanced draw each, their objects
// near to far) are drawn nearest run first, so the depth test rejects what
// they hide before it is shaded. Runs keep their place within a queue.
void ForwardRenderer::OrderOpaqueRunsFrontToBack() {
    // Needs visible_ sorted by state already, so that a run is contiguous and its first item is
    // its nearest.
    const std::size_t opaque = OpaqueCount();
    for (std::size_t i = 0; i < opaque;) {
        std::size_t n = 1;
        const Visible& first = visible_[i];
        while (i + n < opaque && visible_[i + n].queue == first.queue && visible_[i + n].program == first.program &&
               visible_[i + n].material == first.material && visible_[i + n].mesh == first.mesh)
            ++n;
        // The whole run takes its nearest depth. If run A holds depths 20 and 30 and run B holds 4
        // and 50, B gets 4 and A gets 20, so B is drawn first, including its item at 50.
        for (std::size_t k = 0; k < n; ++k) visible_[i + k].runDepth = first.depth;
        i += n;
    }
    std::sort(visible_.begin(), visible_.begin() + static_cast<std::ptrdiff_t>(opaque),
              [](const Visible& a, const Visible& b) {
                  if (a.queue != b.queue) return a.queue < b.queue;
                  if (a.runDepth != b.runDepth) return a.runDepth < b.runDepth;
                  // Runs of equal nearest depth are still told apart by state; otherwise their
                  // items would mix and break up the instanced draws.
                  if (a.program != b.program) return a.program < b.program;
                  if (a.material != b.material) return a.material < b.material;
                  if (a.mesh != b.mesh) return a.mesh < b.mesh;
                  if (a.depth != b.depth) return a.depth < b.depth;
                  return a.index < b.index;
              });
}

// Counts from the front, which works only because visible_ is sorted by queue first.
std::size_t ForwardRenderer::OpaqueCount() const {
    std::size_t n = 0;
    while (n < visible_.size() && visible_[n].queue < RenderQueue::FirstTransparent) ++n;
    return n;
}

// Writes one matrix per visible mesh item, in the order of visible_. It must run after the final
// sort, and particles and ribbons take no slot; DrawVisible counts slots by the same rule.
void ForwardRenderer::UploadInstances(const RenderWorld& world, const RenderCamera& camera) {
    instances_.clear();
    const auto& items = world.Items();
    glm::mat3 camRot = glm::mat3_cast(glm::normalize(camera.rotation));
    for (const Visible& v : visible_) {
        const DrawItem& d = items[v.index];
        if (d.kind != DrawKind::Mesh) continue;
        if (!d.billboard) {
            instances_.push_back(d.model);
            continue;
        }
        glm::mat4 m(1.0f);
        // The scale is the length of each model column. The camera's axes then replace the
        // rotation, and the fourth column keeps the position.
        glm::vec3 scale(glm::length(glm::vec3(d.model[0])), glm::length(glm::vec3(d.model[1])),
                        glm::length(glm::vec3(d.model[2])));
        for (int c = 0; c < 3; ++c) m[c] = glm::vec4(camRot[c] * scale[c], 0.0f);
        m[3] = d.model[3];
        instances_.push_back(m);
    }
    if (instances_.empty()) return;
    std::size_t bytes = instances_.size() * sizeof(glm::mat4);
    StreamUpload<glm::mat4>(instanceVbo_, instanceCapacity_, bytes);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
    Gpu().Stats().bytesUploaded += static_cast<std::int64_t>(bytes);
}

// Skips all work when material and program are both unchanged. The program is compared too,
// because one material can return a different program later. It returns false when there is none,
// and the caller then draws nothing.
bool ForwardRenderer::BindMaterial(Material& material) {
    ShaderProgram* prog = material.Program();
    if (!prog) return false;
    if (&material == lastMaterial_ && prog == lastProgram_) return true;
    Gpu().UseProgram(prog->Id());
    material.Apply(*prog);
    Gpu().SetBlend(material.Blend());
    Gpu().SetDepth(material.ZTest(), material.ZWrite());
    Gpu().SetCull(material.Cull());
    lastMaterial_ = &material;
    lastProgram_ = prog;
    ++Gpu().Stats().materialChanges;
    return true;
}

void ForwardRenderer::DrawVisible(RenderWorld& world, std::size_t begin, std::size_t end) {
    auto& items = world.Items();
    RenderStats& stats = Gpu().Stats();
    const bool perDraw = PassProfile::Get().PerDraw();
    // The sky or a post pass may have bound another program since the last call, so nothing is
    // assumed to be still bound.
    lastMaterial_ = nullptr;
    lastProgram_ = nullptr;
    // Instance data was laid out in the order of visible_: skip the meshes before `begin`.
    std::size_t instance = 0;
    for (std::size_t i = 0; i < begin; ++i)
        if (items[visible_[i].index].kind == DrawKind::Mesh) ++instance;
    for (std::size_t i = begin; i < end;) {
        DrawItem& d = items[visible_[i].index];
        if (d.kind == DrawKind::Mesh) {
            // A run of the same mesh, submesh and material becomes one instanced draw.
            std::size_t n = 1;
            while (i + n < end) {
                const DrawItem& e = items[visible_[i + n].index];
                if (e.kind != DrawKind::Mesh || e.mesh != d.mesh || e.material != d.material || e.subMesh != d.subMesh)
                    break;
                ++n;
            }
            const SubMesh& sub = d.mesh->GetSubMesh(d.subMesh);
            // The material comes before the mesh, and the mesh must be bound before the pointers
            // below, because glVertexAttribPointer records into the vertex array bound at that
            // moment.
            if (sub.indexCount && BindMaterial(*d.material) && d.mesh->Bind()) {
                // A matrix attribute takes four slots, one per column. The pointers are moved to
                // the run's first matrix: for instance 10 the columns start at bytes 640, 656, 672
                // and 688.
                Gpu().BindArrayBuffer(instanceVbo_);
                for (GLuint c = 0; c < 4; ++c)
                    glVertexAttribPointer(VertexSlot::Model0 + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                          reinterpret_cast<void*>(instance * sizeof(glm::mat4) + c * sizeof(glm::vec4)));
                // The index offset is in bytes and indices are 32 bits wide, so firstIndex 300
                // becomes 1200.
                glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                                        reinterpret_cast<void*>(static_cast<std::size_t>(sub.firstIndex) * 4),
                                        static_cast<GLsizei>(n));
                ++stats.drawCalls;
                stats.triangles += std::int64_t(sub.indexCount / 3) * std::int64_t(n);
                if (perDraw) PassProfile::Get().Mark(d.material->Name() + " / " + d.mesh->Name());
                if (n > 1) ++stats.instancedDraws;
                stats.objectsDrawn += static_cast<int>(n);
            }
            // Advances even when the run was not drawn, since its matrices are in the buffer all
            // the same; otherwise every later mesh would use the wrong ones.
            instance += n;
            i += n;
            continue;
        }
        if (BindMaterial(*d.material)) {
            if (d.kind == DrawKind::Particles) {
                Gpu().BindVertexArray(particleVao_);
                Gpu().BindArrayBuffer(particleVbo_);
                std::size_t base = static_cast<std::size_t>(d.streamOffset) * sizeof(ParticleInstance);
                glVertexAttribPointer(VertexSlot::InstanceA, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                                      reinterpret_cast<void*>(base));
                glVertexAttribPointer(VertexSlot::InstanceB, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleInstance),
                                      reinterpret_cast<void*>(base + offsetof(ParticleInstance, color)));
                // Each particle is one instance of a four-corner strip, which makes two triangles.
                glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(d.count));
                stats.particlesDrawn += static_cast<int>(d.count);
                if (perDraw) PassProfile::Get().Mark(d.material->Name() + " / particles");
                stats.triangles += 2 * std::int64_t(d.count);
            } else {
                Gpu().BindVertexArray(ribbonVao_);
                glDrawArrays(GL_TRIANGLE_STRIP, static_cast<GLint>(d.streamOffset), static_cast<GLsizei>(d.count));
                if (perDraw) PassProfile::Get().Mark(d.material->Name() + " / ribbon");
                // A strip of n vertices holds n - 2 triangles, and Collect let no ribbon under
                // three through.
                stats.triangles += std::int64_t(d.count) - 2;
            }
            ++stats.drawCalls;
        }
        ++i;
    }
}

void ForwardRenderer::DrawCamera(RenderWorld& world, const RenderCamera& camera, int screenW, int screenH) {
    int tw = camera.target ? camera.target->Width() : screenW;
    int th = camera.target ? camera.target->Height() : screenH;
    glm::vec4 r = glm::clamp(camera.viewport, glm::vec4(0.0f), glm::vec4(1.0f));
    // Turns the normalised viewport into pixels and cuts it off at the target's edge. On a width
    // of 1000, x 0.5 and width 0.75 give vx 500 and vw 500 rather than 750. An empty result skips
    // the camera.
    int vx = static_cast<int>(std::floor(r.x * tw)), vy = static_cast<int>(std::floor(r.y * th));
    int vw = std::min(static_cast<int>(std::lround(r.z * tw)), tw - vx);
    int vh = std::min(static_cast<int>(std::lround(r.w * th)), th - vy);
    if (vw <= 0 || vh <= 0) return;
    ++Gpu().Stats().cameras;

    // A camera that fills the screen draws at the quality's render scale; its
    // post effects (or one plain pass) bring the image up to full size. A camera
    // in a corner of the screen (the minimap) draws at full size straight onto
    // it, so what it leaves undrawn keeps showing the race behind it.
    const bool fillsScreen = vx == 0 && vy == 0 && vw == tw && vh == th;
    const float scale = camera.target || !fillsScreen
                            ? 1.0f
                            : std::clamp(QualitySettings::Current().renderScale, 0.25f, 1.0f);
    // At 1920 x 1080 and scale 0.75 the scene is drawn at 1440 x 810, and `scaled` then forces the
    // offscreen path even without effects.
    const int sw = std::max(1, static_cast<int>(std::lround(vw * scale)));
    const int sh = std::max(1, static_cast<int>(std::lround(vh * scale)));
    const bool scaled = sw != vw || sh != vh;
    const bool effects = (camera.post && camera.post->Active()) || camera.hookCount > 0 || scaled;
    GLuint destination = camera.target ? camera.target->Framebuffer() : 0;
    const int dw = effects ? sw : vw, dh = effects ? sh : vh;
    // Made ready (baked) before the target and scissor are set. It covers
    // every pixel the objects leave, so only depth needs clearing under it.
    Skybox* sky = camera.clear == ClearMode::Skybox ? world.Settings().skybox : nullptr;
    // A sky that is not ready is treated as absent, and the clear below then fills the colour with
    // black.
    if (sky && !sky->Prepare()) sky = nullptr;
    PassProfile& profile = PassProfile::Get();
    profile.Start();
    if (effects) {
        // High precision needs bloom on, its own flag set and the quality level's consent.
        bool hp = camera.post ? camera.post->bloom.enabled && camera.post->bloom.highPrecision &&
                                    QualitySettings::Current().halfFloatTargets
                              : false;
        RenderTarget* scene = post_.BeginCamera(sw, sh, hp);
        scene->Bind();
        Gpu().SetScissor(false);
    } else {
        Gpu().BindFramebuffer(destination);
        Gpu().Viewport(vx, vy, vw, vh);
        bool partial = vx != 0 || vy != 0 || vw != tw || vh != th;
        // The viewport does not limit glClear but the scissor does, so a camera in a corner needs
        // it to keep its clear off the rest of the target.
        Gpu().SetScissor(partial, vx, vy, vw, vh);
    }

    cameraPos_ = camera.position;
    cameraForward_ = glm::normalize(camera.rotation) * glm::vec3(0, 0, 1);
    glm::mat4 view = camera.ViewMatrix();
    // The aspect comes from the output size, not the scaled one, whose rounding could stretch the
    // image slightly.
    glm::mat4 proj = camera.ProjectionMatrix(float(vw) / float(vh));
    FillFrameBlock(world, camera, view, proj, dw, dh);

    // The last material drawn may have turned depth writes off, and glClear would then leave the
    // old depth in place.
    Gpu().SetDepth(true, true);
    Gpu().SetColorMask(true);
    switch (camera.clear) {
        case ClearMode::Skybox:
        case ClearMode::SolidColor: {
            if (sky) {
                glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                break;
            }
            glm::vec4 bg = camera.clear == ClearMode::Skybox ? glm::vec4(0, 0, 0, 1) : camera.background;
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        }
        case ClearMode::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
        case ClearMode::Nothing: break;
    }
    const std::int64_t area = std::int64_t(dw) * dh;
    profile.Mark("clear", camera.clear == ClearMode::Nothing || sky ? 0 : area);

    auto prep = std::chrono::steady_clock::now();
    Collect(world, camera, proj * view);
    UploadInstances(world, camera);
    prepareMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - prep).count();
    // Opaque objects, then the sky where none of them is, then what blends over both.
    const std::size_t opaque = OpaqueCount();
    DrawVisible(world, 0, opaque);
    profile.Mark("opaque");
    if (sky) {
        sky->Draw();
        profile.Mark("sky");
    }
    // Starts at `opaque`, so DrawVisible first steps over the matrices of the opaque meshes.
    DrawVisible(world, opaque, visible_.size());
    profile.Mark("transparent");

    if (effects) {
        static const PostSettings none;
        Gpu().SetScissor(false);
        // Processes the offscreen image and writes it into this camera's rectangle of the real
        // target. A camera without settings passes the empty defaults, so its hooks and the
        // upscaling still run.
        post_.EndCamera(camera.post ? *camera.post : none, camera.hooks, camera.hookCount,
                        OutputRect{destination, vx, vy, vw, vh});
    }
}

}  // namespace nova
