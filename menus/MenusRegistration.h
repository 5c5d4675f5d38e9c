#pragma once
namespace nova {
// Registers the menu and meta-game components (and their methods for button
// bindings and animation events) for scene files. Call once at start-up.
void RegisterMenusComponents();
class Engine;
void ApplyMenuExecutionOrder(Engine& engine);
}  // namespace nova
