/*
 * Builds a demo canvas as live engine objects and can write that tree out as JSON. Build registers
 * what the scene needs, then the Build* helpers add one area each under the same canvas. The
 * controls hold no callbacks in C++: they keep persistent calls that name a method of
 * UiSampleController, which Build adds to the canvas object at the end. Texts that follow the
 * chosen language carry a UiSampleLabel, so the controller can rewrite them later without knowing
 * the tree. WriteScene runs the same Build, turns the result into JSON and destroys it again.
 */
#include "engine/ui/sample/UiSample.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/LayoutElement.h"
#include "engine/ui/core/LayoutGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/core/SpriteLibrary.h"
#include "engine/ui/sample/UiSampleController.h"
#include "engine/ui/sample/UiSampleLabel.h"
#include "engine/ui/sample/UiSampleTexts.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace nova::UiSample {

namespace {

using Key = UiSampleTexts::Key;
// Register stores the disc under this name and BuildSidePanel fetches it by the same name, so the
// two must agree.
constexpr const char* DiscSprite = "UiSampleDisc";

// A soft-edged white disc, drawn in code so the sample needs no picture files.
std::shared_ptr<Sprite> MakeDisc(int size) {
    // Every byte starts at 255, which makes all pixels opaque white; the loop then overwrites only
    // the alpha byte, the fourth of each pixel.
    std::vector<std::uint8_t> px(static_cast<size_t>(size) * size * 4, 255);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the pixel's centre to the disc's centre, hence the half-pixel offset.
            // It keeps the disc symmetrical for even sizes such as 128, where the centre lies
            // between pixels.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // The clamp fades alpha from 1 to 0 over the last pixel before the rim and gives 0
            // outside it. The inner part is fainter: for size 128, r is 64, so pixels nearer than
            // 35.2 get alpha 0.35, stored as 89, and the ring around them gets 255.
            const float a = std::clamp(r - d, 0.0f, 1.0f) * (d < r * 0.55f ? 0.35f : 1.0f);
            px[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<std::uint8_t>(a * 255);
        }
    return SpriteLibrary::MakeSprite(DiscSprite, size, size, std::move(px));
}

// Fills a text for the starting language and tags its object with the key, so
// UiSampleController::SetLanguage can find it and redo both the words and the font. The text must
// not be null, and it is returned for chaining.
Text* Localized(Text* t, int language, Key key) {
    t->GetGameObject().AddComponent<UiSampleLabel>()->key = key;
    t->SetText(UiSampleTexts::Get(language, key));
    t->SetFont(UiSampleTexts::FontFor(language));
    return t;
}

// Describes a call by object, component name and method name, so it can be made before the
// controller component exists and can be stored in a scene file. The method name must be one that
// UiSampleController::RegisterMethods adds. Mode "void" goes with methods that take no argument,
// "dynamic" with those that receive the event's value.
PersistentCall Call(GameObject* target, const char* method, const char* mode) {
    PersistentCall c;
    c.target = target;
    c.component = "UiSampleController";
    c.method = method;
    c.mode = mode;
    return c;
}

// Takes the first Text found at or below the control, or null when it has none. The callers here
// use the result unchecked, so it suits only controls that are created with a label.
Text* LabelOf(Component* control) { return control->GetGameObject().GetComponentInChildren<Text>(true); }

// Builds the left column. ctl is the object that will hold the controller, and each control here
// sends its events to it.
void BuildControls(Transform* canvas, GameObject* ctl, int language) {
    // Anchor and pivot both sit on the left edge at half height, so x = 40 is the gap between the
    // canvas edge and the column.
    RectTransform* column = UiFactory::CreateRect("Controls", canvas, {0, 0.5f}, {0, 0.5f}, {40, 40}, {320, 420});
    column->SetPivot({0, 0.5f});
    column->SetAnchoredPosition({40, 40});
    // The layout group places the children, which is why they are all created at {0, 0}; their
    // order of creation is their order in the column. The six heights add up to 270, and five gaps
    // of 14 make 340, which fits the column's 420.
    auto* layout = column->GetGameObject().AddComponent<VerticalLayoutGroup>();
    layout->spacing = 14;
    layout->childControlWidth = true;
    layout->childForceExpandWidth = true;

    Button* panel = UiFactory::CreateButton("PanelButton", &column->GetTransform(), "", {0, 0}, {320, 56});
    Localized(LabelOf(panel), language, Key::Panel);
    panel->onClick.persistentCalls.push_back(Call(ctl, "TogglePanel", "void"));

    Button* popup = UiFactory::CreateButton("PopUpButton", &column->GetTransform(), "", {0, 0}, {320, 56},
                                            {0.85f, 0.35f, 0.2f, 1});
    Localized(LabelOf(popup), language, Key::PopUp);
    popup->onClick.persistentCalls.push_back(Call(ctl, "OpenPopUp", "void"));

    Text* volume = UiFactory::CreateText("VolumeLabel", &column->GetTransform(), "", 24, {0, 0}, {320, 30},
                                         TextAnchor::LowerLeft);
    volume->SetColor({0.85f, 0.9f, 1, 1});
    Localized(volume, language, Key::Volume);
    Slider* slider = UiFactory::CreateSlider("Volume", &column->GetTransform(), {0, 0}, {320, 32});
    // Sets the start value without raising the event, so the status line keeps its first message
    // instead of showing a volume.
    slider->SetValueWithoutNotify(0.7f);
    slider->onValueChanged.persistentCalls.push_back(Call(ctl, "OnVolume", "dynamic"));

    std::vector<std::string> names;
    // The names are added in language index order, so the dropdown's value can go straight to
    // SetLanguage as the index.
    for (int i = 0; i < UiSampleTexts::LanguageCount(); ++i) names.push_back(UiSampleTexts::LanguageName(i));
    Dropdown* lang = UiFactory::CreateDropdown("Language", &column->GetTransform(), names, {0, 0}, {320, 48});
    LabelOf(lang)->SetFont("wqy-zenhei");  // the names include Chinese
    // Must match the language the texts are built in. It is set silently because the texts are
    // already in that language.
    lang->SetValueWithoutNotify(language);
    lang->onValueChanged.persistentCalls.push_back(Call(ctl, "SetLanguage", "dynamic"));

    InputField* name = UiFactory::CreateInputField("Name", &column->GetTransform(), "", {0, 0}, {320, 48});
    // The cast is unchecked: the input field's placeholder has to be a Text. It gets a label like
    // other texts, so the hint changes with the language.
    Localized(static_cast<Text*>(name->placeholder.Get()), language, Key::Name);
    name->characterLimit = 16;
    name->onEndEdit.persistentCalls.push_back(Call(ctl, "OnNameEntered", "dynamic"));
}

// These texts get no UiSampleLabel, because each must stay in its own language when the rest of
// the sample switches.
void BuildLanguages(Transform* canvas) {
    // The same welcome in all three languages, each in its own font.
    Image* box = UiFactory::CreateImage("Languages", canvas, {0.1f, 0.13f, 0.22f, 0.9f}, {-30, 165}, {440, 170});
    auto* layout = box->GetGameObject().AddComponent<VerticalLayoutGroup>();
    // The padding leaves 440 - 32 = 408 units for the text, the width used below. In height, three
    // rows of 44, two gaps of 6 and 20 of padding make 164 of the box's 170.
    layout->paddingLeft = layout->paddingRight = 16;
    layout->paddingTop = layout->paddingBottom = 10;
    layout->spacing = 6;
    layout->childControlWidth = true;
    layout->childForceExpandWidth = true;
    for (int i = 0; i < UiSampleTexts::LanguageCount(); ++i) {
        Text* t = UiFactory::CreateText("Welcome" + std::to_string(i), &box->GetTransform(),
                                        UiSampleTexts::Get(i, Key::Welcome), 24, {0, 0}, {408, 44},
                                        TextAnchor::MiddleLeft);
        t->SetFont(UiSampleTexts::FontFor(i));
        // The three sentences differ in length, so the font size may vary between the two limits
        // below to fit each row's box instead of staying at 24.
        t->SetResizeTextForBestFit(true);
        t->SetResizeTextMinSize(12);
        t->SetResizeTextMaxSize(26);
    }
}

// Builds three pages side by side, the first with a scrolling track list inside it. The last
// argument of CreateScrollView is false for the pager and true for the list, so the two scroll
// along different axes.
void BuildPager(Transform* canvas, int language) {
    ScrollRect* pager = UiFactory::CreateScrollView("Pager", canvas, {-30, -140}, {440, 300}, false);
    pager->inertia = false;
    pager->movementType = ScrollMovementType::Elastic;
    RectTransform* content = pager->content.Get();
    // The base type is enough here, since only spacing and padding are changed. The scroll view's
    // content must already have a layout group, as the pointer is used unchecked.
    auto* group = content->GetGameObject().GetComponent<LayoutGroup>();
    // Without gaps or padding each page takes exactly the 440 units of the view, so the pages
    // start at 0, 440 and 880. Any spacing would shift the later pages out of step with the view's
    // width.
    group->spacing = 0;
    group->paddingLeft = group->paddingRight = group->paddingTop = group->paddingBottom = 0;
    const Color colors[3] = {{0.16f, 0.2f, 0.32f, 1}, {0.28f, 0.18f, 0.3f, 1}, {0.16f, 0.3f, 0.24f, 1}};
    for (int p = 0; p < 3; ++p) {
        Image* page = UiFactory::CreateImage("Page" + std::to_string(p + 1), &content->GetTransform(), colors[p],
                                             {0, 0}, {440, 300});
        if (p == 0) {
            ScrollRect* list = UiFactory::CreateScrollView("TrackList", &page->GetTransform(), {0, 0}, {410, 270}, true);
            list->movementType = ScrollMovementType::Clamped;
            Transform* items = &list->content.Get()->GetTransform();
            for (int i = 1; i <= 12; ++i) {
                Image* row = UiFactory::CreateImage("Row" + std::to_string(i), items,
                                                    i % 2 ? Color{0.24f, 0.3f, 0.46f, 1} : Color{0.2f, 0.25f, 0.4f, 1},
                                                    {0, 0}, {390, 40});
                Text* label = UiFactory::CreateText("Label", &row->GetTransform(), "", 22, {10, 0}, {360, 40},
                                                    TextAnchor::MiddleLeft);
                // All twelve rows share one key, so the row number is kept in a text of its own
                // that needs no translation.
                Localized(label, language, Key::Items);
                Text* number = UiFactory::CreateText("Number", &row->GetTransform(),
                                                     "<color=#FF8400FF>" + std::to_string(i) + "</color>", 22,
                                                     {0, 0}, {340, 40}, TextAnchor::MiddleRight);
                // Both texts ignore the pointer, which leaves the row's image as the target across
                // the whole row.
                number->SetRaycastTarget(false);
                label->SetRaycastTarget(false);
            }
        } else {
            // The size and bold tags are rich text: the 96 replaces the base size of 40 for the
            // page number.
            UiFactory::CreateText("Big", &page->GetTransform(),
                                  "<size=96><b>" + std::to_string(p + 1) + "</b></size>", 40, {0, 0}, {300, 200});
        }
    }
}

void BuildSidePanel(Transform* canvas, int language) {
    // The anchor is the canvas's right edge and the pivot the panel's left edge, so x = 20 puts
    // the whole panel 20 units outside the canvas. This is the closed position and agrees with the
    // PanelClosed message Build puts in the status line.
    RectTransform* panel = UiFactory::CreateRect("SidePanel", canvas, {1, 0.5f}, {1, 0.5f}, {20, 0}, {400, 560});
    panel->SetPivot({0, 0.5f});
    panel->SetAnchoredPosition({20, 0});
    panel->GetGameObject().AddComponent<Image>()->SetColor({0.12f, 0.16f, 0.26f, 0.97f});
    panel->GetGameObject().AddComponent<CanvasGroup>();
    Text* title = UiFactory::CreateText("Title", &panel->GetTransform(), "", 34, {0, 230}, {360, 60});
    Localized(title, language, Key::Panel);
    // The toggle group sits on an object of its own; the toggles are children of the panel and are
    // tied to it only through SetGroup.
    GameObject* groupObject = Engine::Get().CreateObject("Controls", &panel->GetTransform());
    groupObject->AddComponent<RectTransform>();
    auto* group = groupObject->AddComponent<ToggleGroup>();
    // Each option shows all three languages at once, so it gets no label. The font is set by hand
    // because of the Chinese part.
    const char* options[] = {"Auto / Otomatik / 自动", "Manual / Manuel / 手动"};
    for (int i = 0; i < 2; ++i) {
        // The toggles stand 60 units apart, at y = 140 and y = 80.
        Toggle* t = UiFactory::CreateToggle(i == 0 ? "AutoAcceleration" : "Manual", &panel->GetTransform(), options[i],
                                            {0, 140.0f - i * 60}, {350, 44});
        LabelOf(t)->SetFont("wqy-zenhei");
        LabelOf(t)->SetResizeTextForBestFit(true);
        LabelOf(t)->SetResizeTextMaxSize(24);
        t->SetGroup(group);
        // Exactly one toggle starts on, the first, and no change event is raised while the group
        // is being set up.
        t->SetIsOnWithoutNotify(i == 0);
    }
    Image* bar = UiFactory::CreateImage("Shield", &panel->GetTransform(), {0.2f, 0.85f, 1, 1}, {-90, -60}, {140, 140});
    // The disc has to be in the sprite library by now, which holds because Build calls Register
    // first.
    bar->SetSprite(SpriteLibrary::Global().Get(DiscSprite));
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Radial360);
    bar->SetFillOrigin(2);
    // A radial fill of 0.72 shows 0.72 * 360, about 259 degrees of the disc.
    bar->SetFillAmount(0.72f);
    Image* health = UiFactory::CreateImage("Health", &panel->GetTransform(), {0.3f, 0.9f, 0.35f, 1}, {90, -60}, {140, 26});
    health->SetType(ImageType::Filled);
    health->SetFillMethod(FillMethod::Horizontal);
    // A horizontal fill of 0.45 shows 63 of the bar's 140 units.
    health->SetFillAmount(0.45f);
}

