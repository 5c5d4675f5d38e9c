#pragma once
// One entry of the item catalogue, or an empty slot (no name, ID 0, no icon,
// power 0: never equal to a catalogue entry).
#include <memory>
#include <string>

namespace nova {

class Sprite;

struct Item {
    std::string itemName;
    int itemID = 0;
    std::shared_ptr<Sprite> itemIcon;
    float itemPower = 0;

    bool IsEmpty() const { return itemName.empty(); }
};

}  // namespace nova
