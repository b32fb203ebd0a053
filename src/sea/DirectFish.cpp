/*
 * Swims a fish in a straight line between the two points of its data. OnShow picks a random speed
 * from the fish row, places and turns the fish, then starts SwimCo, which hides it on arrival.
 */
#include "sea/DirectFish.h"

#include <string>

#include "core/DataTables/DRFish.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "sea/SeaCommon.h"

namespace tw::game {

float DirectFish::FacingAngle(Vec3 from, Vec3 to) {
    return sea::AngleFromUp(to.x - from.x, to.y - from.y, from.x < to.x);
}

namespace {
// "min,max" of the fish row; false when it does not read as two numbers.
bool ParseSpeed(const std::string& text, float& lo, float& hi) {
    // "0.5,1.5" gives lo 0.5 and hi 1.5. A missing comma, or a side that does not begin with a
    // number, fails.
    std::size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    char* end = nullptr;
    std::string a = text.substr(0, comma), b = text.substr(comma + 1);
    lo = std::strtof(a.c_str(), &end);
    if (end == a.c_str()) return false;
    hi = std::strtof(b.c_str(), &end);
    return end != b.c_str();
}

// Compares squared distance, so points closer than 0.00001 count as the same.
bool SamePoint(Vec3 a, Vec3 b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < 1e-10f;
}
}  // namespace

void DirectFish::OnShow(const fw::UserData& userData) {
    Fish::OnShow(userData);
    if (!Data || !DRFish) return;
    float lo = 0, hi = 0;
    if (ParseSpeed(DRFish->Speed, lo, hi)) speed = sea::Rand().Range(lo, hi);
    else Log::Error("Fish " + std::to_string(DRFish->Id()) + ": speed '" + DRFish->Speed + "' is not two numbers.");
    Vec3 start = Data->TwoPoint.First;
    EndPos = Data->TwoPoint.Second;
    Transform& t = CachedObject()->transform();
    t.SetPosition(start);
    t.localRotation = FacingAngle(start, EndPos);
    m_SwimCor = StartSequence(SwimCo(start, EndPos));
}

void DirectFish::OnHide(bool isShutdown, const fw::UserData& userData) {
    Fish::OnHide(isShutdown, userData);
    m_SwimCor = 0;
}

Task DirectFish::SwimCo(Vec3 start, Vec3 end) {
    float time = 0;
    while (true) {
        Transform& t = CachedObject()->transform();
        // Checked before moving, so the fish spends one frame at its end point before it hides.
        if (SamePoint(t.Position(), end)) {
            // Swam out of the sea: leaves without paying.
            HideSelf();
            co_return;
        }
        // Progress is the sum of speed per frame over SwimDuration. While ElecNetEffecting is set
        // the sum stands still, so the fish holds its place and later goes on without a jump.
        if (!ElecNetEffecting) time += speed;
        t.SetPosition(Vec3::Lerp(start, end, Clamp01(time / SwimDuration)));
        co_await EndOfFrame();
    }
}

}  // namespace tw::game
