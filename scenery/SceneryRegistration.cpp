/*
 * Fills the global component registry with the scenery types, pairing each C++ class with the
 * string that scene files use for it. It has to run before a scene that names one of these
 * components is loaded.
 */
#include "scenery/SceneryRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "scenery/effects/CameraFacingBillboard.h"
#include "scenery/effects/MeshEffectScript.h"
#include "scenery/effects/MeshEffectShowcase.h"
#include "scenery/effects/MeshMaterialEffect.h"
#include "scenery/effects/PlayStartingParticleEffects.h"
#include "scenery/graphics/GarageLightAndBloomSettingScript.h"
#include "scenery/graphics/RenderQueueChangerScript.h"
#include "scenery/graphics/SceneGraphicSettingController.h"
#include "scenery/graphics/SceneParticleEffectController.h"
#include "scenery/moving/AnimateObstacles.h"
#include "scenery/moving/CreateMeteor.h"
#include "scenery/moving/Destroy.h"
#include "scenery/moving/DestroyMeteor.h"
#include "scenery/moving/DestroyPlanet.h"
#include "scenery/moving/EnergyBarrier.h"
#include "scenery/moving/MeteorMovement.h"
#include "scenery/moving/MeteorRock.h"
#include "scenery/moving/PlanetRotation.h"
#include "scenery/moving/RandomizeRotAndScale.h"
#include "scenery/moving/Rotate.h"
#include "scenery/moving/RotatingObject.h"
#include "scenery/placement/TrackPlacement.h"

namespace nova {

void RegisterSceneryComponents() {
    // Has to be a reference: a plain auto would ask for a copy of the registry, and the entries
    // would not reach the global one.
    auto& r = ComponentRegistry::Global();
    // The string is data shared with the scene files, so renaming a class must leave it alone
    // unless the scenes change too. A new component needs its include above and a line here, with
    // the type and the string matching, since the compiler cannot check one against the other.
    r.Add<MeteorMovement>("MeteorMovement");
    r.Add<CreateMeteor>("CreateMeteor");
    r.Add<DestroyMeteor>("DestroyMeteor");
    r.Add<DestroyPlanet>("DestroyPlanet");
    r.Add<PlanetRotation>("PlanetRotation");
    r.Add<AnimateObstacles>("AnimateObstacles");
    r.Add<RandomizeRotAndScale>("RandomizeRotAndScale");
    r.Add<RotatingObject>("RotatingObject");
    // Destroy here, like Rotate below, is a component class from scenery/moving, not the engine
    // call of the same name.
    r.Add<Destroy>("Destroy");
    r.Add<Rotate>("Rotate");
    r.Add<MeteorRock>("MeteorRock");
    r.Add<EnergyBarrier>("EnergyBarrier");
    r.Add<TrackPlacement>("TrackPlacement");
    r.Add<SceneGraphicSettingController>("SceneGraphicSettingController");
    r.Add<SceneParticleEffectController>("SceneParticleEffectController");
    r.Add<RenderQueueChangerScript>("RenderQueueChangerScript");
    r.Add<GarageLightAndBloomSettingScript>("GarageLightAndBloomSettingScript");
    r.Add<MeshEffectScript>("MeshEffectScript");
    r.Add<MeshMaterialEffect>("MeshMaterialEffect");
    r.Add<MeshEffectShowcase>("MeshEffectShowcase");
    r.Add<PlayStartingParticleEffects>("PlayStartingParticleEffects");
    r.Add<CameraFacingBillboard>("CameraFacingBillboard");
}

}  // namespace nova
