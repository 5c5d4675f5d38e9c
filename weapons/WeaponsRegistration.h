#pragma once

namespace nova {

// Registers the item and weapon components and draws the item icons.
void RegisterWeaponsComponents();

}  // namespace nova
