/*
 * Runs the registration functions of the engine and game modules in one fixed sequence and returns
 * a label for each module, in the order of the calls. Along the way it joins modules through
 * callbacks: the garage effect hook gets a scenery function, and the showcase camera gets a query
 * answered from the menu canvas. The weapons module takes part only when its header is found at
 * compile time.
 */
#include "app/game/ModuleRegistration.h"

#include "engine/input/InputRegistration.h"

#include "engine/audio/AudioEngineSystem.h"
#include "engine/paths/PathComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sample/RenderSampleScene.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/ui/UiRegistration.h"
#include "engine/anim/AnimRegistration.h"
#include "state/StateRegistration.h"
#include "flight/audio/FlightAudioRegistration.h"
#include "race/RaceRegistration.h"
#include "flight/FlightRegistration.h"
#if __has_include("weapons/WeaponsRegistration.h")
#include "weapons/WeaponsRegistration.h"
// Set only when the header exists, so the call and its label below drop out together in a build
// without it.
#define NOVA_REGISTER_WEAPONS 1
#endif
#include "enemy/EnemyRegistration.h"
#include "menus/MenusRegistration.h"
#include "scenery/track/TrackScenes.h"
#include "scenery/SceneryRegistration.h"
#include "scenery/effects/MeshEffectScript.h"
#include "scenery/moving/ShowcaseCamera.h"
#include "menus/main/CanvasHandler.h"
#include "state/GarageEffectHook.h"

namespace nova {

std::vector<std::string> RegisterAllComponents() {
    std::vector<std::string> done;
    RegisterInputComponents();
    done.push_back("input");
    RegisterAudioComponents();
    done.push_back("audio");
    RegisterPathComponents();
    done.push_back("paths");
    RegisterRenderComponents();
    RegisterRenderSampleComponents();
    done.push_back("render");
    RegisterPhysicsComponents();
    done.push_back("physics");
    RegisterUiComponents();
    done.push_back("ui");
    RegisterAnimComponents();
    done.push_back("anim");
    RegisterStateComponents();
    done.push_back("state");
    RegisterFlightAudioComponents();
    done.push_back("flight audio");
    RegisterRaceComponents();
    done.push_back("race");
    RegisterFlightComponents();
    done.push_back("flight");
#ifdef NOVA_REGISTER_WEAPONS
    RegisterWeaponsComponents();
    done.push_back("weapons");
#endif
    RegisterEnemyComponents();
    done.push_back("enemy");
    RegisterMenusComponents();
    done.push_back("menus");
    RegisterTrackComponents();
    done.push_back("tracks");
    RegisterSceneryComponents();
    // Callers of the hook need only its own header, since the scenery function is bound here; the
    // last argument is fixed to true for them.
    GarageEffectHook::Spawn = [](const std::string& effect, MeshRenderer* mesh, Transform* parent, float seconds) {
        MeshEffectScript::SpawnInGarage(effect, mesh, parent, seconds, true);
    };
    // The showcase ship turns by touch only while the menu camera rests on the main menu or the garage.
    ShowcaseCamera::SetRestingQuery([] {
        // Looked up anew on each query, because there may be no canvas at that moment; without one
        // the camera counts as resting.
        const CanvasHandler* menu = CanvasHandler::TryInstance();
        return !menu || menu->isSmoothFollowEnab;
    });
    done.push_back("scenery");
    return done;
}

}  // namespace nova
