#pragma once
// Random swim paths of single fish: from a point on one edge segment of the sea to a point on a
// segment of another side.
#include <array>

#include "core/Pair.h"
#include "engine/Math.h"

namespace tw {
class Random;
}

namespace tw::game {

class PathHelper {
public:
    struct Segment {
        Vec3 First, Second;
    };
    // Eight edge segments (z = 1); 2k and 2k + 1 form one side; 0, 1, 4 and 5 are horizontal.
    static constexpr std::array<Segment, 8> PointsArray{{
        {Vec3{-7, -4, 1}, Vec3{0, -4, 1}},
        {Vec3{0, -4, 1}, Vec3{7, -4, 1}},
        {Vec3{7, -4, 1}, Vec3{7, 4, 1}},
        {Vec3{7, 4, 1}, Vec3{7, 12, 1}},
        {Vec3{0, 12, 1}, Vec3{7, 12, 1}},
        {Vec3{-7, 12, 1}, Vec3{0, 12, 1}},
        {Vec3{-7, 12, 1}, Vec3{-7, 4, 1}},
        {Vec3{-7, 4, 1}, Vec3{-7, -4, 1}},
    }};

    static bool IsHorizontal(int segment) { return segment == 0 || segment == 1 || segment == 4 || segment == 5; }
    // The segment on the same side as `segment`.
    static int Partner(int segment) { return segment % 2 == 0 ? segment + 1 : segment - 1; }
    // A uniform point on one segment.
    static Vec3 PointOnSegment(int segment, Random& random);
    // Start on any segment but the bottom side, end on a segment of another side. isGroup is not used.
    static Pair<Vec3, Vec3> GetStartAndEndPoint(bool isGroup);
    static Pair<Vec3, Vec3> GetStartAndEndPoint(bool isGroup, Random& random);
};

}  // namespace tw::game
