/*
 * Drives the widgets with simulated clicks, drags, keys and typed text as well as with calls from
 * code, and checks the callbacks, values and drawn quads that come out. Each test gets a fresh
 * fixture holding one 200 x 60 button in the middle of the canvas. Positions given to UiFactory
 * are offsets from that middle with y upwards, while pointer positions are screen pixels, so a
 * widget at (0, 150) is pressed at (400, 450). The draw list is read after a Step, and logs are
 * cleared between actions where a check is to cover just the latest one.
 */
#include "UiTestSupport.h"

#include <cmath>

#include "engine/anim/MethodRegistry.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/SpriteLibrary.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"

using namespace nova;
using namespace nova::test;

namespace {
// Target of an authored call. The call reaches it through the method name registered in the
// fixture, not through a pointer, and the counter tells one call from two.
class SoundProbe : public Component {
public:
    int plays = 0;
    void PlayNextFXSource() { ++plays; }
};
}  // namespace

class Controls : public UiTest {
protected:
    // Runs anew for each test while the registries are global, so the same names are added again
    // every time and Add has to accept a repeat.
    Controls() {
        ComponentRegistry::Global().Add<SoundProbe>("SoundProbe");
        MethodRegistry::Global().Add<SoundProbe>("PlayNextFXSource", &SoundProbe::PlayNextFXSource);
        button = UiFactory::CreateButton("Button", root, "Go", {0, 0}, {200, 60});
        Step();
    }
    Button* button = nullptr;
};

TEST_F(Controls, ListenersMayRemoveThemselvesOrOthersDuringAClick) {
    std::vector<std::string> calls;
    ListenerId self = 0, victim = 0;
    self = button->onClick.AddListener([&] {
        calls.push_back("once");
        button->onClick.RemoveListener(self);
    });
    // victim is still 0 when this lambda is made. It is captured by reference, so the click reads
    // the id assigned further down.
    button->onClick.AddListener([&] {
        calls.push_back("killer");
        button->onClick.RemoveListener(victim);
    });
    victim = button->onClick.AddListener([&] { calls.push_back("victim"); });
    Click({400, 300});
    // The invocation works on a snapshot: the removed victim still runs this time.
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "killer", "victim"}));
    calls.clear();
    // killer removes the same id a second time here, so removing a listener that is already gone
    // has to do nothing.
    Click({400, 300});
    EXPECT_EQ(calls, (std::vector<std::string>{"killer"}));
}

TEST_F(Controls, ClearingDuringAClickKeepsThisClickAndTheAuthoredBindings) {
    GameObject* audio = engine.CreateObject("Audio");
    auto* sound = audio->AddComponent<SoundProbe>();
    PersistentCall authored;
    authored.target = audio;
    authored.method = "PlayNextFXSource";
    authored.mode = "void";
    // Authored calls live in their own list beside the run-time listeners, which is why
    // RemoveAllListeners leaves this one in place.
    button->onClick.persistentCalls.push_back(authored);
    int a = 0, b = 0;
    button->onClick.AddListener([&] {
        ++a;
        button->onClick.RemoveAllListeners();
    });
    button->onClick.AddListener([&] { ++b; });
    Click({400, 300});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(sound->plays, 1);
    Click({400, 300});
    EXPECT_EQ(a + b, 2);             // run-time listeners are gone
    EXPECT_EQ(sound->plays, 2);      // the authored one stays
    EXPECT_EQ(button->onClick.ListenerCount(), 0);
    EXPECT_EQ(button->onClick.PersistentCount(), 1);
    // Listeners removed by owner.
    int owned = 0;
    // The second argument tags a listener with an owner, so a group of them can be dropped in one
    // call without keeping their ids; the call returns how many went.
    button->onClick.AddListener([&] { ++owned; }, this);
    button->onClick.AddListener([&] { ++owned; }, this);
    EXPECT_EQ(button->onClick.RemoveListeners(this), 2);
    Click({400, 300});
    EXPECT_EQ(owned, 0);
}

