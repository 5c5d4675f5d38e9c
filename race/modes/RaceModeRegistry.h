#pragma once
// The race modes the director can hand the finish line to, by kind: "Classic"
// for a level whose raceType is "Classic", "Knockout" for every other level.
// Each race mode registers how it attaches itself to the "EndingGame" object.
#include <functional>
#include <string>

namespace nova {

class Component;
class GameObject;

class RaceModeRegistry {
public:
    using Attach = std::function<Component*(GameObject& endingGame)>;
    static void Register(const std::string& kind, Attach attach);
    static bool Has(const std::string& kind);
    // The attached component, or null (logged once per kind) when no mode of
    // that kind is registered.
    static Component* AttachTo(const std::string& kind, GameObject& endingGame);
};

}  // namespace nova
