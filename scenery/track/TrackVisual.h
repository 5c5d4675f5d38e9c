#pragma once
// What a track object looks like, as data: the kind of material it is drawn
// with. The builder hands the object's mesh (in the object's frame) straight
// to the render side with it, which keeps the only copy in a mesh renderer;
// tests and tools read the look directly.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace nova {

enum class TrackLook {
    RoadSurface,  // lit, the code-made surface texture
    Glow,         // additive, vertex colours brightened for bloom (road edges, rings, item regions)
    Chevrons,     // additive, scrolling arrow texture
    Underside,    // lit, dark
    Wall,         // translucent energy sheet
    Solid,        // lit, tinted by `color` (obstacles, meteors, planets, gate)
    Emissive,     // unlit, `color` (pads, markers)
    SelfLit,      // lit, tinted by `color`, with a glow of its own so the unlit side still shows (planets, tunnels, canyons)
    RoadWithChevrons,  // RoadSurface with the arrows painted into its texture
};

class TrackVisual : public Component {
public:
    TrackLook look = TrackLook::Solid;
    Color color{1, 1, 1, 1};
    Color accent{1, 1, 1, 1};  // RoadSurface and Chevrons: the line colour of the texture
    float scrollSpeed = 0;  // texture repeats per second along the road (Chevrons)

    void Reflect(Reflector& r) override;
};

}  // namespace nova
