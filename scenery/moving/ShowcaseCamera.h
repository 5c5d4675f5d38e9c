#pragma once
// Whether the menu camera rests on a place where the displayed ship may be
// turned by touch (the main menu or the garage). The menu's camera handler
// answers it; with no handler the camera never moves, so it always rests.
#include <functional>

namespace nova {

class ShowcaseCamera {
public:
    static void SetRestingQuery(std::function<bool()> query) { Query() = std::move(query); }
    static bool Resting() { return !Query() || Query()(); }

private:
    static std::function<bool()>& Query() {
        static std::function<bool()> query;
        return query;
    }
};

}  // namespace nova
