/*
 * Samples a quadratic curve at evenly spaced parameters to give a list of points.
 */
#include "sea/BezierUtils.h"

namespace tw::game {

Vec3 BezierUtils::CalculateCubicBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2) {
    float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

std::vector<Vec3> BezierUtils::GetBeizerList(Vec3 start, Vec3 control, Vec3 end, int n) {
    std::vector<Vec3> out;
    if (n <= 0) return out;
    out.reserve(static_cast<std::size_t>(n));
    // Counting from 1 leaves out the start: n = 4 gives t = 0.25, 0.5, 0.75 and 1, the last being
    // end.
    for (int i = 1; i <= n; ++i)
        out.push_back(CalculateCubicBezierPoint(static_cast<float>(i) / static_cast<float>(n), start, control, end));
    return out;
}

}  // namespace tw::game
