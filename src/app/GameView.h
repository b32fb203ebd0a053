#pragma once
// How the built-in player and its report read the running game: the main form, the sea, the board
// and what the upgrade screen would sell. Reading only; nothing here changes the game.
#include <vector>

#include "app/AutoPlayDecisions.h"
#include "engine/Math.h"

namespace tw {
class GameObject;
}
namespace tw::game {
class GameForm;
class GameBackground;
class Treasure;
class PersistentDataComponent;
}  // namespace tw::game

namespace tw::app::autoplay {

bool Shown(GameObject* obj);
// The sea where fish are fair targets and a touch does not land on the panels (world units).
bool InPlayArea(Vec3 p);
game::GameForm* MainForm();
game::GameBackground* Sea();
game::Treasure* ShownTreasure();
// The board from the save, and whether the slot objects agree with it (false while a merge or a
// move is still animating).
BoardView ReadBoard(game::GameForm& form, game::PersistentDataComponent& data, bool& consistent);
int SavedUpgradeLevel(game::PersistentDataComponent& data, int category);
std::vector<UpgradeOption> ReadUpgrades(game::PersistentDataComponent& data);

}  // namespace tw::app::autoplay
