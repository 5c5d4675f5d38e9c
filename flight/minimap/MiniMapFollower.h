#pragma once
// The minimap: a second, top-down camera (tagged "MinimapCamera") that hangs
// over the player's ship, turns with its heading and draws into a square
// viewport in the screen's upper left corner. It sees only the "Minimap"
// layer: a round map under it (a disc mesh inside an orange ring; its
// material's "_MaskTex" carries the map, scrolled against the player's
// movement so the map stays put on the ground) and one marker sprite per
// ship at a fixed height, turning with its ship. A ship that leaves a
// knockout race leaves a red cross where it went out, fading; a computer
// ship swaps its marker for a wreck while it is dead.
//
// The camera shows up once the start sequence's fly-over has ended.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace nova {

class Camera;
class Material;
class MeshRenderer;
class SpriteRenderer;
struct SpriteImage;
class Texture;

class MiniMapFollower : public Component {
public:
    struct StateMiniMapMarker {
        Ref<GameObject> markerTransform;  // the marker sprite's object
        Ref<GameObject> trackedObject;
        Ref<SpriteRenderer> sprite;
        float knockedOutSeconds = -1;  // >= 0: the ship left the race that long ago
    };

    Ref<GameObject> player;
    Ref<GameObject> MiniMap;
    Ref<MeshRenderer> MiniMapMask;
    Vec3 MiniMapScale{1, 1, 1};
    Vec3 initialPos{0, 0, 0};
    std::vector<StateMiniMapMarker> stateMiniMapMarker;

    std::string playerMarker = "textures/minimap/PlayerMinimapMarker.png";
    std::string enemyMarker = "textures/minimap/EnemyMinimapMarker.png";
    std::string enemyDeathMarker = "textures/minimap/EnemyDeathMinimapMarker.png";
    std::string knockoutMarker = "textures/minimap/KnockoutMinimapMarker.png";
    float viewMetres = 220;       // ground seen across the minimap
    float markerMetres = 26;      // a marker's size on the ground
    float markerHeight = -99;
    float mapHeight = -100;
    float screenFraction = 0.3f;  // the viewport's side, of the screen's height
    Vec2 screenMargin{36, 330};   // from the left and the top, in 1080-high units
    float knockoutMarkerSeconds = 3;
    float turnRate = 2;           // the heading's lag: slerp factor per second

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Switches the camera off until the fly-over has ended.
    Routine activeMiniMap();

    // The "_MaskTex" scale and offset that show the map under the plane
    // centred on `centre` (map and plane both axis-aligned on the ground).
    static Vec4 MapScaleOffset(const Vec2& mapMin, const Vec2& mapSize, const Vec2& centre, float planeSize);
    // The rotation of a camera looking straight down with `yaw` pointing up the screen.
    static Quat TopDown(float yaw);

private:
    void Track(GameObject& ship, const std::shared_ptr<SpriteImage>& sprite, int order);
    void BuildMapPlane();
    void PlaceViewport();
    void UpdateMarker(StateMiniMapMarker& m, const Vec2& centre, float dt);

    Ref<Camera> camera_;
    std::shared_ptr<Material> mapMaterial_;
    std::shared_ptr<Texture> mapTexture_;
    std::shared_ptr<SpriteImage> knockout_;
    Vec2 mapMin_{0, 0}, mapSize_{1, 1};
    int layer_ = 0;
};

}  // namespace nova
