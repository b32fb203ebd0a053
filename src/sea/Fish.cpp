// Fish: show and hide, hits from balls and nets, contacts with tools, damage and score.
#include "sea/Fish.h"

#include "core/DataTables/DRCannon.h"
#include "core/DataTables/DRFish.h"
#include "core/DataTables/DRUpgrade.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Events/GameEvents.h"
#include "core/ParamHelper.h"
#include "core/PersistentDataComponent.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"
#include "framework/EventPool.h"
#include "bridge/VellSDKManager.h"
#include "core/Global.h"
#include "sea/CannonBall.h"
#include "sea/EntityExtension.h"
#include "sea/FishNet.h"
#include "sea/Laser.h"
#include "sea/Radiation.h"
#include "sea/SeaCommon.h"
#include "sea/ShockNet.h"
#include "core/Constant.h"
#include "core/GameEntry.h"

namespace tw::game {

// Without a table row the result is 0, which matches neither small, mid nor boss fish.
int Fish::GetFishType() const { return DRFish ? static_cast<int>(DRFish->Type) : 0; }

Vec3 Fish::Position() const { return CachedObject()->transform().Position(); }

BigInteger Fish::GetScore() { return DRFish ? DRFish->Score : BigInteger(0); }

void Fish::OnInit(const fw::UserData& userData) { Entity::OnInit(userData); }

// Returns all per-showing state to its start, as the same object can be shown again. Blood and
// speed are zeroed here, so a subclass must set its own values after this point: in
// AssignBloodAndSlider, or after calling this OnShow.
void Fish::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    Data = DataAs<FishData>();
    DRFish = Data ? Data->DRFish : nullptr;
    // Logs only for a record of the wrong kind; a missing record was already reported by
    // Entity::OnShow.
    if (m_EntityData && !Data) Log::Error("Entity data is invalid.");
    CannonIncome = 0;
    OrgColor = Color::White();
    ElecNetEffecting = false;
    InLaserHurting = false;
    InWeakHurting = false;
    DeadPlaying = false;
    DontFireFlag = false;
    m_Slowed = false;
    ContinuousTime = 0;
    AggTime = 0;
    AggHurt = 0;
    Blood = 0;
    CurBlood = 0;
    speed = 0;
    LaserId = 0;
    WeakToolId = 0;
    ElecCor = 0;
    paralysis = TweenComponent::FindInChildren(CachedObject(), "Paralysis");
    // The flag keeps one subscription per showing, and OnHide uses it to undo exactly that one.
    if (GameEntry::Event && !m_ToolSubscribed) {
        GameEntry::Event->Subscribe(ToolEvent::EventId(), this, &Fish::OnToolEvent);
        m_ToolSubscribed = true;
    }
    FireFishEvent(static_cast<int>(FishEventType::FishShown));
    WeakHurtFac = sea::ParamFloat("Weaken_ReduceRatio");
    LaserHurt = sea::ParamFloat("Laser_Damage");
    // Runs last so that overrides find Data, DRFish and the damage factors filled in.
    AssignBloodAndSlider();
}

void Fish::OnHide(bool isShutdown, const fw::UserData& userData) {
    Entity::OnHide(isShutdown, userData);
    // At quit nobody is left to hear it.
    if (!isShutdown) FireFishEvent(static_cast<int>(FishEventType::FishDestroy));
    if (m_ToolSubscribed && GameEntry::Event)
        GameEntry::Event->Unsubscribe(ToolEvent::EventId(), this, &Fish::OnToolEvent);
    m_ToolSubscribed = false;
    // Takes the completion hook off the tween, so that a fish hidden in mid-death is not paid by a
    // later run of the same tween.
    if (m_DeathTween && m_DeathHook) m_DeathTween->OnComplete.Remove(m_DeathHook);
    m_DeathTween = nullptr;
    m_DeathHook = 0;
    // Tweens go back to their start and the body to white, so the next showing does not begin with
    // a faded or tinted fish.
    TweenComponent::RewindAll(CachedObject());
    InLaserHurting = false;
    SetBodyColor(Color::White());
    StopAllSequences();
}

