#pragma once
// A stand-alone swimmer (a scene component, not an entity) that follows a quadratic curve,
// four frames per curve point, turning along its way.
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace tw::game {

class CurveFish : public Component, public SequenceHost {
public:
    static constexpr int PointCount = 100;
    static constexpr int FramesPerStep = 4;

    Vec3 startPoint{10, 0, 0};
    Vec3 controlPoint{2, 10, 0};
    Vec3 endPoint{-9, 0, 0};

    const char* TypeName() const override { return "CurveFish"; }
    void Start() override;
    void OnDestroy() override;

    const std::vector<Vec3>& GetPath() const { return path; }
    // The rotation for a step: the unsigned angle to the left direction, negated when going up.
    static float StepRotation(Vec3 from, Vec3 to);

private:
    Task SwimCo();
    std::vector<Vec3> path;
};

void RegisterCurveFishComponent();

}  // namespace tw::game
