/*
 * Runs one shot from launch to its last hit. OnShow resets the state, draws critical or rebound,
 * reads the cannon row and starts a flight; FlyCo then moves the ball once per frame while
 * OnUpdate looks for a fish at the ball's present position. A hit stops the flight and either
 * hides the ball or starts a new leg from the hit point. StartPt and EndPt describe the current
 * leg and must be set before FaceToward and StartFlight, which rely on them.
 */
#include "sea/CannonBall.h"

#include <cmath>

#include "core/DataTables/DRCannon.h"
#include "core/DataTables/DRUpgrade.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/PersistentDataComponent.h"
#include "core/UpgradeEffect.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scratch.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "core/AssetLoadHelper.h"
#include "sea/Fish.h"
#include "sea/SeaCommon.h"
#include "core/GameEntry.h"

namespace tw::game {

using Cat = DRUpgrade::UpCategory;

// Depth counts towards the length, although FlyCo places the ball at z 0. From (0, 0, 0) to (3, 4,
// 0) the distance is 5, so the flight takes 10 frames; equal points give 0.
int CannonBall::FlightFrames(Vec3 from, Vec3 to) {
    float d = Vec2::Distance(from.xy(), to.xy());
    float dz = from.z - to.z;
    return static_cast<int>(std::ceil(2.0f * std::sqrt(d * d + dz * dz)));
}

BigInteger CannonBall::GetDamage() const {
    if (!DRCannon) return 0;
    // A critical hit ignores the damage upgrade. Multiplying before dividing keeps the fraction in
    // whole-number maths: fire power 50 with a factor of 1.5 gives 50 x 150 / 100 = 75.
    if (IsCritical)
        return DRCannon->FirePower * BigInteger(UpgradeEffect::TruncScaled(DRCannon->Critical, 100.0f)) /
               BigInteger(100);
    int h = GameEntry::PersistentData ? GameEntry::PersistentData->GetHurtLevel() : 0;
    if (h <= 0) return DRCannon->FirePower;
    float e = 0;
    if (!sea::EffectValue(DRUpgrade::SectionType::BaseSection, Cat::Hurt, h, e)) return DRCannon->FirePower;
    return UpgradeEffect::HurtDamage(DRCannon->FirePower, e);
}

// Read GetDamage first: once the flag is cleared, GetDamage returns the ordinary damage.
bool CannonBall::GetIsCritical() {
    bool was = IsCritical;
    IsCritical = false;
    return was;
}

int CannonBall::GetLevel() const { return Data ? Data->Level : 0; }

void CannonBall::Hide() {
    if (Available() && GameEntry::Entity && GameEntry::Entity->HasEntity(Id())) GameEntry::Entity->HideEntity(Id());
}

void CannonBall::OnInit(const fw::UserData& userData) {
    Entity::OnInit(userData);
    m_Collider = CachedObject()->GetComponent<CircleCollider2D>();
}

void CannonBall::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    BoundsTimes = 0;
    BoundsFlag = 0;
    FishNetShown = false;
    IsCritical = false;
    m_LastHitFish = 0;
    Data = DataAs<CannonBallData>();
    if (!Data) {
        if (m_EntityData) Log::Error("Entity data is invalid.");
        return;
    }
    PersistentDataComponent* save = GameEntry::PersistentData;
    // One draw decides both: a ball is never both critical and bouncing while the critical
    // chance is at most one half.
    float r = sea::Rand().Value();
    std::optional<std::string> req;
    int bounds = save ? DRUpgrade::GetBoundsProbLevel(*save, req) : 0;
    // With a critical chance of 0.2, a draw of 0.1 is critical, 0.4 is plain and 0.7 rebounds,
    // given a bounds level above 0.
    if (r > 0.5f && bounds > 0) {
        const DRUpgrade* row = DRUpgrade::GetRow(Cat::Bounds, bounds);
        int n = 0;
        if (row && row->TryGetCount(n)) BoundsTimes = n;
        else Log::Error("No readable rebound count for level " + std::to_string(bounds) + ".");
    }
    int critical = save ? DRUpgrade::GetCriticalProbLevel(*save, req) : 0;
    float chance = 0;
    if (critical > 0 && sea::EffectValue(Cat::CriticalProbability, critical, chance)) IsCritical = r <= chance;

