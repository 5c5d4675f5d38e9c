#pragma once
// A computer ship that shows its own minimap marker: the minimap hands it the
// marker it made for it and the pictures for a racing and a wrecked ship, and
// the ship swaps them while it is dead. The enemy's health implements it.
#include <string>

namespace nova {

class SpriteRenderer;

class MinimapIconReceiver {
public:
    virtual ~MinimapIconReceiver() = default;
    virtual void SetMinimapIcon(SpriteRenderer* icon, const std::string& normalSprite,
                                const std::string& deathSprite) = 0;
};

}  // namespace nova
