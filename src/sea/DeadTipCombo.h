#pragma once
// The combo bonus "+coins": shows, then as it moves off its coins fly to the counter; gone two
// seconds after the move starts.
#include "sea/Entity.h"
#include "sea/EntityData.h"

namespace tw::game {

class DeadTipCombo : public Entity {
public:
    static constexpr float LifeAfterMove = 2.0f;

    const char* TypeName() const override { return "DeadTipCombo"; }
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;

private:
    void OnMoveStarted();
    Task HideAfterCo(float seconds);

    DeadTipData Data{0, 0};
    SequenceId m_Timer = 0;
};

}  // namespace tw::game
