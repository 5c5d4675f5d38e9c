/*
 * Draws bursts from a pool of image objects that are hidden and reused instead of destroyed. Emit
 * starts sparks at the centre, and Update moves, shrinks and fades them until their age reaches
 * the lifetime, which marks a slot as free. Play and Stop only steer whether new bursts follow;
 * live sparks run on by themselves.
 */
#include "race/hud/HudBurst.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/core/SpriteLibrary.h"
#include "engine/ui/widgets/Image.h"

#include <cmath>

namespace nova {

void HudBurst::Reflect(Reflector& r) {
    r("count", count);
    r("lifetime", lifetime);
    r("speed", speed);
    r("sparkSize", sparkSize);
    r("color", color);
    r("sprite", sprite);
    r("loop", loop);
    r("playOnAwake", playOnAwake);
}

void HudBurst::Start() {
    if (playOnAwake) Play();
}

void HudBurst::Play() {
    playing_ = true;
    sinceBurst_ = 0;
    Emit();
}

void HudBurst::Stop() { playing_ = false; }

void HudBurst::Clear() {
    playing_ = false;
    for (Spark& s : sparks_) {
        // A full age marks the spark as spent, so Update skips it and Emit may take it again.
        s.age = lifetime;
        if (Image* image = s.image.Get()) image->GetGameObject().SetActive(false);
    }
}

int HudBurst::LiveSparks() const {
    int n = 0;
    for (const Spark& s : sparks_)
        if (s.age < lifetime && s.image) ++n;
    return n;
}

void HudBurst::Emit() {
    std::shared_ptr<Sprite> glow = SpriteLibrary::Global().Get(sprite);
    // This index moves on through the pool for the whole burst, so each old slot is tried at most
    // once. Sparks still alive are passed over, and new objects are made when the free ones run
    // out.
    std::size_t reused = 0;
    for (int i = 0; i < count; ++i) {
        Spark* s = nullptr;
        while (reused < sparks_.size() && !s) {
            Spark& c = sparks_[reused++];
            if (c.age >= lifetime && c.image) s = &c;
        }
        if (!s) {
            GameObject* o = Engine::Get().CreateObject("Spark", &GetTransform());
            auto* rect = o->AddComponent<RectTransform>();
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            auto* image = o->AddComponent<Image>();
            image->SetRaycastTarget(false);
            image->SetSprite(glow);
            sparks_.push_back({image, {0, 0}, 0});
            // The pointer is taken after the push because growing the vector can move its
            // elements.
            s = &sparks_.back();
            reused = sparks_.size();
        }
        const float angle = Random::Range(0.0f, 6.2831853f);
        const float v = speed * Random::Range(0.45f, 1.0f);
        s->velocity = {std::cos(angle) * v, std::sin(angle) * v};
        s->age = 0;
        if (Image* image = s->image.Get()) {
            image->GetGameObject().SetActive(true);
            if (auto* rect = image->GetGameObject().GetComponent<RectTransform>()) {
                rect->SetAnchoredPosition({0, 0});
                rect->SetSizeDelta({sparkSize, sparkSize});
            }
            image->SetColor(color);
        }
    }
}

void HudBurst::Update() {
    const float dt = Time::UnscaledDeltaTime();
    for (Spark& s : sparks_) {
        Image* image = s.image.Get();
        if (!image || s.age >= lifetime) continue;
        s.age += dt;
        if (s.age >= lifetime) {
            image->GetGameObject().SetActive(false);
            continue;
        }
        const float k = s.age / lifetime;
        if (auto* rect = image->GetGameObject().GetComponent<RectTransform>()) {
            rect->SetAnchoredPosition(rect->AnchoredPosition() + s.velocity * dt);
            // A spark ends at 30 percent of its size: at half its life a size of 46 has shrunk to
            // 29.9.
            const float size = sparkSize * (1.0f - 0.7f * k);
            rect->SetSizeDelta({size, size});
        }
        // Raising to the power of the frame time makes the slowing independent of the frame rate;
        // after one second 8 percent of the speed would remain.
        s.velocity *= std::pow(0.08f, dt);  // sparks slow as they spread
        Color c = color;
        // The square keeps sparks bright at first: at half life they still have 75 percent of
        // their opacity.
        c.a *= 1.0f - k * k;
        image->SetColor(c);
    }
    if (playing_ && loop) {
        sinceBurst_ += dt;
        // The loop timer gains the same time as the sparks, so with an unchanged lifetime the last
        // burst has just expired and its slots are free for the next.
        if (sinceBurst_ >= lifetime) {
            sinceBurst_ = 0;
            Emit();
        }
    }
}

}  // namespace nova
