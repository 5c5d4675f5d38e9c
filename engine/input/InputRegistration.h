#pragma once
// Registers the input module's components by name (once, at start-up).
namespace nova {

void RegisterInputComponents();

}  // namespace nova
