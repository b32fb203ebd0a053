/*
 * Moves its object along a curve computed once in Start. SwimCo then walks the stored points,
 * setting position and heading on each frame, and ends at the last point, where the object stays.
 */
#include "sea/CurveFish.h"

#include <cmath>

#include "engine/Template.h"
#include "sea/BezierUtils.h"

namespace tw::game {

// A step to the left gives 0, straight up -90 and straight down 90. A step too short to have a
// direction also gives 0.
float CurveFish::StepRotation(Vec3 from, Vec3 to) {
    Vec2 d = (to - from).xy();
    if (d.SqrLength() < 1e-12f) return 0;
    // Rounding can push the dot product just past 1, where acos would return NaN.
    float cosA = std::clamp(Vec2::Dot(d.Normalized(), Vec2{-1, 0}), -1.0f, 1.0f);
    float angle = std::acos(cosA) * kRad2Deg;
    return d.y > 0 ? -angle : angle;
}

void CurveFish::Start() {
    path = BezierUtils::GetBeizerList(startPoint, controlPoint, endPoint, PointCount);
    if (path.empty()) return;
    gameObject()->transform().SetPosition(path.front());
    StartSequence(SwimCo());
}

void CurveFish::OnDestroy() { StopAllSequences(); }

Task CurveFish::SwimCo() {
    for (std::size_t i = 1; i < path.size(); ++i) {
        for (int k = 1; k <= FramesPerStep; ++k) {
            co_await NextFrame();
            Transform& t = gameObject()->transform();
            Vec3 prev = t.Position();
            // Each lerp starts from the position already reached, so the steps are uneven: 25%,
            // 62.5%, about 91% and then 100% of the way to the point.
            t.SetPosition(Vec3::Lerp(prev, path[i], static_cast<float>(k) / FramesPerStep));
            t.SetRotation(StepRotation(prev, path[i]));
        }
    }
}

void RegisterCurveFishComponent() {
    ComponentRegistry::Instance().Register("CurveFish",
                                           [](GameObject& owner, const Json& p, TemplateContext& ctx) -> Component* {
                                               auto* c = owner.AddComponent<CurveFish>();
                                               c->startPoint = ctx.Vec3Of(p, "startPoint", c->startPoint);
                                               c->controlPoint = ctx.Vec3Of(p, "controlPoint", c->controlPoint);
                                               c->endPoint = ctx.Vec3Of(p, "endPoint", c->endPoint);
                                               return c;
                                           });
}

}  // namespace tw::game
