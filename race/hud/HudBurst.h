#pragma once
// A burst of glowing sparks on a screen-space canvas: the HUD's particle
// effect (the time frame's flash at each elimination, the sparkle behind the
// result notification). Play() throws `count` sparks outward from the object's
// centre; they shrink and fade over `lifetime` seconds of real time, so a
// burst also plays while the game is paused. Stop() lets the live sparks fade
// without new ones.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace nova {

class Image;

class HudBurst : public Component {
public:
    int count = 18;
    float lifetime = 0.7f;
    float speed = 420;       // canvas units per second
    float sparkSize = 46;
    Color color{1.0f, 0.62f, 0.2f, 1.0f};
    std::string sprite = "Hud/Glow";
    bool loop = false;        // a new burst each lifetime while playing
    bool playOnAwake = false;

    void Reflect(Reflector& r) override;
    void Start() override;
    void Update() override;

    void Play();
    void Stop();
    // Stops and takes every spark off the screen at once.
    void Clear();
    bool IsPlaying() const { return playing_; }
    // Sparks on screen now.
    int LiveSparks() const;

private:
    struct Spark {
        Ref<Image> image;
        Vec2 velocity{0, 0};
        float age = 0;
    };
    void Emit();
    std::vector<Spark> sparks_;
    bool playing_ = false;
    float sinceBurst_ = 0;
};

}  // namespace nova
