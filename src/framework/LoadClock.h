#pragma once
#include <chrono>

namespace tw::fw {

// Wall-clock seconds for load durations reported in load-result events.
inline double LoadClockSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace tw::fw
