// Fish: the continuous damage of the laser and the weakening cloud, paralysis, the common death.
#include "core/DataTables/DRCannon.h"
#include "core/DataTables/DRFish.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Events/GameEvents.h"
#include "core/PersistentDataComponent.h"
#include "core/UpgradeEffect.h"
#include "engine/Tween.h"
#include "sea/EntityExtension.h"
#include "sea/Fish.h"
#include "sea/SeaCommon.h"
#include "core/Constant.h"
#include "core/GameEntry.h"

namespace tw::game {

namespace {
// Fire power of the cannons in the five fire slots, summed.
BigInteger SlotFirePower() {
    // Slots whose level is zero or below, or whose level has no table row, add nothing. Without
    // the saved data or the cannon table the sum is zero, so the caller can multiply the result
    // without checking it first.
    BigInteger total = 0;
    PersistentDataComponent* data = GameEntry::PersistentData;
    const auto* cannons = DataTableExtension::GetTable<DRCannon>();
    if (!data || !cannons) return total;
    for (int slot = 0; slot < 5; ++slot) {
        int level = data->GetCannonLevelBySlotIndex(slot);
        if (level <= 0) continue;
        if (const DRCannon* row = cannons->GetDataRow(level)) total += row->FirePower;
    }
    return total;
}
}  // namespace

// Gives 0 when there is no saved data or the effect lookup fails, and a zero duration makes
// ElecNetEffectCo skip its wait loop. The size is fetched only because the lookup fills both
// values.
float Fish::ElectrifiedDuration() {
    PersistentDataComponent* data = GameEntry::PersistentData;
    float duration = 0, size = 0;
    if (!data || !sea::ToolEffectOf(DRUpgrade::UpCategory::Electrified, data->GetElectrifiedLevel(), duration, size))
        return 0;
    return duration;
}

// The duration is read once at the start, so an upgrade bought while the fish is paralysed counts
// only from the next paralysis.
Task Fish::ElecNetEffectCo() {
    ElecNetEffecting = true;
    PlayParalysis();
    float duration = ElectrifiedDuration();
    float elapsed = 0;
    // Time is added after each frame's wait, so the paralysis ends on the first frame at or past
    // the duration, not before it.
    while (elapsed < duration) {
        co_await NextFrame();
        elapsed += sea::FrameTime();
    }
    StopParalysis();
    ElecNetEffecting = false;
}

Task Fish::LaserHurtCo() {
    // The laser and the cloud share these three counters. They are cleared only when the other
    // source is not running, or damage it has gathered for its next tip would be lost.
    if (!InWeakHurting) {
        ContinuousTime = 0;
        AggTime = 0;
        AggHurt = 0;
    }
    // Read once before the loop: a cannon upgraded while the beam is on does not change the damage
    // this run deals.
    const BigInteger total = SlotFirePower();
    // Per frame, not per second: the beam is strong because it lasts only a few seconds.
    const BigInteger perFrame = total * BigInteger(UpgradeEffect::TruncScaled(LaserHurt, 10.0f)) / BigInteger(10);
    while (InLaserHurting) {
        ContinuousTime += sea::FrameTime();
        CurBlood -= perFrame;
        if (CurBlood < 0) CurBlood = 0;
        AggHurt += perFrame;
        // Damage is gathered into one tip per half second instead of one per frame. AggTime moves
        // on by exactly 0.5, not to the current time, so lateness does not build up: a tip shown
        // at 0.52 is followed by one due after 1.0, not after 1.02.
        if (ContinuousTime - AggTime > 0.5f) {
            AggTime += 0.5f;
            ShowBloodTip(AggHurt, BigInteger(0));
            AggHurt = 0;
        }
        if (CurBlood <= 0) {
            InLaserHurting = false;
            CurBlood = 0;
            UpdateSlider();
            PlayDeadAnim();
            co_return;
        }
        UpdateSlider();
        co_await NextFrame();
    }
}

// Counterpart of LaserHurtCo with the same shared counters, but the damage follows the fish's own
// hit points and not the cannons.
Task Fish::WeakHurtCo() {
    if (!InLaserHurting) {
        ContinuousTime = 0;
        AggTime = 0;
        AggHurt = 0;
    }
    while (InWeakHurting) {
        ContinuousTime += sea::FrameTime();
        // A fixed share of the full hit points every frame.
        BigInteger d = Blood * BigInteger(UpgradeEffect::TruncScaled(WeakHurtFac, 1000.0f)) / BigInteger(1000);
        // The share is taken from Blood, not CurBlood, so the loss stays level instead of
        // shrinking as the fish weakens. With 1000 hit points and a scaled factor of 5 it is 1000
        // * 5 / 1000 = 5 a frame, which empties the fish in 200 frames.
        CurBlood -= d;
        AggHurt += d;
        if (ContinuousTime - AggTime > 0.5f) {
            AggTime += 0.5f;
            ShowBloodTip(AggHurt, BigInteger(0));
            AggHurt = 0;
        }
        if (CurBlood <= 0) {
            CurBlood = 0;
            UpdateSlider();
            PlayDeadAnim();
            InWeakHurting = false;
            co_return;
        }
        UpdateSlider();
        co_await NextFrame();
    }
}

void Fish::PlayDeadAnim() {
    DontFireFlag = true;
    StopParalysis();
}

// Death is reported twice: FishKilling here at once, and FishKilled when the tween named by
// hookTween completes. The director sends the coins flying on the first and books the score on the
// second.
void Fish::StartDying(int tipType, const char* hookTween) {
    FireFishEvent(static_cast<int>(FishEventType::FishKilling));
    DeadPlaying = true;
    if (fw::EntityManager* entities = GameEntry::Entity) {
        auto tip = std::make_shared<DeadTipData>(EntityExtension::GenerateSerialId(*entities), tipType);
        tip->SetPosition(Position());
        tip->Price = GetScore();
        EntityExtension::ShowDeadTip(*entities, tip);
    }
    GameObject* obj = CachedObject();
    TweenComponent* die = TweenComponent::FindInChildren(obj, "Fish_Die");
    TweenComponent* hook = TweenComponent::FindInChildren(obj, hookTween);
    // A listener left over from an earlier death would run again with this one and report
    // FishKilled twice.
    if (m_DeathTween && m_DeathHook) m_DeathTween->OnComplete.Remove(m_DeathHook);
    m_DeathTween = hook;
    m_DeathHook = 0;
    if (hook) {
        // The listener removes itself before anything else, so a later run of the same tween
        // cannot pay for this death again.
        m_DeathHook = hook->OnComplete.Add([this] {
            if (m_DeathTween && m_DeathHook) m_DeathTween->OnComplete.Remove(m_DeathHook);
            m_DeathTween = nullptr;
            m_DeathHook = 0;
            HideSelf();
            FireFishEvent(static_cast<int>(FishEventType::FishKilled));
        });
    }
    if (die) die->Restart();
    // A hook tween chained to "Fish_Die" in the template starts with it; one that is not is started here.
    if (hook && hook != die && !hook->IsPlaying() && hook->playAfter.empty()) hook->Restart();
    StopAllSequences();
    if (!hook) {
        // A template without its death tween still pays at once.
        HideSelf();
        FireFishEvent(static_cast<int>(FishEventType::FishKilled));
    }
}

}  // namespace tw::game
