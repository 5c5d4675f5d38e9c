/*
 * Animates one jagged bolt on the object's own line renderer. Awake finds the line and builds the
 * ray mask, OnEnable resets the clocks, and Update then scrolls the texture, flickers the width,
 * measures the length with a ray and redraws the shape. The shape comes from
 * LightningGunScript::OnOscillate, so the bolt and the gun share one point layout.
 */
#include "weapons/beams/Lightning.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "race/director/RaceState.h"
#include "weapons/beams/LightningGunScript.h"

namespace nova {

void Lightning::Reflect(Reflector& r) {
    r("MaxBeamLength", MaxBeamLength);
    r("Amplitude", Amplitude);
    r("OscillateRate", OscillateRate);
    r("Points", Points);
    r("RandomizeFrames", RandomizeFrames);
    r("BeamFrames", BeamFrames);
    r("FrameStep", FrameStep);
}

void Lightning::Awake() {
    line_ = GetComponent<LineRenderer>();
    layer_ = Layers::GetMask({"Default", "Road", "CheckCollider", "SideWalls", "Obstacles", "Meteor"});
    points_.reserve(32);
}

void Lightning::OnEnable() {
    if (GetTransform().Root().GetGameObject().CompareTag("Enemy")) MaxBeamLength = 23;
    lastFrame_ = lastOscillation_ = 0;
    phaseDrawn_ = false;
    frameNo = BeamFrames.size() > 1 ? 1 : 0;
}

void Lightning::Update() {
    if (!line_ || RaceState::Current().Paused()) return;
    if (!phaseDrawn_) {
        initialBeamOffset = Random::Range(0.0f, 5.0f);
        phaseDrawn_ = true;
    }
    if (Material* m = line_->GetMaterial(0))
        m->SetTextureOffset("_MainTex", Vec2(static_cast<float>(Time::GameTime()) * UVTime + initialBeamOffset, 0));
    lastFrame_ += Time::DeltaTime();
    if (lastFrame_ >= FrameStep && !BeamFrames.empty()) {
        if (RandomizeFrames) frameNo = Random::Range(0, static_cast<int>(BeamFrames.size()));
        // The modulo keeps the index valid whatever frameNo holds. The frame value scales the
        // widths: 1.0 gives 0.14 at the start and 0.05 at the end, 0.35 gives 0.062 and 0.0175.
        const float k = BeamFrames[static_cast<std::size_t>(frameNo) % BeamFrames.size()];
        line_->SetWidths(0.12f * k + 0.02f, 0.05f * k);
        frameNo = (frameNo + 1) % static_cast<int>(BeamFrames.size());
        lastFrame_ = 0;
    }
    Transform& t = GetTransform();
    beamLength = MaxBeamLength;
    RaycastHit hit;
    // The ship's own body is handed to the ray, which starts on that ship.
    const Rigidbody* own = t.Root().GetGameObject().GetComponent<Rigidbody>();
    if (PhysicsWorld* world = PhysicsWorld::Find())
        if (world->Raycast(t.Position(), t.Forward(), MaxBeamLength, hit, layer_, QueryTriggers::Collide, own))
            beamLength = hit.distance;
    // Tiling follows the length, one repeat per 20 m, so a 50 m bolt shows 2.5 and a shortened one
    // is not squeezed.
    if (Material* m = line_->GetMaterial(0)) m->SetTextureScale("_MainTex", Vec2(0.05f * beamLength, 1));
    lastOscillation_ += Time::DeltaTime();
    // A line with fewer than two positions is drawn at once, without waiting for OscillateRate.
    if (lastOscillation_ >= OscillateRate || line_->PositionCount() < 2) {
        LightningGunScript::OnOscillate(points_, beamLength, Points, Amplitude);
        line_->SetUseWorldSpace(false);
        line_->SetPositions(points_);
        lastOscillation_ = 0;
    }
}

}  // namespace nova
