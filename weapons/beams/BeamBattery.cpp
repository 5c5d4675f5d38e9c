/*
 * Runs a weapon whose beams stay open while the fire button is held. StartShooting starts the
 * Shooting routine, which waits for the first press, takes beams from the scene's shot pool and
 * then opens, aims or closes them frame by frame until the time is used up or the ship dies.
 * checkPlasmaBeamState is true while the beams are closed, and it turns the held button into
 * single open and close events. Every run that spawned beams ends by handing them back.
 */
#include "weapons/beams/BeamBattery.h"

#include "engine/core/Random.h"
#include "engine/core/Reflector.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "flight/controls/FireButtonEvents.h"
#include "weapons/mounts/WeaponSounds.h"
#include "weapons/shots/Shot.h"
#include "weapons/shots/ShotPool.h"

#include <algorithm>

namespace nova {

void BeamBattery::Reflect(Reflector& r) {
    r("Points", Points);
    r("beamTemplate", beamTemplate);
    r("reach", reach);
}

void BeamBattery::Start() {
    mask_ = Layers::GetMask({"Default", "Road", "CheckCollider", "SideWalls", "Obstacles", "Meteor"});
    for (const Ref<GameObject>& p : Points) {
        GameObject* point = p.Get();
        // An empty point still gets a null entry, so the three sound lists keep the same indices
        // as Points.
        sourceOpen_.push_back(point ? WeaponSounds::Make(OpenClip(), *point, false) : nullptr);
        sourceLoop_.push_back(point ? WeaponSounds::Make(LoopClip(), *point, true) : nullptr);
        sourceClose_.push_back(point ? WeaponSounds::Make(CloseClip(), *point, false) : nullptr);
    }
    ShotPool::Scene().Prewarm(beamTemplate, static_cast<int>(Points.size()));
}

void BeamBattery::StartShooting(int slot, float) { StartRoutine(Shooting(slot), "Shooting"); }

// Timer counts time used, so lowering it gives time back. With a weapon time of 10 and a share of
// 0.5, 7 becomes 2, while 3 stops at 0, so the rest never exceeds a full load.
void BeamBattery::GiveExtraItemTime() { Timer = std::max(0.0f, Timer - WeaponTime() * DoubleKillShare()); }

float BeamBattery::BeamLength(int i) const {
    return i >= 0 && i < BeamCount() ? beams_[static_cast<std::size_t>(i)].length : 0.0f;
}

CapsuleCollider* BeamBattery::Capsule(int i) const {
    return i >= 0 && i < BeamCount() ? beams_[static_cast<std::size_t>(i)].capsule : nullptr;
}

void BeamBattery::SpawnBeams() {
    // Returns beams left from an earlier run first; otherwise they would stay out of the pool.
    DestroyBeams();
    initialBeamOffset = Random::Range(0.0f, 5.0f);  // the texture's scroll phase, drawn per pick-up
    ShotPool& pool = ShotPool::Scene();
    for (const Ref<GameObject>& p : Points) {
        GameObject* point = p.Get();
        if (!point) continue;
        const Transform& t = point->GetTransform();
        GameObject* o = pool.Take(beamTemplate, t.Position(), t.Rotation());
        if (!o) continue;
        // Set on every take, because the pool serves the whole scene and the object may have had
        // another owner.
        if (Shot* shot = o->GetComponent<Shot>()) shot->SetOwner(Ship());
        Beam b;
        if (!spareLines_.empty()) {  // the lists of the last beams, with their storage
            b.lines = std::move(spareLines_.back());
            spareLines_.pop_back();
        }
        b.object = o;
        b.line = o->GetComponent<LineRenderer>();
        o->GetComponentsInChildren(b.lines, true);
        // The template's first child serves as the impact object that FireLaser moves to the
        // beam's end.
        if (Transform* first = o->GetTransform().GetChild(0)) b.impact = &first->GetGameObject();
        b.capsule = o->GetComponentInChildren<CapsuleCollider>(true);
        o->SetActive(false);  // until the first opening
        beams_.push_back(std::move(b));
    }
    checkPlasmaBeamState = true;
}

void BeamBattery::DestroyBeams() {
    for (Beam& b : beams_)
        if (GameObject* o = b.object.Get()) {
            // A beam with a Shot goes back through Retire; one without is given to the pool
            // directly.
            if (Shot* shot = o->GetComponent<Shot>())
                shot->Retire();
            else
                ShotPool::Scene().Give(*o);
        }
    // Saves the line lists before clear destroys the beams, so the next spawn can reuse their
    // storage.
    for (Beam& b : beams_) spareLines_.push_back(std::move(b.lines));
    beams_.clear();
}

Routine BeamBattery::Shooting(int slot) {
    if (FireButtonEvents* fb = Button(slot)) fb->StartItemTimer(false);
    // Armed: waits for the first press.
    for (Armed a = CheckArmed(slot); a != Armed::Fire; a = CheckArmed(slot)) {
        if (a == Armed::Dead) {
            EndItem(slot);
            co_return;
        }
        co_await WaitFrame();
    }
    SpawnBeams();
    // Starts at the first press, so waiting while armed costs no weapon time.
    Timer = 0;
    while (Timer <= WeaponTime()) {
        // A paused frame is skipped whole: no time is used and the beams keep their state.
        if (Paused()) {
            co_await WaitFrame();
            continue;
        }
        if (ShipDead()) break;
        if (Pressed(slot)) {
            SetPlasmaBeamState(true, slot);
            FireLaser();
            // Time runs only while the button is held: with 5 seconds, holding for 2 and releasing
            // for 10 leaves 3.
            Timer += Time::DeltaTime();
        } else {
            SetPlasmaBeamState(false, slot);
        }
        co_await WaitFrame();
    }
    EndItem(slot);
    // Running out with the button held never reaches the closing branch of SetPlasmaBeamState, so
    // the sounds are ended here.
    if (Open())
        for (std::size_t i = 0; i < sourceLoop_.size(); ++i) {
            WeaponSounds::Stop(sourceLoop_[i]);
            WeaponSounds::Play(sourceClose_[i], 0.8f, 0.8f);
        }
    checkPlasmaBeamState = true;
    DestroyBeams();
}

// Acts only on a change of state. Holding the button calls this every frame, yet the opening
// sounds play and the shot counts once per opening.
void BeamBattery::SetPlasmaBeamState(bool open, int slot) {
    if (open && checkPlasmaBeamState) {
        for (Beam& b : beams_)
            if (GameObject* o = b.object.Get()) o->SetActive(true);
        for (std::size_t i = 0; i < sourceOpen_.size(); ++i) {
            WeaponSounds::Play(sourceOpen_[i], 0.8f, 0.8f);
            WeaponSounds::Play(sourceLoop_[i], 0.95f, 0.95f);
        }
        CountShot(slot);
        checkPlasmaBeamState = false;
    } else if (!open && !checkPlasmaBeamState) {
        for (std::size_t i = 0; i < sourceLoop_.size(); ++i) {
            WeaponSounds::Stop(sourceLoop_[i]);
            WeaponSounds::Play(sourceClose_[i], 0.8f, 0.8f);
        }
        for (Beam& b : beams_)
            if (GameObject* o = b.object.Get()) o->SetActive(false);
        checkPlasmaBeamState = true;
    }
}

void BeamBattery::FireLaser() {
    PhysicsWorld* world = PhysicsWorld::Find();
    for (std::size_t i = 0; i < beams_.size() && i < Points.size(); ++i) {
        Beam& b = beams_[i];
        GameObject* point = Points[i].Get();
        if (!point || !b.object) continue;
        const Transform& p = point->GetTransform();
        const Vec3 from = p.Position();
        const Vec3 forward = p.Forward();
        // The beam (with its capsule and its body) rides on its point.
        b.object->GetTransform().SetPositionAndRotation(from, p.Rotation());
        RaycastHit hit;
        // Triggers count as hits too, and without a physics world the beam is treated as meeting
        // nothing.
        const bool met = world && world->Raycast(from, forward, reach, hit, mask_, QueryTriggers::Collide, ShipBody());
        const float length = met ? hit.distance : reach;
        // A beam that meets nothing hurts further than it is drawn.
        const float capsuleLength = met ? length : reach + missExtra;
        if (CapsuleCollider* c = b.capsule) {
            c->height = capsuleLength;
            // Centring at half the length makes the capsule start at the point: a length of 40 is
            // centred at 20 ahead.
            c->center = Vec3(0, 0, capsuleLength * 0.5f);
        }
        if (GameObject* impact = b.impact.Get())
            impact->GetTransform().SetPosition(met ? hit.point - forward * 0.5f : from + forward * reach);
        if (b.line)
            if (Material* m = b.line->GetMaterial(0)) {
                m->SetTextureOffset("_MainTex", Vec2(static_cast<float>(Time::GameTime()) * UVTime + initialBeamOffset, 0));
                // One texture repeat per 20 units: a beam of 40 shows two, so the pattern does not
                // stretch with length.
                m->SetTextureScale("_MainTex", Vec2(0.05f * length, 1));
            }
        // Stored before Draw, so BeamLength already reports this frame's value.
        b.length = length;
        Draw(b, p, length);
    }
}

}  // namespace nova
