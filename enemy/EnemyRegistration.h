#pragma once
// Registers the computer ships' components by name (scene and template files)
// and makes the speed balance follow every ranking pass. With an engine, also
// sets their place in each step's order (ApplyEnemyExecutionOrder).
namespace nova {

class Engine;

void RegisterEnemyComponents();
void ApplyEnemyExecutionOrder(Engine& engine);

}  // namespace nova
