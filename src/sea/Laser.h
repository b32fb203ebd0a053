#pragma once
// The laser tool: a beam from the firing cannon's muzzle toward the touch point. It grows for
// 0.5 s to full length, stays Duration seconds, then fires LaserEvent (the cannon resumes) and
// hides; its hide fires ToolEvent LaserTool with its instance id.
#include <memory>

#include "engine/Sequence.h"
#include "sea/Entity.h"

namespace tw::game {

class Laser : public Entity {
public:
    static constexpr float GrowTime = 0.5f;
    static constexpr float FullLength = 50.0f;

    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    const char* TypeName() const override { return "Laser"; }

    int ToolId() const;

    std::shared_ptr<LaserData> Data;
    float Width = 0;
    float Duration = 0;

private:
    Task BeamCo();
};

}  // namespace tw::game
