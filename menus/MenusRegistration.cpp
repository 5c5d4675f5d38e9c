/*
 * Ties text names to component types and to a few of their methods in two global registries, so
 * that scene data can refer to them.
 */
#include "menus/MenusRegistration.h"

#include "engine/anim/MethodRegistry.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/services/AdVideoOverlay.h"
#include "menus/ads/AdManager.h"
#include "menus/ads/CoinsRewardedVideo.h"
#include "menus/ads/LoadAdsInLevel.h"
#include "menus/career/InitialItemButtons.h"
#include "menus/quit/QuitGameScript.h"

namespace nova {

void RegisterMenusComponents() {
    auto& r = ComponentRegistry::Global();
    // The strings are the lookup keys. A class can be renamed freely, but a changed string no
    // longer matches scenes that use the old one.
    r.Add<AdManager>("AdManager");
    r.Add<AdVideoOverlay>("AdVideoOverlay");
    r.Add<CoinsRewardedVideo>("CoinsRewardedVideo");
    r.Add<LoadAdsInLevel>("LoadAdsInLevel");
    r.Add<InitialItemButtons>("InitialItemButtons");
    r.Add<QuitGameScript>("QuitGameScript");

    auto& m = MethodRegistry::Global();
    // Methods are registered under their component type as well as a name.
    m.Add<LoadAdsInLevel>("InitializeParams", &LoadAdsInLevel::InitializeParams);
    m.Add<LoadAdsInLevel>("SetInitialItem", &LoadAdsInLevel::SetInitialItem);
    m.Add<LoadAdsInLevel>("SetVideoInitialItem", &LoadAdsInLevel::SetVideoInitialItem);
    m.Add<CoinsRewardedVideo>("OnCoinsVideoButton", &CoinsRewardedVideo::OnCoinsVideoButton);
}

}  // namespace nova