// Builds the pop-up complete and then hides it. The object keeps the name "PopUp", by which Build
// looks it up to hand it to the controller.
void BuildPopUp(Transform* canvas, GameObject* ctl, int language) {
    RectTransform* popup = UiFactory::CreateStretched("PopUp", canvas);
    popup->GetGameObject().AddComponent<Image>()->SetColor({0, 0, 0, 0.65f});  // the backdrop makes it modal
    Image* window = UiFactory::CreateImage("Window", &popup->GetTransform(), {0.95f, 0.95f, 0.98f, 1}, {0, 0}, {620, 300});
    Text* title = UiFactory::CreateText("Title", &window->GetTransform(), "", 34, {0, 100}, {580, 60});
    title->SetColor({0.1f, 0.1f, 0.2f, 1});
    Localized(title, language, Key::PopUp);
    Text* body = UiFactory::CreateText("Body", &window->GetTransform(), "", 26, {0, 10}, {560, 110});
    body->SetColor({0.15f, 0.15f, 0.25f, 1});
    Localized(body, language, Key::PopUpBody);
    Button* ok = UiFactory::CreateButton("Ok", &window->GetTransform(), "", {0, -100}, {200, 56}, {0.2f, 0.65f, 0.35f, 1});
    Localized(LabelOf(ok), language, Key::Ok);
    ok->onClick.persistentCalls.push_back(Call(ctl, "ClosePopUp", "void"));
    // Starts closed; OpenPopUp and ClosePopUp only switch this object's active state, so the
    // window is never rebuilt.
    popup->GetGameObject().SetActive(false);
}

}  // namespace

