#pragma once
// The net a ball's first hit may open: swells to the net range ("WaterDrop_Scale"), catches
// every fish its collider enters between 0.35 s and 0.4 s, and hides when "Net_Clear" completes.
#include <memory>

#include "core/BigInteger.h"
#include "sea/Entity.h"

namespace tw {
class Collider2D;
class TweenComponent;
}  // namespace tw

namespace tw::game {

class FishNet : public Entity {
public:
    static constexpr float CatchStart = 0.35f;
    static constexpr float CatchEnd = 0.4f;

    const BigInteger& GetDamage() const;

    void OnInit(const fw::UserData& userData) override;
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    void OnUpdate(float dt, float realDt) override;
    const char* TypeName() const override { return "FishNet"; }

    std::shared_ptr<FishNetData> Data;
    float time = 0;

private:
    Collider2D* m_Collider = nullptr;
    TweenComponent* m_ClearTween = nullptr;
    int m_ClearHook = 0;
};

}  // namespace tw::game
