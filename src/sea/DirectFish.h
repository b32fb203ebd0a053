#pragma once
// Fish that swim a straight line from FishData.TwoPoint.First to .Second: small, group and mid
// fish. Progress advances by `speed` per frame over a fixed length of 10, not by frame time.
#include "sea/Fish.h"

namespace tw::game {

class DirectFish : public Fish {
public:
    static constexpr float SwimDuration = 10.0f;

    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    const char* TypeName() const override { return "DirectFish"; }

    Vec3 EndPos{};

    // Turn about the screen axis so that a sprite facing up points from `from` toward `to`.
    static float FacingAngle(Vec3 from, Vec3 to);

protected:
    Task SwimCo(Vec3 start, Vec3 end);
    SequenceId m_SwimCor = 0;
};

}  // namespace tw::game
