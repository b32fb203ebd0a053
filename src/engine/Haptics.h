#pragma once
// Short rumbles on connected game controllers (the desktop's stand-in for a phone's vibrator).
#include <cstdint>

namespace tw {

class Haptics {
public:
    Haptics() = delete;
    // Rumbles every connected controller that can; false when none could (or none is there).
    // strength 0..1.
    static bool Rumble(float strength, std::uint32_t milliseconds);
};

}  // namespace tw
