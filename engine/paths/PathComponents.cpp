/*
 * Makes the path components creatable by name and orders them so that the path comes first, then
 * its follower, then the animator.
 */
#include "engine/paths/PathComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/paths/PathFollower.h"
#include "engine/paths/WaypointPath.h"
#include "engine/paths/WaypointPathAnimator.h"

namespace nova {

void RegisterPathComponents() {
    auto& registry = ComponentRegistry::Global();
    registry.Add<WaypointPath>("WaypointPath");
    registry.Add<PathFollower>("PathFollower");
    registry.Add<WaypointPathAnimator>("WaypointPathAnimator");
    // The names are registered even without an engine; only the ordering needs one.
    if (Engine* engine = Engine::TryGet()) {
        engine->SetExecutionOrder<WaypointPath>(-200);
        engine->SetExecutionOrder<PathFollower>(-190);
        engine->SetExecutionOrder<WaypointPathAnimator>(-180);
    }
}

}  // namespace nova
