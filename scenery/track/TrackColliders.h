#pragma once
// Gives a track object the physics collider described by its TrackShape:
// a box or sphere (solid or trigger) or a static triangle mesh.
namespace nova {

class GameObject;
class TrackShape;

class TrackColliders {
public:
    static void Add(GameObject& object, const TrackShape& shape);
};

}  // namespace nova
