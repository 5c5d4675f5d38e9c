/*
 * Turns one level's configuration and star state into texts, sprites and row positions. Show first
 * resets the rows, then compares neighbouring mission names to choose the row slots, and fills the
 * rows last. That order matters, because the fill skips the texts which the slot choice has
 * disabled. Awake has to run before SetTextLanguage, since it builds the list of texts that get
 * restyled; Show does not use that list.
 */
#include "menus/career/MissionPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/core/SpriteLibrary.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "state/GameController.h"
#include "state/text/TextHelpers.h"

namespace nova {

namespace {

RectTransform* RectOf(Component* c) { return c ? c->GetGameObject().GetComponent<RectTransform>() : nullptr; }

// An index past the end gives null, and the callers test for it, so a panel with fewer rows shows
// less instead of reading outside the list.
template <typename T>
T* At(const std::vector<Ref<T>>& list, std::size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}

std::string Highlighted(const std::string& label, const std::string& value) {
    return label + " : " + std::string(TextHelpers::kHighlightOpen) + value + std::string(TextHelpers::kHighlightClose);
}

}  // namespace

void MissionPanel::Reflect(Reflector& r) {
    r("missionText", missionText);
    r("itemImage", itemImage);
    r("yellowStars", yellowStars);
    r("MissionProperties", MissionProperties);
    r("missionPositions", missionPositions);
    r("LapText", LapText);
    r("PlayerText", PlayerText);
    r("trackImage", trackImage);
    r("trackName", trackName);
    r("raceItem", raceItem);
    r("raceType", raceType);
    r("textAnchorWithoutIcon", textAnchorWithoutIcon);
    r("textAnchorWithIcon", textAnchorWithIcon);
}

// Clearing first keeps a repeated call from doubling the list. Optional texts may be null here;
// SetTextLanguage skips those entries.
void MissionPanel::Awake() {
    bases_.clear();
    for (const auto& t : missionText) bases_.emplace_back(t.Get());
    for (Text* t : {LapText.Get(), PlayerText.Get(), trackName.Get(), raceType.Get()}) bases_.emplace_back(t);
}

// Each text is handed back its own current string, so only font and size change; the wording comes
// from Show.
void MissionPanel::SetTextLanguage() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    for (const TextBaseline& b : bases_)
        if (Text* t = b.Get()) b.DisplayTextDirectlyAndChangeFont(*gc, t->GetText(), true);
}

// Names are compared exactly. A new weapon mission needs a line here, otherwise Show lays it out
// as a mission without an icon.
std::string MissionPanel::MissionIcon(const std::string& missionName) {
    if (missionName == "BulletKilling") return "Item Icons/Bullet";
    if (missionName == "MissileKilling") return "Item Icons/GuidedMissile";
    if (missionName == "PlasmaBeamKilling") return "Item Icons/PlasmaBeam";
    if (missionName == "BombKilling") return "Item Icons/Bomb";
    if (missionName == "LightningGunKilling") return "Item Icons/LightningGun";
    return "";
}

void MissionPanel::Show(const GameController& gc, const Levels& level, const std::vector<bool>& levelStarState,
                        const std::string& largeTrackImage) {
    const Lang* lang = gc.LMan.get();
    auto tr = [lang](const std::string& key) { return lang ? lang->getString(key) : key; };
    // Every row on, texts 1 and 2 at the plain anchor, no icon on row 0.
    for (std::size_t i = 0; i < 3; ++i) {
        if (Text* t = At(missionText, i)) t->SetEnabled(true);
        if (Image* img = At(itemImage, i)) img->SetEnabled(i != 0);
        if (i > 0)
            if (RectTransform* rt = RectOf(At(missionText, i))) rt->SetAnchoredPosition(textAnchorWithoutIcon);
    }
    const auto& m = level.missions;
    // A missing mission counts as an empty name, so two missing neighbours compare equal: a level
    // with a single mission takes the second branch below, a level with none takes the first.
    auto name = [&](std::size_t i) { return i < m.size() ? m[i].missionName : std::string(); };
    std::array<int, 3> slots{0, 2, 4};
    // Neighbouring missions of the same name share one label: row 0 gives up its text, row 1
    // speaks for both, and slots 0 and 1 bring the two stars together.
    if (name(0) == name(1)) {
        slots = {0, 1, 2};
        if (Text* t = At(missionText, 0)) t->SetEnabled(false);
        if (Image* img = At(itemImage, 1)) img->SetEnabled(false);
    } else if (name(1) == name(2)) {
        // For Rank, BulletKilling, BulletKilling the rows go to slots 0, 2 and 3; row 1 keeps just
        // its star, and row 2 carries the text and the bullet icon.
        slots = {0, 2, 3};
        if (Text* t = At(missionText, 1)) t->SetEnabled(false);
        if (Image* img = At(itemImage, 1)) img->SetEnabled(false);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        GameObject* row = At(MissionProperties, i);
        const std::size_t slot = static_cast<std::size_t>(slots[i]);
        if (row && slot < missionPositions.size())
            if (RectTransform* rt = row->GetComponent<RectTransform>()) rt->SetAnchoredPosition(missionPositions[slot]);
    }
    // The loop runs over the stars, so a row's text is filled only if the row has a yellowStars
    // entry. The star is set even where the text is skipped.
    for (std::size_t i = 0; i < yellowStars.size(); ++i) {
        if (GameObject* s = yellowStars[i].Get()) s->SetActive(i < levelStarState.size() && levelStarState[i]);
        Text* text = At(missionText, i);
        if (!text || !text->IsActiveAndEnabled() || i >= m.size()) continue;
        if (m[i].missionName == "Rank") {
            text->SetText(tr(m[i].missionName));
            continue;
        }
        text->SetText(Highlighted(tr(m[i].missionName), std::to_string(m[i].requirement)));
        Image* img = At(itemImage, i);
        const std::string icon = MissionIcon(m[i].missionName);
        if (icon.empty()) {
            if (img) img->SetEnabled(false);
            // Without an icon the text takes the same offset as row 0's text; for row 0 itself
            // this changes nothing.
            RectTransform* own = RectOf(text);
            RectTransform* first = RectOf(At(missionText, 0));
            if (own && first) own->SetAnchoredPosition(first->AnchoredPosition());
        } else {
            if (img) img->SetSprite(SpriteLibrary::Global().Get(icon));
            if (RectTransform* rt = RectOf(text)) rt->SetAnchoredPosition(textAnchorWithIcon);
        }
    }
    // Any race type other than Classic clears the text, so the lap count of a level shown earlier
    // does not remain.
    if (Text* t = LapText.Get())
        t->SetText(level.raceType == "Classic" ? Highlighted(tr("Lapnumber"), std::to_string(level.levelLapNumber)) : "");
    if (Text* t = PlayerText.Get()) t->SetText(Highlighted(tr("PlayerNumber"), std::to_string(level.levelPlayerNumber)));
    if (Image* img = trackImage.Get()) img->SetSprite(SpriteLibrary::Global().Get(largeTrackImage));
    if (Text* t = trackName.Get()) t->SetText(level.trackName);
    if (Image* img = raceItem.Get()) img->SetSprite(SpriteLibrary::Global().Get(level.raceItem));
    if (Text* t = raceType.Get()) t->SetText(tr(level.raceType));
}

}  // namespace nova