TEST_F(Controls, NonInteractableButtonsIgnoreClicksAndShowTheirState) {
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->SetInteractable(false);
    Click({400, 300});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->targetGraphic.Get()->Tint(), button->colors.disabledColor);
    button->SetInteractable(true);
    // Press and release are sent apart so that the pressed tint can be read in between. The
    // earlier click on the disabled button must not count, so the total after the release is 1.
    Down({400, 300});
    EXPECT_EQ(button->targetGraphic.Get()->Tint(), button->colors.pressedColor);
    Up({400, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, ToggleGroupKeepsOneOnAndReportsEveryChange) {
    GameObject* g = engine.CreateObject("Controls", root);
    auto* group = g->AddComponent<ToggleGroup>();
    Toggle* automatic = UiFactory::CreateToggle("AutoAcceleration", root, "Auto", {0, 100}, {200, 40});
    Toggle* manual = UiFactory::CreateToggle("Manual", root, "Manual", {0, -100}, {200, 40});
    // Membership comes from SetGroup and not from the hierarchy: both toggles are children of
    // root, beside the group's object.
    automatic->SetGroup(group);
    manual->SetGroup(group);
    std::vector<std::string> log;
    automatic->onValueChanged.AddListener([&](bool on) { log.push_back(std::string("auto ") + (on ? "on" : "off")); });
    manual->onValueChanged.AddListener([&](bool on) { log.push_back(std::string("manual ") + (on ? "on" : "off")); });

    automatic->SetIsOn(true);
    EXPECT_EQ(log, (std::vector<std::string>{"auto on"}));
    log.clear();
    Click({400, 200});  // manual: the other turns off first, then manual reports on
    EXPECT_EQ(log, (std::vector<std::string>{"auto off", "manual on"}));
    EXPECT_FALSE(automatic->IsOn());
    log.clear();
    Click({400, 200});  // clicking the one that is on keeps it on (no switch-off)...
    EXPECT_TRUE(manual->IsOn());
    EXPECT_EQ(log, (std::vector<std::string>{"manual on"}));  // ...and still reports
    log.clear();
    // Setting a value from code reports exactly once, also when it is unchanged.
    manual->SetIsOn(true);
    EXPECT_EQ(log, (std::vector<std::string>{"manual on"}));
    log.clear();
    manual->SetIsOnWithoutNotify(false);  // allowed from code; silent
    EXPECT_TRUE(log.empty());
    // The check mark follows the state.
    EXPECT_TRUE(manual->graphic.Get()->Enabled());
    group->allowSwitchOff = true;
    automatic->SetIsOn(false);
    EXPECT_FALSE(automatic->graphic.Get()->Enabled());
}

TEST_F(Controls, ValuesSetFromCodeReportOnceWithTheStoredValue) {
    Slider* slider = UiFactory::CreateSlider("Music", root, {0, 150}, {300, 30});
    Dropdown* dropdown = UiFactory::CreateDropdown("Quality", root, {"Low", "Medium", "High"}, {0, -150}, {240, 40});
    std::vector<float> sliderValues;
    std::vector<int> dropdownValues;
    slider->onValueChanged.AddListener([&](float v) { sliderValues.push_back(v); });
    dropdown->onValueChanged.AddListener([&](int v) { dropdownValues.push_back(v); });
    struct Row {
        float set, stored;
    };
    // The slider still has its range of 0 to 1, so 7 is stored as 1 and -3 as 0. The second 0.25
    // changes nothing and must report all the same. Comparing the whole vector checks the number
    // of reports along with the value.
    for (const Row& r : {Row{0.25f, 0.25f}, Row{0.25f, 0.25f}, Row{7, 1}, Row{-3, 0}}) {
        sliderValues.clear();
        slider->SetValue(r.set);
        EXPECT_EQ(sliderValues, (std::vector<float>{r.stored}));
    }
    slider->SetWholeNumbers(true);
    slider->SetMaxValue(100);
    // Cleared after the two setters, so anything they report themselves does not count. The wider
    // range matters: with a maximum of 1, the 49.6 below would be clamped instead of rounded to
    // 50.
    sliderValues.clear();
    slider->SetValue(49.6f);
    EXPECT_EQ(sliderValues, (std::vector<float>{50}));
    for (int v : {1, 1, 9, -2}) {
        dropdownValues.clear();
        dropdown->SetValue(v);
        EXPECT_EQ(dropdownValues.size(), 1u);
    }
    EXPECT_EQ(dropdownValues.back(), 0);  // clamped
    dropdown->SetValue(2);
    Step();
    EXPECT_EQ(dropdown->captionText.Get()->GetText(), "High");
    // Options from code, then a refresh shows the new text of the same index.
    dropdown->SetOptions({{"Düşük"}, {"Orta"}, {"Yüksek"}});
    // SetOptions leaves the index at 2, and the refresh writes the caption at once: the check
    // below reads it without a Step.
    dropdown->RefreshShownValue();
    EXPECT_EQ(dropdown->captionText.Get()->GetText(), "Yüksek");
}

TEST_F(Controls, DraggingASliderAndPickingFromADropdown) {
    Slider* slider = UiFactory::CreateSlider("Volume", root, {0, 150}, {400, 30});  // x 200..600
    Dropdown* dropdown = UiFactory::CreateDropdown("Lang", root, {"English", "Türkçe", "中文"}, {0, -100}, {240, 40});
    Step();
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    // The track spans 400 px from x = 200, so the press gives (300 - 200) / 400 = 0.25 and the
    // release (500 - 200) / 400 = 0.75.
    Drag({300, 450}, {500, 450}, 2);
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.front(), 0.25f, 0.01f);  // the press moves the handle at once
    EXPECT_NEAR(slider->Value(), 0.75f, 0.01f);

    int picked = -1;
    dropdown->onValueChanged.AddListener([&](int v) { picked = v; });
    Click({400, 200});  // opens the list below the dropdown (items 40 px tall)
    ASSERT_TRUE(dropdown->IsExpanded());
    // The dropdown's centre is at y = 200. Half its height leads to its lower edge at 180, two
    // items of 40 to 100, and half an item more to 80, the middle of the third.
    Click({400, 200 - 20 - 40 * 2 - 20});  // the third item
    EXPECT_EQ(picked, 2);
    Step();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->captionText.Get()->GetText(), "中文");
    // Clicking outside an open list only closes it.
    Click({400, 200});
    ASSERT_TRUE(dropdown->IsExpanded());
    picked = -1;
    Click({50, 50});
    Step();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(picked, -1);
}

