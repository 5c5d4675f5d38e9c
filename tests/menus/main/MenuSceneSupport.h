/*
 * Gives a test a running menu that it can touch and read back. Set-up registers the components and
 * the execution order; OpenMenu then loads the scene and fills the pointers to it, so it has to
 * come before anything that uses them. A tap turns an object into screen coordinates, injects the
 * touch and lets frames pass, after which scene paths lead to the objects whose state is checked.
 * Waiting is counted in frames, 60 to the second.
 */
#pragma once
// The shipped "Menu" scene on a running engine (no display), driven by
// touches on its real buttons: a tap is a finger down and up on the middle of
// the object, a drag moves the finger over several frames.
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "flight/FlightRegistration.h"
#include "flight/audio/FlightAudioRegistration.h"
#include "menus/career/LevelManager.h"
#include "menus/main/CanvasHandler.h"
#include "tests/menus/MenusTestSupport.h"

#include <functional>

namespace nova::test {

class MenuScene : public MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        RegisterFlightComponents();
        RegisterFlightAudioComponents();
        ApplyMenuExecutionOrder(*engine);
        AppServices::FakeInternetReachability(NetworkReachability::NotReachable);
    }

    // The game controller's start, `prepare` on its state, then the menu.
    void OpenMenu(const std::function<void(GameController&)>& prepare = {}) {
        // A controller that already exists is kept with its state. `prepare` has to run before the
        // scene is activated, so that the menu starts up on the prepared values.
        if (!gc) StartGameController();
        if (prepare) prepare(*gc);
        ASSERT_TRUE(engine->Scenes().ActivateNow("Menu"));
        Seconds(1.0);
        handler = CanvasHandler::TryInstance();
        ASSERT_NE(handler, nullptr);
        career = handler->levelManager.Get();
        ASSERT_NE(career, nullptr);
    }
    // Adding 0.5 rounds to the nearest frame instead of down: 0.8 gives 48 frames, 0.0 gives none.
    void Seconds(double s) { Frame(static_cast<int>(s * 60 + 0.5)); }

    // Scene objects by path, inactive ones too.
    static GameObject* Find(const std::string& path) {
        // "A/B/C" looks up the root "A", then "B/C" below it; a path without a slash is the root
        // itself.
        const std::size_t slash = path.find('/');
        GameObject* root = GameObject::Find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        Transform* t = root->GetTransform().Find(path.substr(slash + 1));
        return t ? &t->GetGameObject() : nullptr;
    }
    template <typename T>
    static T* Get(const std::string& path) {
        GameObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    static std::string TextOf(const std::string& path) {
        Text* t = Get<Text>(path);
        // A missing text yields its path, so a comparison fails readably instead of crashing.
        return t ? t->GetText() : "<no text at " + path + ">";
    }

    Vec2 CentreOf(GameObject* o) {
        ui->UpdateCanvases();
        const auto c = o->GetComponent<RectTransform>()->WorldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    void Tap(GameObject* o, double settle = 0.8) {
        ASSERT_NE(o, nullptr);
        const Vec2 at = CentreOf(o);
        input->InjectTouch(1, PointerEventPhase::Down, at.x, at.y);
        // Down and up each get their own frame, so the press is processed before the release.
        Frame();
        input->InjectTouch(1, PointerEventPhase::Up, at.x, at.y);
        Frame();
        Seconds(settle);
    }
    void Tap(const std::string& path, double settle = 0.8) { Tap(Find(path), settle); }
    void Drag(Vec2 from, Vec2 to, int frames) {
        input->InjectTouch(1, PointerEventPhase::Down, from.x, from.y);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            // With 4 frames the finger is at 25, 50, 75 and 100% of the way, so it lifts exactly
            // where the last move left it.
            const Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
            input->InjectTouch(1, PointerEventPhase::Move, p.x, p.y);
            Frame();
        }
        input->InjectTouch(1, PointerEventPhase::Up, to.x, to.y);
        Frame();
    }
    std::vector<std::string> Tracker() const { return gc->MenuTracker; }

    static constexpr const char* kBack = "TopBarCanvas/TopBar/BackAndMenuDescription/BackButton";
    static constexpr const char* kNext = "CareerCanvas/NextButton";
    static constexpr const char* kPlay = "MainMenuCanvas/MainMenuPanel/PlayCareer";

    // A name so the first-start panel stays closed.
    static void Named(GameController& g) { g.UserName = std::string("Tester"); }

    // Both point into the scene that OpenMenu loaded last and must not be used once that scene is
    // replaced.
    CanvasHandler* handler = nullptr;
    LevelManager* career = nullptr;
};

}  // namespace nova::test
