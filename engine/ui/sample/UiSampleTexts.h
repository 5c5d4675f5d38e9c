#pragma once
// The sample's words in the three languages of the game.
#include <string>

namespace nova::UiSampleTexts {

enum Key { Title, Panel, PopUp, Ok, Volume, Language, PanelOpen, PanelClosed, Welcome, PopUpBody, Name, Items, Count };

const std::string& Get(int language, Key key);
const char* LanguageName(int language);
int LanguageCount();
// The font a language is drawn with ("" = the default font).
const char* FontFor(int language);

}  // namespace nova::UiSampleTexts
