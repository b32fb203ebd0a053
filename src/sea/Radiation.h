#pragma once
// The weakening (poison) cloud: appears at the touch point sized by the weaken level, tints,
// slows and drains the fish inside it, and when its duration ends fires ToolEvent WeakTool.
#include "sea/Entity.h"

namespace tw::game {

class Radiation : public Entity {
public:
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    void OnUpdate(float dt, float realDt) override;
    const char* TypeName() const override { return "Radiation"; }

    int ToolId() const;

    float time = 0;
    float duration = 0;
    float Size = 0;
};

}  // namespace tw::game