TEST_F(Controls, InputFieldTypesDoneAndCancel) {
    InputField* field = UiFactory::CreateInputField("Name", root, "Enter your name", {0, -200}, {300, 50});
    field->characterLimit = 12;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    Step();
    EXPECT_TRUE(field->placeholder.Get()->Enabled());
    Click({400, 100});
    ASSERT_TRUE(field->IsFocused());
    ASSERT_NE(TouchScreenKeyboard::Active(), nullptr);
    ui->TextInput("Ayşe");
    Step();
    EXPECT_EQ(field->GetText(), "Ayşe");
    EXPECT_FALSE(field->placeholder.Get()->Enabled());
    ui->Key(UiKey::Enter);
    Step();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Ayşe"}));
    EXPECT_EQ(field->textComponent.Get()->GetText(), "Ayşe");
    // Cancel restores what was there; the limit counts characters, not bytes.
    Click({400, 100});
    // Backspace leaves "Ayş", 3 characters, so 9 of the 15 typed ones fit under the limit of 12
    // and the rest are dropped. The result takes 21 bytes in UTF-8, so a limit in bytes would have
    // cut it much earlier.
    ui->Key(UiKey::Backspace);
    ui->TextInput("ğüşiöçĞÜŞİÖÇxyz");
    Step();
    EXPECT_EQ(field->GetText(), "Ayşğüşiöç" "ĞÜŞ");
    ui->Key(UiKey::Escape);
    Step();
    EXPECT_EQ(field->GetText(), "Ayşe");
    EXPECT_EQ(ended.back(), "Ayşe");
    // Without a focused field, typing goes nowhere.
    ui->TextInput("zzz");
    Step();
    EXPECT_EQ(field->GetText(), "Ayşe");
}

TEST_F(Controls, OverrideSpriteWinsWhileSet) {
    auto red = SpriteLibrary::MakeSprite("red", 1, 1, {255, 0, 0, 255});
    auto blue = SpriteLibrary::MakeSprite("blue", 1, 1, {0, 0, 255, 255});
    Image* img = UiFactory::CreateImage("Ship", root, {1, 1, 1, 1}, {300, 0}, {50, 50});
    img->SetSprite(red);
    // Steps first so that the draw list is up to date, then returns the first texture that is one
    // of the two sprites'. Batches of other widgets are passed over; null means neither sprite was
    // drawn.
    auto drawnTexture = [&]() -> const UiTexture* {
        Step();
        for (const auto& b : canvas->DrawList().batches)
            if (b.texture == red->texture || b.texture == blue->texture) return b.texture.get();
        return nullptr;
    };
    EXPECT_EQ(drawnTexture(), red->texture.get());
    img->SetOverrideSprite(blue);
    EXPECT_EQ(img->ActiveSprite(), blue);
    EXPECT_EQ(drawnTexture(), blue->texture.get());
    img->SetSprite(red);  // changing the sprite does not beat the override
    EXPECT_EQ(drawnTexture(), blue->texture.get());
    // The plain sprite was kept underneath all along, so clearing the override is enough to bring
    // red back.
    img->SetOverrideSprite(nullptr);
    EXPECT_EQ(drawnTexture(), red->texture.get());
}

