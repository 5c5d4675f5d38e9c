#pragma once
// The UI sample scene, built in code: a side panel that slides in and out
// under an animator bool, a pop-up over a backdrop, buttons, a slider, a
// language dropdown, a name field, a scroll list inside a horizontal pager,
// and texts in English, Turkish and Simplified Chinese with rich text.
// content/scenes/UiSample.json is this tree written out (WriteScene).
#include <string>

namespace nova {

class GameObject;

namespace UiSample {

// Registers the sample's components and methods (also done by Build).
void Register();
// Builds the sample under a new root object "UiSample"; language 0, 1 or 2.
GameObject* Build(int language);
// Writes the sample as a scene file; false (logged) on failure.
bool WriteScene(const std::string& path, int language);

}  // namespace UiSample

}  // namespace nova
