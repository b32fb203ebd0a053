#pragma once
// The targets of the sea. Fish take damage from balls, nets, the electric net, the laser and the
// weakening cloud, show damage numbers, die once with an animation and a coin tip, and report
// their life as FishEvents whose sender is the fish.
//
// Template conventions: the collider and this logic sit on the fish's root object; the body
// sprite is the first SpriteRenderer below the root; authored tweens "Fish_Die", "Fish_Fade",
// "Fish_BloodReduce", "Paralysis" (and "Fish_ScaleDie" on bosses); the HP bar fill of mid fish
// and bosses at "Canvas/Image_SliderBG/Image_Fill".
#include <functional>
#include <memory>

#include "core/BigInteger.h"
#include "engine/Physics.h"
#include "engine/Sequence.h"
#include "sea/Entity.h"

namespace tw {
class Image;
class SpriteRenderer;
class TweenComponent;
}  // namespace tw

namespace tw::game {

class DRFish;
class CannonBall;
class FishNet;

class Fish : public Entity, public ITriggerHandler {
public:
    // --- what the sea director and the cannons ask ---------------------------------------------
    bool DontFire() const { return DontFireFlag; }
    bool IsWeakHurting() const { return InWeakHurting; }
    int GetFishType() const;
    const game::DRFish* GetDRFish() const { return DRFish; }
    const std::shared_ptr<FishData>& GetData() const { return Data; }
    // World position of the fish right now.
    Vec3 Position() const;
    // Coins this fish pays now (factors of this moment).
    virtual BigInteger GetScore();
    virtual bool IsGroupFish() const { return false; }

    // --- hits ----------------------------------------------------------------------------------
    virtual void HitByCannonBall(CannonBall* ball);
    virtual void HitByFishNet(FishNet* net);
    virtual void HitByLaser();
    virtual void HitByRadiation();
    // Contact with another entity's logic (nets, electric net, laser, cloud); others ignored.
    virtual void OnHitted(Entity* entity);
    virtual void OnHittedEnd(Entity* entity);
    void GotDamage(const BigInteger& damage, bool isCritical);
    virtual void PlayDeadAnim();

    void PlayReduceAnim();
    void PlayParalysis();
    void StopParalysis();
    void ShowFishNet(CannonBall* ball);

    // ITriggerHandler: contacts reach OnHitted / OnHittedEnd with the other object's logic.
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

    // One short vibration through the platform bridge (mid and boss deaths), when allowed.
    static void Vibrate();

    void OnInit(const fw::UserData& userData) override;
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    const char* TypeName() const override { return "Fish"; }

    // --- state (public for the sea director, tools and tests) ----------------------------------
    std::shared_ptr<FishData> Data;
    const game::DRFish* DRFish = nullptr;
    float CannonIncome = 0;
    bool ElecNetEffecting = false;
    float speed = 0;
    BigInteger Blood;
    BigInteger CurBlood;
    Image* BloodSlider = nullptr;
    float WeakHurtFac = 0;
    float LaserHurt = 0;
    bool InLaserHurting = false;
    bool InWeakHurting = false;
    float ContinuousTime = 0;
    float AggTime = 0;
    bool DeadPlaying = false;
    BigInteger AggHurt;
    int LaserId = 0;
    int WeakToolId = 0;
    TweenComponent* paralysis = nullptr;
    SequenceId ElecCor = 0;
    bool DontFireFlag = false;
    Color OrgColor = Color::White();

protected:
    virtual void AssignBloodAndSlider();
    virtual void ShowDeadDiamondTip();
    virtual Task ElecNetEffectCo();
    // The continuous damage sequences of the laser and the weakening cloud.
    Task LaserHurtCo();
    Task WeakHurtCo();
    void OnToolEvent(const fw::EventSender& sender, const fw::GameEventArgs& e);

    // The body sprite (first SpriteRenderer below the root), or null.
    SpriteRenderer* BodySprite() const;
    void SetBodyColor(Color c);
    // Fires a FishEvent with this fish as sender.
    void FireFishEvent(int eventType);
    // Shows a BloodReduceTip at the fish.
    void ShowBloodTip(const BigInteger& blood, const BigInteger& critical);
    // Sets the HP bar fill from CurBlood / Blood.
    void UpdateSlider();
    // The electrified upgrade row's duration for the player's level; 0 without a row.
    static float ElectrifiedDuration();
    // Hide this fish's entity if it is still shown.
    void HideSelf();
    // A cloud halves the speed once and gives it back once, however its end arrives (leaving
    // the cloud, or the cloud's own end): a fish never ends up faster than it was.
    void SlowDown();
    void SpeedBack();
    // The common end of a small or mid fish's death: FishKilling, the coin tip of tipType, and
    // FishKilled once `hookTween` completes while "Fish_Die" plays; stops every sequence.
    void StartDying(int tipType, const char* hookTween);

    bool m_Slowed = false;

    bool m_ToolSubscribed = false;
    // Completion hook handle on the tween whose end pays the fish.
    TweenComponent* m_DeathTween = nullptr;
    int m_DeathHook = 0;
};

}  // namespace tw::game
