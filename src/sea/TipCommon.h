#pragma once
// Small helpers the tips share: the first text of a hierarchy, a tween's completion hooked to
// hiding the tip's own entity, and rewinding every tween of the tip.
#include <string>

#include "engine/Object.h"

namespace tw {
class Text;
class TweenComponent;
}  // namespace tw

namespace tw::game {

class Entity;

namespace TipCommon {

Text* FirstText(GameObject* root);
// Replaces the completion callbacks of the first tween `id` below root with hiding `tip` (if it
// is still the same showing). Returns the tween, or nullptr when there is none.
TweenComponent* HideOnComplete(Entity& tip, const std::string& id);
// Hides the tip's entity if it is still shown with the id it had when asked.
void HideIfLive(Entity& tip, int entityId);
void RewindAll(GameObject* root);
void Restart(GameObject* root, const std::string& id);

}  // namespace TipCommon

}  // namespace tw::game
