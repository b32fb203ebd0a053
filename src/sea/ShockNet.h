#pragma once
// The electric net tool: appears at the touch point sized by the electrified level, paralyses
// every fish it touches, and after its duration fires ToolEvent EleNetTool with its instance id.
#include "engine/Sequence.h"
#include "sea/Entity.h"

namespace tw::game {

class ShockNet : public Entity {
public:
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    const char* TypeName() const override { return "ShockNet"; }

    // The tool's id as fish see it.
    int ToolId() const;

    float Duration = 0;
    float Size = 0;

private:
    Task LifeCo(float duration);
};

}  // namespace tw::game
