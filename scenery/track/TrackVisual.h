#pragma once
// What a track object looks like, as data: its mesh (in the object's frame)
// and the kind of material it is drawn with. The render side turns it into a
// mesh renderer; tests and tools read it directly.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "scenery/track/TrackMeshData.h"

#include <memory>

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
    std::shared_ptr<const TrackMeshData> mesh;

    void Reflect(Reflector& r) override;
};

}  // namespace nova
