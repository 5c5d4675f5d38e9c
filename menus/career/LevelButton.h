#pragma once
// One level in a world's list (made from the "Menu/LevelButton" template):
// its stars, the button (interactable only when the level is open), the
// track's small picture and name, the race item and type, and one of four
// badges: 0 locked, 1 open without stars, 2 one or two stars, 3 all three.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace nova {

class Button;
class GameObject;
class Image;
class Text;

class LevelButton : public Component {
public:
    std::vector<Ref<GameObject>> stars;
    Ref<Button> button;
    Ref<Image> trackImage;
    Ref<Text> trackName;
    Ref<Image> raceItem;
    Ref<Text> raceType;
    Ref<Text> levelNumber;
    std::vector<Ref<GameObject>> SuccessState;
    Ref<GameObject> selectedFrame;  // highlight of the level the career continues with

    void Reflect(Reflector& r) override;

    // Shows the first n stars and exactly one badge.
    void ShowProgress(bool open, int completed);
    int ShownStars() const;
    int ShownSuccessState() const;
    void SetSelected(bool selected);
};

}  // namespace nova
