#include "mainscreen/GameForm.h"

#include <set>
#include <string>

#include "engine/Log.h"

namespace tw::game {

void GameForm::NotBuiltYet(std::string_view operation) {
    // The sea calls some of these after every payment: once per operation shows the gap.
    static std::set<std::string, std::less<>> logged;
    if (!logged.insert(std::string(operation)).second) return;
    Log::Debug("GameForm::" + std::string(operation) + " is not built yet");
}

}  // namespace tw::game
