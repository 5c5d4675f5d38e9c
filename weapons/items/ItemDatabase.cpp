/*
 * Builds the item list from the weapon table on first use and serves it by index. Awake empties
 * the list and builds it anew, so pointers from At must not be kept across it.
 */
#include "weapons/items/ItemDatabase.h"

#include "engine/ui/core/SpriteLibrary.h"
#include "state/config/Weapon.h"
#include "weapons/items/ItemIcons.h"

namespace nova {

std::vector<Item>& ItemDatabase::List() {
    static std::vector<Item> items;
    return items;
}

void ItemDatabase::Awake() {
    List().clear();
    Items();
}

const std::vector<Item>& ItemDatabase::Items() {
    std::vector<Item>& items = List();
    if (!items.empty()) return items;
    RegisterItemIcons();
    // At looks up by position, so the table's order must agree with WeaponIndex.
    for (const WeaponInfo& w : kWeapons)
        items.push_back({std::string(w.name), WeaponIndex(w.weapon), SpriteLibrary::Global().Get(std::string(w.icon)),
                         w.power});
    return items;
}

const Item* ItemDatabase::At(int id) {
    const std::vector<Item>& items = Items();
    if (id < 0 || id >= static_cast<int>(items.size())) return nullptr;
    return &items[static_cast<std::size_t>(id)];
}

}  // namespace nova
