#include "UiTestSupport.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/sample/UiSample.h"
#include "engine/ui/sample/UiSampleController.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Text.h"

using namespace nova;
using namespace nova::test;

class UiSampleScene : public UiTest {
protected:
    Vec2 CentreOf(const std::string& path) {
        GameObject* o = GameObject::Find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return {-1, -1};
        const auto c = o->GetComponent<RectTransform>()->WorldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
};

// The scene file is the code-built sample written out; loading it gives a
// working sample, with the buttons bound by name to the controller.
TEST_F(UiSampleScene, TheSceneFileLoadsAndItsBindingsWork) {
    UiSample::Register();
    ui->SetScreenSize(1280, 720);
    ASSERT_TRUE(engine.Scenes().ActivateNow("UiSample"));
    Step(2);
    GameObject* panel = GameObject::Find("UiSample/Canvas/SidePanel");
    ASSERT_NE(panel, nullptr);
    auto* panelRect = panel->GetComponent<RectTransform>();
    EXPECT_EQ(panelRect->AnchoredPosition().x, 20);

    Click(CentreOf("UiSample/Canvas/Controls/PanelButton"));
    Step(30);
    EXPECT_NEAR(panelRect->AnchoredPosition().x, -420, 0.01f);
    Text* status = GameObject::Find("UiSample/Canvas/Status")->GetComponent<Text>();
    EXPECT_EQ(status->GetText(), "The panel is open");  // the clip's event reached the controller

    Click(CentreOf("UiSample/Canvas/Controls/PopUpButton"));
    GameObject* popup = GameObject::Find("UiSample/Canvas/PopUp");
    ASSERT_NE(popup, nullptr);
    // While the pop-up is up, the panel button underneath is out of reach.
    Click(CentreOf("UiSample/Canvas/Controls/PanelButton"));
    Step(30);
    EXPECT_NEAR(panelRect->AnchoredPosition().x, -420, 0.01f);
    Click(CentreOf("UiSample/Canvas/PopUp/Window/Ok"));
    EXPECT_EQ(GameObject::Find("UiSample/Canvas/PopUp"), nullptr);  // inactive again

    // The language dropdown is bound to SetLanguage.
    auto* lang = GameObject::Find("UiSample/Canvas/Controls/Language")->GetComponent<Dropdown>();
    lang->SetValue(1);
    Step();
    EXPECT_EQ(GameObject::Find("UiSample/Canvas/Controls/PanelButton/Label")->GetComponent<Text>()->GetText(),
              "Yan panel");
}