// The base fish has no HP bar and leaves Blood at 0, which the hit methods read as "dies on the
// first hit".
void Fish::AssignBloodAndSlider() { BloodSlider = nullptr; }

// --- hits --------------------------------------------------------------------------------------

void Fish::HitByCannonBall(CannonBall* ball) {
    // Blood is the full HP and stays fixed while CurBlood drains, so Blood > 0 tells whether this
    // fish has HP at all. The net roll comes after the damage and happens even when the hit was
    // deadly.
    if (!ball) return;
    const auto* cannons = DataTableExtension::GetTable<DRCannon>();
    // Without a cannon row the factor from the previous hit stays in force.
    if (const game::DRCannon* row = cannons ? cannons->GetDataRow(ball->GetLevel()) : nullptr)
        CannonIncome = row->IncomeFac;
    if (Blood > 0) {
        PlayReduceAnim();
        BigInteger damage = ball->GetDamage();
        bool critical = ball->GetIsCritical();
        GotDamage(damage, critical);
    } else {
        PlayDeadAnim();
    }
    if (PersistentDataComponent* data = GameEntry::PersistentData) {
        std::optional<std::string> req;
        int level = DRUpgrade::GetNetProbabilityLevel(*data, req);
        float effect = 0;
        if (level > 0 && sea::EffectValue(DRUpgrade::SectionType::SkillSection, DRUpgrade::UpCategory::NetProbability,
                                          level, effect)) {
            // The upgrade's effect divided by 5 is the chance: an effect of 2 opens a net on about
            // 40% of rolls. The IsNetShown test must come before the ball->ShowFishNet() call
            // below.
            if (sea::Rand().Value() <= effect / 5.0f && !ball->IsNetShown()) ShowFishNet(ball);
        }
    }
    // One ball opens at most one net, decided on its first hit.
    ball->ShowFishNet();
}

// The net opens at the fish, not at the ball, and carries the ball's damage on to the fish it
// touches. Without saved data its range level is 0.
void Fish::ShowFishNet(CannonBall* ball) {
    fw::EntityManager* entities = GameEntry::Entity;
    if (!entities || !ball) return;
    auto data = std::make_shared<FishNetData>(EntityExtension::GenerateSerialId(*entities), Constant::EntityConst::Net);
    data->SetPosition(Position());
    std::optional<std::string> req;
    data->Level = GameEntry::PersistentData ? DRUpgrade::GetNetRangeLevel(*GameEntry::PersistentData, req) : 0;
    data->Damage = ball->GetDamage();
    EntityExtension::ShowFishNet(*entities, data);
}

// With 100 HP, a hit of 30 leaves 70; a further hit of 90 is clamped to 0 and starts the death.
// The tip shows the full damage, 90, not the 70 that was left.
void Fish::GotDamage(const BigInteger& damage, bool isCritical) {
    // A fish already at 0 shows no more numbers, yet a further hit still reaches PlayDeadAnim
    // below, so overrides of it must cope with repeated calls.
    if (CurBlood > 0) {
        if (isCritical) ShowBloodTip(BigInteger(0), damage);
        else ShowBloodTip(damage, BigInteger(0));
    }
    CurBlood -= damage;
    if (CurBlood <= 0) {
        CurBlood = 0;
        // The bar is emptied before the death animation starts.
        UpdateSlider();
        PlayDeadAnim();
        return;
    }
    UpdateSlider();
}

void Fish::HitByFishNet(FishNet* net) {
    if (Blood > 0) GotDamage(net->GetDamage(), false);
    else PlayDeadAnim();
}

// OnHitted sets LaserId and InLaserHurting before calling this, so both are in place when the
// damage sequence starts.
void Fish::HitByLaser() {
    if (Blood > 0) StartSequence(LaserHurtCo());
    else PlayDeadAnim();
}

