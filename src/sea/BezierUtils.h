#pragma once
// Quadratic curve points for the curve swimmer.
#include <vector>

#include "engine/Math.h"

namespace tw::game {

class BezierUtils {
public:
    // (1 - t)² p0 + 2 (1 - t) t p1 + t² p2 — a quadratic curve, whatever the name says.
    static Vec3 CalculateCubicBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2);
    // n points at t = 1/n … n/n; the start point itself is not included.
    static std::vector<Vec3> GetBeizerList(Vec3 start, Vec3 control, Vec3 end, int n);
};

}  // namespace tw::game
