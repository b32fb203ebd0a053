/*
 * Gives combat code its random numbers, frame time, table values and sprite angles, with a defined
 * result when the engine or a row is absent. The table readers share ReadFloat, which accepts a
 * text only if all of it is a number. The bool readers report failure by their result and leave
 * the caller's variables as they were, so callers can set defaults beforehand.
 */
#include "sea/SeaCommon.h"

#include <cmath>
#include <string>

#include "core/DataTables/DRParam.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Random.h"

namespace tw::game::sea {

Random& Rand() {
    if (Engine* e = Engine::Current()) return e->random();
    // Static, so later calls continue the sequence instead of starting it over.
    static Random fallback;
    return fallback;
}

float FrameTime() {
    if (Engine* e = Engine::Current()) return e->clock().DeltaTime();
    return 1.0f / 30.0f;
}

namespace {
bool ReadFloat(std::string_view text, float& out) {
    // strtof needs a terminated text, and the view may be a slice of a longer one, as in
    // ToolEffectOf.
    std::string s(text);
    const char* begin = s.c_str();
    char* end = nullptr;
    float v = std::strtof(begin, &end);
    if (end == begin) return false;
    while (*end == ' ') ++end;
    // Trailing spaces pass, so "1.5 " is read as 1.5, but "1.5x", infinity and NaN are refused.
    if (*end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}
}  // namespace

float ParamFloat(std::string_view name, float fallback) {
    const DRParam* row = DRParam::Find(name);
    float v = 0;
    if (!row || !ReadFloat(row->Value, v)) {
        Log::Error(Format("Parameter '{0}' is missing or not a number.", std::string(name)));
        return fallback;
    }
    return v;
}

bool ToolEffectOf(DRUpgrade::UpCategory category, int level, float& duration, float& size) {
    const DRUpgrade* row = DRUpgrade::GetRow(category, level);
    if (!row) {
        Log::Error(Format("No upgrade row for category {0} at level {1}.", static_cast<int>(category), level));
        return false;
    }
    std::string_view text = row->Effect;
    // Without a ";" find returns npos and substr keeps the whole text. "3,1.5;9" leaves "3,1.5",
    // hence duration 3 and size 1.5.
    text = text.substr(0, text.find(';'));
    std::size_t comma = text.find(',');
    float d = 0, s = 0;
    if (comma == std::string_view::npos || !ReadFloat(text.substr(0, comma), d)) {
        Log::Error(Format("Upgrade row {0}: effect '{1}' has no duration and size.", row->Id(), row->Effect));
        return false;
    }
    std::string_view rest = text.substr(comma + 1);
    // Stops at a second comma, so further fields are ignored: "3,1.5,7" still gives size 1.5.
    if (!ReadFloat(rest.substr(0, rest.find(',')), s)) {
        Log::Error(Format("Upgrade row {0}: effect '{1}' has no duration and size.", row->Id(), row->Effect));
        return false;
    }
    // Written together at the end, so a bad size does not leave a new duration behind.
    duration = d;
    size = s;
    return true;
}

namespace {
bool ValueOf(const DRUpgrade* row, DRUpgrade::UpCategory category, int level, float& out) {
    if (!row) {
        Log::Error(Format("No upgrade row for category {0} at level {1}.", static_cast<int>(category), level));
        return false;
    }
    // Tries the plain value first and the count second; an error is logged when neither can be
    // read.
    if (!row->TryGetValue(out)) {
        int n = 0;
        if (!row->TryGetCount(n)) {
            Log::Error(Format("Upgrade row {0}: effect '{1}' is not a number.", row->Id(), row->Effect));
            return false;
        }
        out = static_cast<float>(n);
    }
    return true;
}
}  // namespace

bool EffectValue(DRUpgrade::UpCategory category, int level, float& out) {
    return ValueOf(DRUpgrade::GetRow(category, level), category, level, out);
}

bool EffectValue(DRUpgrade::SectionType section, DRUpgrade::UpCategory category, int level, float& out) {
    return ValueOf(DRUpgrade::GetRow(section, category, level), category, level, out);
}

float AngleFromUp(float dx, float dy, bool negate) {
    float len = std::sqrt(dx * dx + dy * dy);
    // A near-zero vector has no direction, and dividing by its length would give a useless ratio.
    if (len < 1e-6f) return 0;
    // Rounding could push the ratio just past 1, where acos returns NaN.
    float c = std::clamp(dy / len, -1.0f, 1.0f);
    // The arc cosine can't tell left from right: (1, 1) and (-1, 1) both give 45, and negate makes
    // it -45.
    float angle = std::acos(c) * kRad2Deg;
    return negate ? -angle : angle;
}

}  // namespace tw::game::sea