// May be called repeatedly: the general UI registration runs each time, the sample's own part
// once. The flag is a plain bool, so calls must not come from several threads at once.
void Register() {
    static bool done = false;
    RegisterUiComponents();
    if (done) return;
    done = true;
    ComponentRegistry::Global().Add<UiSampleController>("UiSampleController");
    ComponentRegistry::Global().Add<UiSampleLabel>("UiSampleLabel");
    UiSampleController::RegisterMethods();
    // The disc is drawn here and not in Build because a loaded scene file refers to it by name and
    // needs it registered too.
    SpriteLibrary::Global().Register(DiscSprite, MakeDisc(128));
}

// The order matters in two places: Register comes first because the builders use its sprite, and
// the controller is filled last because it refers to objects the builders make.
GameObject* Build(int language) {
    Register();
    GameObject* root = Engine::Get().CreateObject("UiSample");
    Canvas* canvas = UiFactory::CreateCanvas("Canvas", {1280, 720}, 0, 0.5f);
    canvas->GetTransform().SetParent(&root->GetTransform(), false);
    Transform* c = &canvas->GetTransform();
    // The controller goes on the canvas object itself, so its search through the children reaches
    // every label in the sample.
    GameObject* ctlObject = &canvas->GetGameObject();

    UiFactory::CreateStretched("Background", c)->GetGameObject().AddComponent<Image>()->SetColor({0.05f, 0.07f, 0.12f, 1});
    Text* title = UiFactory::CreateText("Title", c, "", 40, {0, 0}, {0, 70});
    {
        RectTransform* rt = title->GetComponent<RectTransform>();
        // The anchors span the canvas's full width, so the size delta is relative to it: -80 gives
        // a title 1200 wide on a 1280 canvas.
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetSizeDelta({-80, 70});
        rt->SetAnchoredPosition({0, -50});
    }
    Localized(title, language, Key::Title);
    BuildControls(c, ctlObject, language);
    BuildLanguages(c);
    BuildPager(c, language);
    Text* status = UiFactory::CreateText("Status", c, "", 22, {0, 24}, {0, 36});
    {
        RectTransform* rt = status->GetComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {1, 0});
        rt->SetSizeDelta({-80, 36});
        rt->SetAnchoredPosition({0, 24});
        status->SetColor({0.7f, 0.8f, 0.95f, 1});
        // The status line has no UiSampleLabel, since the controller writes changing messages into
        // it and a label would overwrite them with one fixed text.
        status->SetText(UiSampleTexts::Get(language, Key::PanelClosed));
        status->SetFont(UiSampleTexts::FontFor(language));
    }
    BuildSidePanel(c, language);
    BuildPopUp(c, ctlObject, language);

    auto* animator = ctlObject->AddComponent<Animator>();
    animator->controller = "UiSamplePanel";
    auto* ctl = ctlObject->AddComponent<UiSampleController>();
    ctl->panelAnimator = animator;
    // The lookup is checked before its result is used; without a pop-up the reference stays empty
    // and the controller's open and close calls do nothing.
    ctl->popUp = c->Find("PopUp") ? &c->Find("PopUp")->GetGameObject() : nullptr;
    ctl->status = status;
    // Start applies this value again, so it must be the language the texts were built in.
    ctl->language = language;
    return root;
}