    AssetLoadHelper::SharedInstance().LoadCannonBall(Data->Level, [this](SpritePtr sprite) {
        if (!sprite) return;
        if (auto* sr = CachedObject()->GetComponent<SpriteRenderer>()) sr->SetSprite(sprite);
        if (m_Collider) m_Collider->radius = sprite->WorldSize().x * 0.5f;
    });
    StartPt = Data->Path.First;
    EndPt = Data->Path.Second;
    const auto* cannons = DataTableExtension::GetTable<game::DRCannon>();
    // Without a row the ball still flies, but GetDamage returns 0.
    DRCannon = cannons ? cannons->GetDataRow(Data->Level) : nullptr;
    if (!DRCannon) Log::Error("Cannon ball of unknown cannon level " + std::to_string(Data->Level) + ".");
    FaceToward(EndPt);
    CachedObject()->transform().SetPosition(StartPt);
    float f = 1;
    int velocity = save ? DRUpgrade::GetFireVelocityLevel(*save, req) : 0;
    if (velocity > 0) sea::EffectValue(Cat::FireVelocity, velocity, f);
    speed = (DRCannon ? DRCannon->Speed : 1.0f) * f;
    StartFlight();
}

void CannonBall::OnHide(bool isShutdown, const fw::UserData& userData) {
    StopFlight();
    Entity::OnHide(isShutdown, userData);
}

void CannonBall::FaceToward(Vec3 target) {
    const Vec3 from = StartPt;
    CachedObject()->transform().localRotation =
        sea::AngleFromUp(target.x - from.x, target.y - from.y, from.x < target.x);
}

Vec3 CannonBall::RandomTarget() {
    Random& r = sea::Rand();
    int x = r.Range(-10, 10);
    int y = r.Range(-10, 10);
    return {static_cast<float>(x), static_cast<float>(y), 0};
}

// Ends the previous leg first, so two sequences never move the ball at once.
void CannonBall::StartFlight() {
    StopFlight();
    m_FlyCor = StartSequence(FlyCo(StartPt, EndPt));
}

void CannonBall::StopFlight() {
    if (m_FlyCor) StopSequence(m_FlyCor);
    m_FlyCor = 0;
}

Task CannonBall::FlyCo(Vec3 start, Vec3 end) {
    const int n = FlightFrames(start, end);
    // Starting at 1 makes the last step land exactly on the end point, and with n = 0 the loop and
    // its division are skipped.
    for (int m = 1; m <= n; ++m) {
        Vec3 p = Vec3::Lerp(start, end, static_cast<float>(m) / static_cast<float>(n));
        CachedObject()->transform().SetPosition({p.x, p.y, 0});
        co_await EndOfFrame();
    }
    // Reached the aim point without touching a fish.
    m_FlyCor = 0;
    // m_FlyCor is already 0 here, so a StopFlight reached through the hide does not try to stop
    // the sequence that is running it.
    Hide();
}

void CannonBall::OnUpdate(float dt, float realDt) {
    Entity::OnUpdate(dt, realDt);
    if (!Data) return;
    Vec3 pos = CachedObject()->transform().Position();
    if (pos.x > 10 || pos.x < -10 || pos.y > 10 || pos.y < -10) {
        Hide();
        return;
    }
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return;
    float radius = m_Collider ? m_Collider->WorldRadius() : 0.1f;
    Fish* target = nullptr;
    bool stillOnLast = false;
    Scratch<Collider2D*> touching;
    world->OverlapCircle(pos.xy(), radius, *touching);
    for (Collider2D* c : *touching) {
        Fish* fish = c->gameObject() ? c->gameObject()->GetComponentInParent<Fish>() : nullptr;
        if (!fish || !fish->Available()) continue;
        if (fish->GetInstanceId() == m_LastHitFish) {
            stillOnLast = true;
            continue;
        }
        target = fish;
        break;
    }
    // Once the ball has left the last fish, that fish can be hit again.
    if (!stillOnLast) m_LastHitFish = 0;
    if (!target) return;
    m_LastHitFish = target->GetInstanceId();
    target->HitByCannonBall(this);
    StopFlight();
    // With BoundsTimes 2, the first and second hits rebound and the third hides the ball; with 0
    // the first hit does.
    if (BoundsFlag >= BoundsTimes) {
        Hide();
        return;
    }
    ++BoundsFlag;
    Vec3 t = RandomTarget();
    StartPt = {pos.x, pos.y, 0};
    EndPt = t;
    FaceToward(t);
    StartFlight();
}

}  // namespace tw::game
