/*
 * Makes the menu and ad classes known to the engine by name: component classes go into one
 * registry for scene files, and a smaller set of their methods into another for button bindings
 * and animation events. Both registries are global, so the entries do not belong to any single
 * menu screen. The same call sets the start order of five components when an engine already
 * exists; otherwise that step is left to a separate call of ApplyMenuExecutionOrder.
 */
#include "menus/MenusRegistration.h"

#include "engine/anim/MethodRegistry.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/services/AdVideoOverlay.h"
#include "menus/ads/AdManager.h"
#include "menus/ads/CoinsRewardedVideo.h"
#include "menus/ads/LoadAdsInLevel.h"
#include "menus/career/InitialItemButtons.h"
#include "menus/career/LevelButton.h"
#include "menus/career/LevelManager.h"
#include "menus/career/MissionPanel.h"
#include "menus/garage/SpaceShipGarage.h"
#include "menus/main/CanvasHandler.h"
#include "menus/main/MenuSprites.h"
#include "menus/options/GameSettingsManager.h"
#include "menus/pager/HorizontalScrollSnap.h"
#include "menus/pager/SecondScrollRect.h"
#include "menus/profile/CreateUserAccount.h"
#include "menus/profile/PlayerStatus.h"
#include "menus/quit/QuitGameScript.h"
#include "menus/social/SocialFollowScript.h"

namespace nova {

void RegisterMenusComponents() {
    auto& r = ComponentRegistry::Global();
    // The string is the name scene files refer to, so a renamed class has to keep its old string
    // or existing scenes stop matching it.
    r.Add<AdManager>("AdManager");
    r.Add<AdVideoOverlay>("AdVideoOverlay");
    r.Add<CoinsRewardedVideo>("CoinsRewardedVideo");
    r.Add<LoadAdsInLevel>("LoadAdsInLevel");
    r.Add<InitialItemButtons>("InitialItemButtons");
    r.Add<QuitGameScript>("QuitGameScript");
    r.Add<CanvasHandler>("CanvasHandler");
    r.Add<SpaceShipGarage>("SpaceShipGarage");
    r.Add<GameSettingsManager>("GameSettingsManager");
    r.Add<LevelManager>("LevelManager");
    r.Add<LevelButton>("LevelButton");
    r.Add<MissionPanel>("MissionPanel");
    r.Add<HorizontalScrollSnap>("HorizontalScrollSnap");
    r.Add<SecondScrollRect>("SecondScrollRect");
    r.Add<PlayerStatus>("PlayerStatus");
    r.Add<CreateUserAccount>("CreateUserAccount");
    r.Add<SocialFollowScript>("SocialFollowScript");
    MenuSprites::RegisterAll();
    // TryGet gives null when there is no engine yet, and the order is then skipped without a
    // message.
    if (Engine* engine = Engine::TryGet()) ApplyMenuExecutionOrder(*engine);

    auto& m = MethodRegistry::Global();
    m.Add<LoadAdsInLevel>("InitializeParams", &LoadAdsInLevel::InitializeParams);
    m.Add<LoadAdsInLevel>("SetInitialItem", &LoadAdsInLevel::SetInitialItem);
    m.Add<LoadAdsInLevel>("SetVideoInitialItem", &LoadAdsInLevel::SetVideoInitialItem);
    m.Add<CoinsRewardedVideo>("OnCoinsVideoButton", &CoinsRewardedVideo::OnCoinsVideoButton);
    m.Add<CanvasHandler>("ChangeToNewCanvas", &CanvasHandler::ChangeToNewCanvas);
    m.Add<CanvasHandler>("PlayNextFXSource", &CanvasHandler::PlayNextFXSource);
    m.Add<CanvasHandler>("PlayBackFXSource", &CanvasHandler::PlayBackFXSource);
    m.Add<CanvasHandler>("PlayGoToRaceFXSource", &CanvasHandler::PlayGoToRaceFXSource);
    m.Add<CanvasHandler>("PlayClosePopUpFXSource", &CanvasHandler::PlayClosePopUpFXSource);
    // These two method names are also added for LoadAdsInLevel above, so a name alone does not say
    // which component handles it; the type given here does.
    m.Add<LevelManager>("SetInitialItem", &LevelManager::SetInitialItem);
    m.Add<LevelManager>("SetVideoInitialItem", &LevelManager::SetVideoInitialItem);
    m.Add<CreateUserAccount>("Open", &CreateUserAccount::Open);
    m.Add<GameSettingsManager>("SetMenuBloomEffectBasedOnVisualEffectState",
                               &GameSettingsManager::SetMenuBloomEffectBasedOnVisualEffectState);
    m.Add<SpaceShipGarage>("ToggleShips", &SpaceShipGarage::ToggleShips);
    m.Add<SpaceShipGarage>("SetShipLightIntensityValue", &SpaceShipGarage::SetShipLightIntensityValue);
}

// The menu starts in this order: the career (it builds the world pages and
// its state is set by the main menu's start), the pager, the main menu, then
// the profile and the name entry, which write into the main menu's top bar.
void ApplyMenuExecutionOrder(Engine& engine) {
    // Lower numbers go first, and the gaps of ten leave room to place another component between
    // two of these without renumbering.
    engine.SetExecutionOrder<LevelManager>(-30);
    engine.SetExecutionOrder<HorizontalScrollSnap>(-20);
    engine.SetExecutionOrder<CanvasHandler>(-10);
    // Both get 0: they come after the three above, but these numbers set no order between the two.
    engine.SetExecutionOrder<PlayerStatus>(0);
    engine.SetExecutionOrder<CreateUserAccount>(0);
}

}  // namespace nova