namespace {
// Four decimals are plenty for a layout and keep the file readable.
void RoundFloats(nlohmann::json& j) {
    if (j.is_number_float()) {
        // Floats widened to double carry a long tail: 0.85f would be written as 0.8500000238418579
        // and becomes 0.85 here. Integers don't enter this branch and stay as they are.
        j = std::round(j.get<double>() * 1e4) / 1e4;
    } else if (j.is_structured()) {
        // Goes through arrays and objects alike and by reference, so the tree is changed in place.
        for (auto& child : j) RoundFloats(child);
    }
}
}  // namespace

// Builds the sample in the running engine, so the engine must be up. The objects exist only for
// the length of this call.
bool WriteScene(const std::string& path, int language) {
    GameObject* root = Build(language);
    nlohmann::json scene;
    scene["objects"] = nlohmann::json::array({WriteObjectNode(*root)});
    RoundFloats(scene);
    // The JSON is complete by now, and destroying the tree before the file is opened means a
    // failed open leaves no objects behind.
    Engine::Get().Destroy(root);
    std::ofstream out(path);
    if (!out) {
        Log::error("UI sample: cannot write {}", path);
        return false;
    }
    out << scene.dump(1) << "\n";
    return static_cast<bool>(out);
}

}  // namespace nova::UiSample
