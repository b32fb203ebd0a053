#pragma once

namespace tw::game {

// Template factories of the startup components (GameEntry, BuildData, SplashSlider), and the
// entrance the game entry starts once it has bound the services.
void RegisterStartupComponents();

}  // namespace tw::game
