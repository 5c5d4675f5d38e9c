#pragma once
// The menu's pictures, drawn in code once: white shapes tinted by their
// images (panels, buttons, icons) and the six weapon icons "Item Icons/...".
namespace nova {

class MenuSprites {
public:
    static void RegisterAll();
};

}  // namespace nova