// A fish without HP is only tinted and marked; the draining sequence needs Blood to work on.
void Fish::HitByRadiation() {
    SetBodyColor(Color(0.23529412f, 1.0f, 0.0f, 1.0f));
    InWeakHurting = true;
    if (Blood > 0) StartSequence(WeakHurtCo());
}

// Sorts a contact by the other logic's dynamic type. Other fish are dropped first, so swimming
// through each other does nothing.
void Fish::OnHitted(Entity* entity) {
    if (!entity || dynamic_cast<Fish*>(entity)) return;
    if (auto* net = dynamic_cast<FishNet*>(entity)) {
        if (Available()) HitByFishNet(net);
    } else if (dynamic_cast<ShockNet*>(entity)) {
        // The handle is kept so that OnToolEvent can stop the paralysis when the electric net
        // ends.
        ElecCor = StartSequence(ElecNetEffectCo());
    } else if (auto* laser = dynamic_cast<Laser*>(entity)) {
        LaserId = laser->ToolId();
        InLaserHurting = true;
        HitByLaser();
    } else if (auto* cloud = dynamic_cast<Radiation*>(entity)) {
        // The id ties the effect to this cloud, so the end of a different cloud does not lift it.
        WeakToolId = cloud->ToolId();
        SlowDown();
        HitByRadiation();
    }
}

// Only the cloud and the laser act for as long as contact lasts. A fish net strikes once on entry,
// and the electric net is ended by its ToolEvent instead.
void Fish::OnHittedEnd(Entity* entity) {
    if (dynamic_cast<Radiation*>(entity)) {
        SetBodyColor(OrgColor);
        SpeedBack();
        // Small fish stay marked (they still pay diamonds); a boss keeps draining until the cloud ends.
        if (GetFishType() == static_cast<int>(FishType::MidFish)) InWeakHurting = false;
    } else if (dynamic_cast<Laser*>(entity)) {
        InLaserHurting = false;
    }
}

// The flag makes the pair balance: speed 3 drops to 1.5, a second cloud changes nothing, and the
// first SpeedBack restores 3. Code that assigns speed while m_Slowed is set must allow for the
// later doubling.
void Fish::SlowDown() {
    if (m_Slowed) return;
    speed *= 0.5f;
    m_Slowed = true;
}

void Fish::SpeedBack() {
    if (!m_Slowed) return;
    speed *= 2.0f;
    m_Slowed = false;
}

namespace {
// The collider may sit on a child object, so the logic is searched for up through the parents.
// Colliders that belong to no entity give null and are ignored.
Entity* LogicOf(Collider2D* other) {
    if (!other || !other->gameObject()) return nullptr;
    return other->gameObject()->GetComponentInParent<Entity>();
}
}  // namespace

void Fish::OnTriggerEnter2D(Collider2D* other) {
    if (!Available()) return;
    if (Entity* e = LogicOf(other)) OnHitted(e);
}

void Fish::OnTriggerExit2D(Collider2D* other) {
    if (!Available()) return;
    if (Entity* e = LogicOf(other)) OnHittedEnd(e);
}

// Covers tools that end while the fish is still touching them, when no trigger exit need arrive.
// The cast relies on the subscription being for ToolEvent's id only.
void Fish::OnToolEvent(const fw::EventSender&, const fw::GameEventArgs& args) {
    const auto& e = static_cast<const ToolEvent&>(args);
    switch (e.EventType) {
        case ToolEvent::ToolType::EleNetTool:
            // No id is compared here: the end of an electric net frees any fish marked as
            // paralysed. The sequence is stopped before its animation.
            if (ElecNetEffecting) {
                StopSequence(ElecCor);
                ElecCor = 0;
                StopParalysis();
                ElecNetEffecting = false;
            }
            break;
        case ToolEvent::ToolType::WeakTool:
            // Id 0 means no cloud has touched this fish during this showing.
            if (e.ToolId == WeakToolId && WeakToolId != 0) {
                SetBodyColor(OrgColor);
                InWeakHurting = false;
                SpeedBack();
            }
            break;
        case ToolEvent::ToolType::LaserTool:
            if (e.ToolId == LaserId && LaserId != 0) InLaserHurting = false;
            break;
    }
}

