#pragma once
// The six item icons, drawn in code and registered in the sprite library
// under "Item Icons/<item name>". Each weapon has its own colour and outline
// on a dark disc so they read apart at a glance on a phone.
namespace nova {

void RegisterItemIcons();

}  // namespace nova
