#pragma once
// A choice among options set from code. The caption text shows the chosen
// option; a click opens a list of the options over everything else, with a
// full-screen blocker that closes it. Every set of the value from code reports
// through onValueChanged.
#include "engine/ui/core/UiEvent.h"
#include "engine/ui/widgets/Selectable.h"

#include <string>
#include <vector>

namespace nova {

class Text;
class GameObject;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        void Reflect(Reflector& r);
    };

    UiEvent<int> onValueChanged;
    Ref<Text> captionText;
    Ref<Text> itemText;  // the style of the list's labels (font, size, colour); caption's if unset
    float itemHeight = 40;
    Color listColor{0.12f, 0.12f, 0.16f, 0.95f};
    Color itemColor{0.22f, 0.22f, 0.3f, 1};

    void Reflect(Reflector& r) override;
    void Start() override { RefreshShownValue(); }
    void OnDisable() override;

    const std::vector<OptionData>& Options() const { return options_; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    int Value() const { return value_; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return list_.Get() != nullptr; }
    GameObject* ListObject() const { return list_.Get(); }

    void OnPointerClick(PointerEventData& e) override;

private:
    void Set(int v, bool notify);

    std::vector<OptionData> options_;
    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace nova