// --- looks -------------------------------------------------------------------------------------

SpriteRenderer* Fish::BodySprite() const {
    GameObject* obj = CachedObject();
    // A sprite on the root itself wins over one on a child.
    if (auto* sr = obj->GetComponent<SpriteRenderer>()) return sr;
    return obj->GetComponentInChildren<SpriteRenderer>(true);
}

void Fish::SetBodyColor(Color c) {
    if (SpriteRenderer* sr = BodySprite()) sr->color = c;
}

// Restarts rather than plays, so quick hits each show the flinch from its beginning.
void Fish::PlayReduceAnim() { TweenComponent::RestartById(CachedObject(), "Fish_BloodReduce"); }

void Fish::PlayParalysis() {
    if (paralysis) paralysis->Restart();
}

void Fish::StopParalysis() {
    if (paralysis && paralysis->IsPlaying()) {
        // Rewinding puts the effect back to its first frame instead of freezing it halfway.
        paralysis->Pause();
        paralysis->Rewind();
    }
}

void Fish::UpdateSlider() {
    // The Blood test also prevents a division by zero; 70 of 100 HP fills the bar to 0.7.
    if (BloodSlider && Blood > 0) BloodSlider->SetFillAmount(CurBlood.DivideFloat(Blood));
}

void Fish::FireFishEvent(int eventType) {
    fw::EventPool* pool = GameEntry::Event;
    if (!pool) return;
    auto e = pool->Acquire<FishEvent>();
    e->EventType = static_cast<FishEventType>(eventType);
    pool->Fire(this, std::move(e));
}

// Callers pass zero for whichever of the two amounts does not apply, as GotDamage does.
void Fish::ShowBloodTip(const BigInteger& blood, const BigInteger& critical) {
    fw::EntityManager* entities = GameEntry::Entity;
    if (!entities) return;
    auto data = std::make_shared<BloodReduceTipData>(EntityExtension::GenerateSerialId(*entities),
                                                     Constant::EntityConst::BloodReduceTip);
    data->SetPosition(Position());
    data->Blood = blood;
    data->Critical = critical;
    EntityExtension::ShowBloodReduceTip(*entities, data);
}

void Fish::HideSelf() {
    // HasEntity is asked first because the entity may already have been hidden by someone else.
    if (Available() && GameEntry::Entity && GameEntry::Entity->HasEntity(Id())) GameEntry::Entity->HideEntity(Id());
}

// Credits the diamonds before showing the tip, so the player is paid even if no tip can be shown.
// Each call pays again, so call it once per death. A negative balance counts as 0: -3 plus 2 gives
// 2.
void Fish::ShowDeadDiamondTip() {
    int n = ParamHelper::Instance().GetDeadDiamondCount();
    if (n <= 0) return;
    if (PersistentDataComponent* data = GameEntry::PersistentData)
        data->SetDiamondCount(std::max(0, data->GetDiamondCount()) + n);
    fw::EntityManager* entities = GameEntry::Entity;
    if (!entities) return;
    auto tip = std::make_shared<CommonEntityData>(EntityExtension::GenerateSerialId(*entities),
                                                  Constant::EntityConst::DeadDiamondTip);
    tip->SetPosition(Position());
    // Stored as a plain int; whoever reads the std::any must ask for that exact type.
    tip->CommonData = n;
    EntityExtension::ShowDeadDiamondTip(*entities, tip);
}

void Fish::Vibrate() {
    GameObject* obj = Global::SDKManager();
    // Does nothing when the bridge object or its component is absent.
    if (auto* sdk = obj ? obj->GetComponent<VellSDKManager>() : nullptr) sdk->Vibrate();
}

}  // namespace tw::game
