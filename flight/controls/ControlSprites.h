#pragma once
// The pictures of the on-screen controls, drawn in code and registered with
// the sprite library: "flight/SteeringWheel", "flight/RoundButton",
// "flight/ArrowLeft", "flight/ArrowRight", "flight/GasPedal", "flight/Ring".
namespace nova {

void RegisterControlSprites();

}  // namespace nova
