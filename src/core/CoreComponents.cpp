/*
 * Registers a factory under the name "PersistentDataComponent", which adds that component to the
 * given owner and ignores the JSON and the context.
 */
#include "core/CoreComponents.h"

#include "core/PersistentDataComponent.h"
#include "engine/Template.h"

namespace tw::game {

void RegisterCoreComponents() {
    ComponentRegistry::Instance().Register("PersistentDataComponent",
                                           [](GameObject& owner, const Json&, TemplateContext&) -> Component* {
                                               return owner.AddComponent<PersistentDataComponent>();
                                           });
}

}  // namespace tw::game
