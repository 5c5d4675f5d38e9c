/*
 * Registers the component types of the modules present in the build and returns their names. The
 * work is split in two: at compile time __has_include looks for each optional module's header and,
 * if found, includes it and defines a macro; RegisterAllComponents then calls the registration
 * functions whose macros exist. Input and flight audio have no such check and are required.
 */
#include "app/game/ModuleRegistration.h"

#include "engine/input/InputRegistration.h"

#if __has_include("engine/audio/AudioEngineSystem.h")
#include "engine/audio/AudioEngineSystem.h"
// Defined only when the header was found. The spelling must match the #ifdef in
// RegisterAllComponents exactly: a mismatch gives no error, the module is just left out.
#define NOVA_REGISTER_AUDIO 1
#endif
#if __has_include("engine/paths/PathComponents.h")
#include "engine/paths/PathComponents.h"
#define NOVA_REGISTER_PATHS 1
#endif
#if __has_include("engine/render/RenderSystem.h")
#include "engine/render/RenderSystem.h"
#include "engine/render/sample/RenderSampleScene.h"
// One macro stands for two headers, but only the first is looked for, so the render module must
// always come with its sample.
#define NOVA_REGISTER_RENDER 1
#endif
#if __has_include("engine/physics/RegisterPhysicsComponents.h")
#include "engine/physics/RegisterPhysicsComponents.h"
#define NOVA_REGISTER_PHYSICS 1
#endif
#if __has_include("engine/ui/UiRegistration.h")
#include "engine/ui/UiRegistration.h"
#define NOVA_REGISTER_UI 1
#endif
#if __has_include("engine/anim/AnimRegistration.h")
#include "engine/anim/AnimRegistration.h"
#define NOVA_REGISTER_ANIM 1
#endif
#if __has_include("state/StateRegistration.h")
#include "state/StateRegistration.h"
#define NOVA_REGISTER_STATE 1
#endif
#include "flight/audio/FlightAudioRegistration.h"
#if __has_include("race/RaceRegistration.h")
#include "race/RaceRegistration.h"
#define NOVA_REGISTER_RACE 1
#endif
#if __has_include("flight/FlightRegistration.h")
#include "flight/FlightRegistration.h"
#define NOVA_REGISTER_FLIGHT 1
#endif
#if __has_include("weapons/WeaponsRegistration.h")
#include "weapons/WeaponsRegistration.h"
#define NOVA_REGISTER_WEAPONS 1
#endif
#if __has_include("enemy/EnemyRegistration.h")
#include "enemy/EnemyRegistration.h"
#define NOVA_REGISTER_ENEMY 1
#endif
#if __has_include("menus/MenusRegistration.h")
#include "menus/MenusRegistration.h"
#define NOVA_REGISTER_MENUS 1
#endif
#if __has_include("scenery/track/TrackScenes.h")
#include "scenery/track/TrackScenes.h"
// Tracks and scenery are checked separately, so either can be present without the other.
#define NOVA_REGISTER_TRACKS 1
#endif
#if __has_include("scenery/SceneryRegistration.h")
#include "scenery/SceneryRegistration.h"
#define NOVA_REGISTER_SCENERY 1
#endif

namespace nova {

// Each name is added right after its registration call, so the list follows the order of the
// calls. GameApp logs it, which shows at start-up which modules this build contains.
std::vector<std::string> RegisterAllComponents() {
    std::vector<std::string> done;
    RegisterInputComponents();
    done.push_back("input");
#ifdef NOVA_REGISTER_AUDIO
    RegisterAudioComponents();
    done.push_back("audio");
#endif
#ifdef NOVA_REGISTER_PATHS
    RegisterPathComponents();
    done.push_back("paths");
#endif
#ifdef NOVA_REGISTER_RENDER
    RegisterRenderComponents();
    // The sample's components are registered under the same macro and get no name of their own in
    // the list.
    RegisterRenderSampleComponents();
    done.push_back("render");
#endif
#ifdef NOVA_REGISTER_PHYSICS
    RegisterPhysicsComponents();
    done.push_back("physics");
#endif
#ifdef NOVA_REGISTER_UI
    RegisterUiComponents();
    done.push_back("ui");
#endif
#ifdef NOVA_REGISTER_ANIM
    RegisterAnimComponents();
    done.push_back("anim");
#endif
#ifdef NOVA_REGISTER_STATE
    RegisterStateComponents();
    done.push_back("state");
#endif
    // Stands outside any #ifdef because its header is included unconditionally; a build without
    // that header does not compile.
    RegisterFlightAudioComponents();
    done.push_back("flight audio");
#ifdef NOVA_REGISTER_RACE
    RegisterRaceComponents();
    done.push_back("race");
#endif
#ifdef NOVA_REGISTER_FLIGHT
    RegisterFlightComponents();
    done.push_back("flight");
#endif
#ifdef NOVA_REGISTER_WEAPONS
    RegisterWeaponsComponents();
    done.push_back("weapons");
#endif
#ifdef NOVA_REGISTER_ENEMY
    RegisterEnemyComponents();
    done.push_back("enemy");
#endif
#ifdef NOVA_REGISTER_MENUS
    RegisterMenusComponents();
    done.push_back("menus");
#endif
#ifdef NOVA_REGISTER_TRACKS
    RegisterTrackComponents();
    done.push_back("tracks");
#endif
#ifdef NOVA_REGISTER_SCENERY
    RegisterSceneryComponents();
    done.push_back("scenery");
#endif
    // Never empty, as "input" and "flight audio" are added in every build.
    return done;
}

}  // namespace nova
