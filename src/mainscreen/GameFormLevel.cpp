// Level progress and the boss challenge on the main screen: the level panel and the level pass.
#include "mainscreen/GameForm.h"

namespace tw::game {

void GameForm::UpdateLevelPanel() { NotBuiltYet("UpdateLevelPanel"); }

void GameForm::LevelPass(const BigInteger&) { NotBuiltYet("LevelPass"); }

}  // namespace tw::game
