#pragma once
// Small shared helpers of the sea's combat code: the random source, the frame step, parameters
// and tool rows.
#include <string_view>

#include "core/DataTables/DRUpgrade.h"

namespace tw {
class Random;
}

namespace tw::game {

class PersistentDataComponent;

namespace sea {

// The engine's random service, or a fixed-seed one when no engine runs (unit tests).
Random& Rand();
// The scaled frame time of this frame (1/30 s without an engine).
float FrameTime();
// A float parameter of the parameter table; `fallback` with an error when missing or unreadable.
float ParamFloat(std::string_view name, float fallback = 0);
// Duration and size of a tool row: the part of Effect before the first ";", split at ",".
// False (logged as an error) for a missing row or an Effect without two numbers there.
bool ToolEffectOf(DRUpgrade::UpCategory category, int level, float& duration, float& size);
// The Effect value of a row as a float; false (logged) when the row is missing or unreadable.
bool EffectValue(DRUpgrade::UpCategory category, int level, float& out);
bool EffectValue(DRUpgrade::SectionType section, DRUpgrade::UpCategory category, int level, float& out);
// The signed angle (degrees, about the screen axis) that turns a sprite facing up toward dir:
// the unsigned angle from up, negated when the target lies to the right (negate is true).
float AngleFromUp(float dx, float dy, bool negate);

}  // namespace sea
}  // namespace tw::game
