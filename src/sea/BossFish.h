#pragma once
// Type 3 fish: the boss of the timed challenge. Swims its template's authored path tween (the
// first "path" tween in its hierarchy); reaching the end without dying reports BossGone. A kill
// shows the boss reward tip, then the diamonds, and pays (FishKilled) 2.5 s after the tip ends.
#include <memory>

#include "sea/Fish.h"

namespace tw {
class AnimatorController;
class ParticleSystem;
}  // namespace tw

namespace tw::game {

class EffectAsset;

class BossFish : public Fish {
public:
    static constexpr float EndDelay = 2.5f;

    void OnInit(const fw::UserData& userData) override;
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    void OnUpdate(float dt, float realDt) override;
    void PlayDeadAnim() override;
    void OnHitted(Entity* entity) override;
    BigInteger GetScore() override;
    const char* TypeName() const override { return "BossFish"; }

    bool Killed = false;
    TweenComponent* Path = nullptr;
    InstanceId PBossGold = 0;
    ParticleSystem* PRipple = nullptr;
    std::shared_ptr<EffectAsset> DiamondEffect;
    InstanceId PDiamond = 0;
    std::shared_ptr<AnimatorController> OrgController;
    std::shared_ptr<AnimatorController> DieController;

protected:
    void AssignBloodAndSlider() override;
    Task ElecNetEffectCo() override;
    Task BossEndCo();
    void OnBossTipEvent(const fw::EventSender& sender, const fw::GameEventArgs& e);

private:
    bool m_OrgControllerTaken = false;
    bool m_TipSubscribed = false;
    int m_PathHook = 0;
};

}  // namespace tw::game
