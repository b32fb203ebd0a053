#pragma once
// Registers the logic classes of the sea's entities, fish, shots, nets and tools by the names
// EntityExtension shows them with (LogicNames).
namespace tw::fw {
class EntityManager;
}

namespace tw::game {

void RegisterSeaCombat(fw::EntityManager& entities);

}  // namespace tw::game