TEST_F(Controls, QuadsTooFaintToChangeAPixelAreLeftOut) {
    auto red = SpriteLibrary::MakeSprite("faint", 1, 1, {255, 0, 0, 255});
    Image* img = UiFactory::CreateImage("Flash", root, {1, 0, 0, 1}, {300, 0}, {800, 600});
    img->SetSprite(red);
    CanvasGroup* group = img->GetGameObject().AddComponent<CanvasGroup>();
    auto drawn = [&] {
        Step();
        for (const auto& b : canvas->DrawList().batches)
            if (b.texture == red->texture) return true;
        return false;
    };
    struct Row {
        float imageAlpha, groupAlpha;
        bool drawn;
    };
    // Image and group alpha multiply, and what counts is the product in steps of 1/255. 1/512 is
    // about 0.498 of a step and is left out, 1/255 is one whole step and is drawn; a group alpha
    // of 0.001 gives about 0.26 of a step, 0.01 gives 2.55.
    const Row rows[] = {
        {1.0f, 1.0f, true},      {0.0f, 1.0f, false},         {1e-4f, 1.0f, false},  // an eased fade's tail
        {1.0f / 512, 1.0f, false}, {1.0f / 255, 1.0f, true}, {1.0f, 1e-3f, false},  // the group's alpha counts
        {1.0f, 0.01f, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "image alpha " << r.imageAlpha << ", group alpha " << r.groupAlpha);
        img->SetColor({1, 0, 0, r.imageAlpha});
        group->alpha = r.groupAlpha;
        EXPECT_EQ(drawn(), r.drawn);
    }
}

TEST_F(Controls, FillAmountCutsHorizontalAndRadialFills) {
    Image* bar = UiFactory::CreateImage("Bar", root, {1, 1, 1, 1}, {0, 0}, {200, 100});
    bar->SetType(ImageType::Filled);
    auto area = [&] {
        Step();
        // Sum of both triangles of every quad of this image (the button is elsewhere).
        float total = 0;
        const auto& v = canvas->DrawList().vertices;
        for (size_t q = 0; q + 3 < v.size(); q += 4) {
            // Half the cross product of two edges. The absolute value makes the winding
            // irrelevant, and a quad collapsed to a triangle or a line still adds its true area.
            auto tri = [&](const Vec3& a, const Vec3& b, const Vec3& c) {
                return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
            };
            if (v[q].position.y < 240 || v[q].position.y > 360) continue;  // skip the button row
            total += tri(v[q].position, v[q + 1].position, v[q + 2].position) +
                     tri(v[q].position, v[q + 2].position, v[q + 3].position);
        }
        return total;
    };
    // The button shares the bar's centre and covers y 270 to 330, so its quads would pass the
    // height test in area() and be added to the sum.
    button->GetGameObject().SetActive(false);
    struct Row {
        FillMethod method;
        float amount;
        int origin;
    };
    for (const Row& r : {Row{FillMethod::Horizontal, 0.25f, 0}, Row{FillMethod::Horizontal, 0.6f, 1},
                         Row{FillMethod::Vertical, 0.5f, 0}, Row{FillMethod::Radial360, 0.125f, 2},
                         Row{FillMethod::Radial360, 0.5f, 0}, Row{FillMethod::Radial360, 0.9f, 3},
                         Row{FillMethod::Radial360, 1.0f, 0}, Row{FillMethod::Radial360, 0.0f, 0}}) {
        SCOPED_TRACE(r.amount);
        bar->SetFillMethod(r.method);
        bar->SetFillOrigin(r.origin);
        bar->SetFillAmount(r.amount);
        // Half, full and empty radial fills take the plain branch: a straight cut through the
        // centre halves any rectangle, so their area does equal amount times size.
        if (r.method == FillMethod::Radial360 && r.amount > 0 && r.amount < 1 && r.amount != 0.5f) {
            // A radial fill's area is not proportional to its angle; on a 100 x 100
            // square, 45 degrees from an edge's middle is an eighth, and 324 degrees
            // leaves out a 36-degree wedge next to the origin's edge.
            bar->GetComponent<RectTransform>()->SetSizeDelta({100, 100});
            const float a = area();
            // For 0.125 the wedge is a triangle with legs of 50 and 50, so 1250, or 10000 / 8. For
            // 0.9 the missing wedge is 0.5 * 50 * 50 * tan(36°), about 908, which leaves about
            // 9092 where a proportional share would be 9000.
            const float expected = r.amount == 0.125f ? 100 * 100 / 8.0f
                                                      : 100 * 100 - 0.5f * 50 * 50 * std::tan(36 * Mathf::Deg2Rad);
            EXPECT_NEAR(a, expected, 1.0f);
            // Later rows expect the full 200 x 100 again.
            bar->GetComponent<RectTransform>()->SetSizeDelta({200, 100});
        } else {
            // The origin picks the side a fill starts from, not its size: 0.6 from origin 1 must
            // still cover 12000.
            EXPECT_NEAR(area(), 200 * 100 * r.amount, 1.0f);
        }
    }
}
