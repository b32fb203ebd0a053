#include "engine/Haptics.h"

#include <SDL.h>

#include <algorithm>

namespace tw {

bool Haptics::Rumble(float strength, std::uint32_t milliseconds) {
    // Controllers exist only where the window brought the controller subsystem up.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return false;
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    bool any = false;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (!SDL_IsGameController(i)) continue;
        // Opened once and left open: closing at once would cut the rumble short. SDL closes
        // them when the subsystem quits.
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (!pad) pad = SDL_GameControllerOpen(i);
        if (!pad || !SDL_GameControllerHasRumble(pad)) continue;
        if (SDL_GameControllerRumble(pad, level, level, milliseconds) == 0) any = true;
    }
    return any;
}

}  // namespace tw
