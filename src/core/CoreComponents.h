#pragma once

namespace tw::game {

// Template factories of the core components ("PersistentDataComponent").
void RegisterCoreComponents();

}  // namespace tw::game
