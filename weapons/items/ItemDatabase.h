#pragma once
// The item catalogue: the six weapons in catalogue order, each with its name,
// icon and power from the weapon table. The race scene carries the component;
// the list is class-wide and built on first use when there is none.
#include "engine/core/Component.h"
#include "weapons/items/Item.h"

#include <vector>

namespace nova {

class ItemDatabase : public Component {
public:
    void Awake() override;

    static const std::vector<Item>& Items();
    // The catalogue entry at `id`; null for anything but 0..5.
    static const Item* At(int id);

private:
    static std::vector<Item>& List();
};

}  // namespace nova
