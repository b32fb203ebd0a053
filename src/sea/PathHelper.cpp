/*
 * Picks a swim path by drawing a start segment and an end segment from the table, then a uniform
 * point on each.
 */
#include "sea/PathHelper.h"

#include "engine/Engine.h"
#include "engine/Random.h"

namespace tw::game {

Vec3 PathHelper::PointOnSegment(int segment, Random& random) {
    const auto& [f, s] = PointsArray[static_cast<std::size_t>(segment)];
    // One coordinate stays fixed: segment 5 gives x from -7 to 0 at y = 12.
    if (IsHorizontal(segment)) return {random.Range(f.x, s.x), f.y, 1};
    return {f.x, random.Range(f.y, s.y), 1};
}

Pair<Vec3, Vec3> PathHelper::GetStartAndEndPoint(bool isGroup, Random& random) {
    (void)isGroup;
    // Fish never start on the bottom side, where the cannons sit.
    int a = random.Range(2, 8);
    // Redrawn while it falls on the start's side: a = 5 rejects 5 and 4.
    int b = random.Range(0, 8);
    while (b == a || b == Partner(a)) b = random.Range(0, 8);
    return {PointOnSegment(a, random), PointOnSegment(b, random)};
}

Pair<Vec3, Vec3> PathHelper::GetStartAndEndPoint(bool isGroup) {
    return GetStartAndEndPoint(isGroup, Engine::Get().random());
}

}  // namespace tw::game
