#pragma once
// The floating "+coins" over a dying small or mid fish (types 12 and 32); gone after its fade.
#include "sea/Entity.h"
#include "sea/EntityData.h"

namespace tw::game {

class DeadTip : public Entity {
public:
    const char* TypeName() const override { return "DeadTip"; }
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;

private:
    DeadTipData Data{0, 0};
};

}  // namespace tw::game
