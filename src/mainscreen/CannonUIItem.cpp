/*
 * Runs a cannon's two jobs on the main screen: shooting from a fire slot and being dragged between
 * slots. Each Update steps a cycle of flags: wait out the fire gap, pick a target, let a coroutine
 * turn the barrel, then show a ball and re-arm. FireFlag gates that cycle and OnEnable clears it,
 * so AutoFire has to come after enabling. A drag parks the cannon under DragCanvas and remembers
 * its slot in nowParent; the drop is then judged by the object under the pointer and reported as a
 * DragEvent. Positions are kept in canvas units and pass through CanvasToWorld before aiming.
 */
#include "mainscreen/CannonUIItem.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/DataTables/DRCannon.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Events/GameEvents.h"
#include "core/Global.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Particles.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "sea/EntityData.h"
#include "sea/EntityExtension.h"
#include "sea/Fish.h"
#include "sea/GameBackground.h"
#include "core/Constant.h"
#include "core/GameEntry.h"

namespace tw::game {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;

// Wraps the difference into -180..180 so the barrel takes the short way round. From 170 to -170
// the raw difference is -340, which becomes 20, so t = 0.5 gives 180. The result itself isn't
// wrapped and may pass 180.
float ShortestAngleLerp(float from, float to, float t) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return from + d * t;
}
}  // namespace

// Searching backwards from position 0 can match only at the start of the name. A null object
// counts as no match.
bool NameStartsWith(const GameObject* obj, const char* prefix) { return obj && obj->name().rfind(prefix, 0) == 0; }

bool CannonUIItem::FireInSlot() const { return NameStartsWith(gameObject()->parent(), "Image_Slot"); }

Vec3 CannonUIItem::CanvasToWorld(Vec2 c, float z) {
    Engine* engine = Engine::Current();
    if (!engine) return {c.x, c.y, z};
    EventSystem& ev = engine->events();
    // Both axes use the width's scale, and y is flipped because canvas y runs opposite to screen
    // y. On a screen twice the reference width, canvas y 100 becomes the screen height minus 200.
    float k = static_cast<float>(ev.ScreenWidth()) / EventSystem::kReferenceWidth;
    Vec2 screen{c.x * k, static_cast<float>(ev.ScreenHeight()) - c.y * k};
    Vec2 w = ev.ScreenToWorld(screen);
    return {w.x, w.y, z};
}

// The arc cosine gives only the size of the angle, so the sign comes from comparing x: from (0,0),
// a target at (-3,3) gives 45 and one at (3,3) gives -45. Coinciding points return 0 before the
// division, and the clamp keeps rounding from pushing acos out of its domain.
float CannonUIItem::AimAngle(Vec3 from, Vec3 to) {
    float dx = to.x - from.x, dy = to.y - from.y;
    if (dx == 0 && dy == 0) return 0;
    float angle = std::acos(std::clamp(dy / std::sqrt(dx * dx + dy * dy), -1.0f, 1.0f)) * kRadToDeg;
    return to.x < from.x ? angle : -angle;
}

// Extends the line to x = -7 or 7 using the absolute slope. From (0,-4) at (2,0) the slope is 2,
// so the shot ends at (7,10). The result never equals Vec3{}, which callers read as "no target".
Vec3 CannonUIItem::AimPastTarget(Vec3 src, Vec3 p) {
    // A target straight above or below would divide by zero, so it gets a fixed end at height 12.
    if (p.x == src.x) return {src.x, 12, 0};
    float k = std::fabs(p.y - src.y) / std::fabs(p.x - src.x);
    if (p.x < src.x) return {-7, p.y + (p.x + 7) * k, 1};
    return {7, p.y + (7 - p.x) * k, 1};
}

void CannonUIItem::Awake() {
    GameObject* go = gameObject();
    if (GameObject* body = go->Find("CannonEntity")) {
        BaseImage = body->GetComponent<Image>();
        if (GameObject* barrel = body->Find("Image_Barrel")) {
            CannonImage = barrel->GetComponent<Image>();
            BallPos = barrel->Find("BallPos");
        }
    }
    if (GameObject* text = go->Find("Image_LevelBadge/LevelText")) LevelText = text->GetComponent<Text>();
}

// Drops state left from an earlier activation, including the cached SrcPt, which is worked out
// again at the next aiming.
void CannonUIItem::OnEnable() {
    LaserFiring = false;
    ManualTargetPos = {};
    FireFlag = false;
    Turned = false;
    Turning = false;
    PrevFireTime = 0;
    CompoundFlag = false;
    SrcPt = {};
    GameObject* body = gameObject()->Find("CannonEntity");
    ShootAnimation = body ? TweenComponent::Find(body, "Shoot_Back") : nullptr;
    if (!GameEntry::Event) return;
    auto e = GameEntry::Event->Acquire<BatteryEvent>();
    e->EventType = BatteryEventType::BatteryShow;
    GameEntry::Event->Fire(this, std::move(e));
    GameEntry::Event->Subscribe(LaserEvent::EventId(), this, &CannonUIItem::OnLaserEvent);
    GameEntry::Event->Subscribe(BackgroundShownEvent::EventId(), this, &CannonUIItem::OnBackgroundShown);
    m_Subscribed = true;
}

void CannonUIItem::OnDisable() {
    StopAllSequences();
    StopReadyEffect();
    // The flag pairs each removal with a registration that really took place, since OnEnable
    // returns early when there is no event component.
    if (m_Subscribed && GameEntry::Event) {
        GameEntry::Event->Unsubscribe(LaserEvent::EventId(), this, &CannonUIItem::OnLaserEvent);
        GameEntry::Event->Unsubscribe(BackgroundShownEvent::EventId(), this, &CannonUIItem::OnBackgroundShown);
    }
    m_Subscribed = false;
}

void CannonUIItem::OnBackgroundShown(const fw::EventSender& sender, const fw::GameEventArgs& e) {
    if (auto* sea = sender.Expect<GameBackground>(e)) Background = sea;
}

// The event reaches every enabled cannon, so the id, cast to int just as LaserFire stores it,
// picks out the one that fired. LaserFire switched FireFlag off; only a cannon in a fire slot gets
// it back.
void CannonUIItem::OnLaserEvent(const fw::EventSender&, const fw::GameEventArgs& args) {
    const auto& e = static_cast<const LaserEvent&>(args);
    if (e.CannonId != static_cast<int>(GetInstanceId())) return;
    LaserFiring = false;
    if (FireInSlot()) FireFlag = true;
}

void CannonUIItem::SetLevel(int level) {
    Level = level;
    const auto* table = DataTableExtension::GetTable<DRCannon>();
    const DRCannon* row = table ? table->GetDataRow(level) : nullptr;
    // With no row for the level, Level has already changed but the gap, badge and sprites stay as
    // they were.
    if (!row) return;
    FireGap = row->FireDuration;
    if (LevelText) LevelText->SetText(std::to_string(level));
    // The load callbacks hold the id instead of a pointer, because the cannon may be destroyed
    // before its sprite arrives; the lookup then yields null and the sprite is dropped.
    InstanceId self = GetInstanceId();
    AssetLoadHelper::SharedInstance().LoadCannon(level, [self](SpritePtr s) {
        auto* me = dynamic_cast<CannonUIItem*>(GameObject::ComponentFromId(self));
        if (!me || !s || !me->CannonImage) return;
        me->CannonImage->sprite = s;
        me->CannonImage->color = Color::White();
        me->CannonImage->SetNativeSize();
    });
    AssetLoadHelper::SharedInstance().LoadCannonBase(level, [self](SpritePtr s) {
        auto* me = dynamic_cast<CannonUIItem*>(GameObject::ComponentFromId(self));
        if (!me || !s || !me->BaseImage) return;
        me->BaseImage->sprite = s;
        me->BaseImage->color = Color::White();
    });
}

float CannonUIItem::BarrelRotation() const {
    return CannonImage ? CannonImage->gameObject()->transform().localRotation : 0.0f;
}

void CannonUIItem::SetBarrelRotation(float deg) {
    if (CannonImage) CannonImage->gameObject()->transform().localRotation = deg;
}

void CannonUIItem::ResetAngle() { SetBarrelRotation(0); }

void CannonUIItem::PlayNewAnimation() { TweenComponent::RestartById(gameObject(), "New"); }

void CannonUIItem::PlayShootAnimation() {
    if (ShootAnimation) ShootAnimation->Restart();
}

// --- aiming and shooting ------------------------------------------------------------------------

void CannonUIItem::RefreshTargetPt() {
    // Computed once and kept until OnEnable clears it. The z of -1 keeps a computed point distinct
    // from the unset Vec3{}, even at the world origin.
    if (SrcPt == Vec3{}) {
        Vec3 p = gameObject()->transform().Position();
        SrcPt = CanvasToWorld(p.xy(), -1);
    }
    // Cleared first, so finding no fish leaves it empty and Update holds fire. A manual target
    // takes precedence over the sea's queue.
    TargetPt = {};
    Vec3 aim;
    if (ManualTargetPos != Vec3{}) {
        aim = ManualTargetPos;
    } else {
        Fish* fish = Background ? Background->QueueTargetFish(SrcPt) : nullptr;
        if (!fish) return;
        aim = fish->gameObject()->transform().Position();
    }
    TargetPt = AimPastTarget(SrcPt, aim);
}

// Turning stays true after the coroutine ends, until Update has fired, which keeps a second turn
// from starting. With a duration of 0.1 and frames of 0.04 the steps are 0, 0.4 and 0.8 of the
// way, then the exact goal.
Task CannonUIItem::TurnToCo(float duration) {
    Turning = true;
    float goal = AimAngle(SrcPt, TargetPt);
    float start = BarrelRotation();
    float elapsed = 0;
    while (elapsed < duration) {
        SetBarrelRotation(ShortestAngleLerp(start, goal, elapsed / duration));
        co_await NextFrame();
        if (Engine* engine = Engine::Current()) elapsed += engine->clock().DeltaTime();
        else elapsed = duration;
    }
    SetBarrelRotation(goal);
    Turned = true;
}

void CannonUIItem::Update(float dt) {
    if (!FireFlag) return;
    // Balls pause while the laser tool is ready. PrepareLaser sets LaserFiring, so it runs once
    // here and not on every frame.
    if (!Background || Global::LaserToolReady) {
        if (Global::LaserToolReady && !LaserFiring) PrepareLaser();
        return;
    }
    float gap = Global::ShortFireDuration ? FireGap * 0.5f : FireGap;
    // Holds the time counted since the last shot. With a gap of 1 and frames of 0.4, three frames
    // add up to 1.2 and the fourth goes on to aim.
    if (PrevFireTime < gap) {
        PrevFireTime += dt;
        return;
    }
    if (!Turning) {
        if (TurnToCor) StopSequence(TurnToCor);
        TurnToCor = 0;
        RefreshTargetPt();
        // Without a target Turning stays false, so the search is repeated on the next frame.
        if (TargetPt != Vec3{}) TurnToCor = StartSequence(TurnToCo(0.1f));
    }
    if (!Turned || TargetPt == Vec3{}) return;
    PrevFireTime = 0;
    if (GameEntry::Entity) {
        auto data = std::make_shared<CannonBallData>(EntityExtension::GenerateSerialId(*GameEntry::Entity),
                                                     Constant::EntityConst::CannonBall);
        data->Level = Level;
        // Read after the turn, because BallPos is a child of the barrel and moves with it.
        Vec3 muzzle = CanvasToWorld((BallPos ? BallPos : gameObject())->transform().Position().xy(), -1);
        data->Path = {muzzle, TargetPt};
        EntityExtension::ShowCannonBall(*GameEntry::Entity, data);
    }
    PlayShootAnimation();
    Turned = false;
    Turning = false;
}

// Only aims; the ball still comes from Update once the gap has passed. The running turn is stopped
// first so that two coroutines don't both write the barrel's rotation.
void CannonUIItem::ManualFire(Vec3 target) {
    ManualTargetPos = target;
    if (TurnToCor) StopSequence(TurnToCor);
    RefreshTargetPt();
    TurnToCor = TargetPt != Vec3{} ? StartSequence(TurnToCo(0.1f)) : 0;
}

void CannonUIItem::PrepareLaser() {
    ResetAngle();
    LaserFiring = true;
    if (!PLaser) {
        if (!PLaserTemplate)
            AssetLoadHelper::SharedInstance().LoadEffect(kEffectLaser,
                                                         [this](EffectAssetPtr e) { PLaserTemplate = e; });
        // Tested again because the load callback may already have filled the template. The
        // instance is then reused until StopReadyEffect destroys it.
        if (PLaserTemplate) PLaser = PLaserTemplate->Instantiate(BallPos ? BallPos : gameObject());
    }
    if (PLaser)
        if (auto* ps = PLaser->GetComponentInChildren<ParticleSystem>(true)) ps->Play();
}

void CannonUIItem::StopReadyEffect() {
    if (PLaser) GameObject::Destroy(PLaser);
    PLaser = nullptr;
}

void CannonUIItem::LaserFire(Vec3 target) {
    FireFlag = false;
    Vec3 self = CanvasToWorld(gameObject()->transform().Position().xy(), 0);
    // The barrel must be turned before the muzzle position is read below, or the beam would start
    // from where BallPos was before.
    SetBarrelRotation(AimAngle(self, target));
    if (!GameEntry::Entity) return;
    auto data = std::make_shared<LaserData>(EntityExtension::GenerateSerialId(*GameEntry::Entity),
                                            Constant::EntityConst::Laser);
    data->SetPosition(CanvasToWorld((BallPos ? BallPos : gameObject())->transform().Position().xy(), 0));
    data->TargetPoint = target;
    data->CannonId = static_cast<int>(GetInstanceId());
    EntityExtension::ShowLaser(*GameEntry::Entity, data);
}

// --- dragging -----------------------------------------------------------------------------------

void CannonUIItem::OnBeginDrag(PointerEventData&) {
    GameObject* go = gameObject();
    GameObject* parent = go->parent();
    // Null marks a refused drag: OnDrag and OnEndDrag do nothing until a later drag sets it.
    nowParent = nullptr;
    if (!DragCanvas || LaserFiring) return;
    if (!NameStartsWith(parent, "Image_Slot") && !NameStartsWith(parent, "Image_CombineBoard")) return;
    nowParent = parent;
    if (NameStartsWith(parent, "Image_Slot")) {
        dragFromFireSlot = true;
        if (GameEntry::Event) {
            auto e = GameEntry::Event->Acquire<DragEvent>();
            e->SrcSlot = parent;
            e->TargetSlot = nullptr;
            e->EventType = DragEventType::DragStart;
            GameEntry::Event->Fire(this, std::move(e));
        }
    }
    go->SetParent(DragCanvas, true);
    go->SetAsLastSibling();
    go->transform().localScale = {1, 1};
    // Lets the pointer see through the dragged cannon, so the drop finds the slot or cannon
    // beneath it.
    isRaycastLocationValid = false;
}

void CannonUIItem::OnDrag(PointerEventData& e) {
    if (LaserFiring || CompoundFlag || !nowParent) return;
    Engine* engine = Engine::Current();
    if (!engine) return;
    Vec2 c = engine->events().ScreenToCanvas(e.position);
    Vec3 p = gameObject()->transform().Position();
    gameObject()->transform().SetPosition({c.x, c.y, p.z});
}

void CannonUIItem::MoveInto(GameObject* slot) {
    GameObject* go = gameObject();
    go->SetParent(slot, false);
    go->transform().SetLocalPosition({0, 0, 0});
    go->transform().localScale = {1, 1};
}

// Puts the cannon back in the slot it came from and reports the refused drop with no target slot.
void CannonUIItem::DragInvalide(GameObject* src) {
    GameObject* go = gameObject();
    go->SetParent(nowParent, false);
    go->transform().SetLocalPosition({0, -(dragFromFireSlot ? kOffsetInFire : kOffsetNotFire), 0});
    go->transform().localScale = {1, 1};
    if (GameEntry::Event) {
        auto e = GameEntry::Event->Acquire<DragEvent>();
        e->SrcSlot = src;
        e->TargetSlot = nullptr;
        e->EventType = DragEventType::Invalide;
        GameEntry::Event->Fire(this, std::move(e));
    }
}

// Sorts the drop by what lies under the pointer: a slot, another cannon's body, the sale spot, or
// anything else, which sends the cannon back. For a merge it only fires the event and leaves both
// cannons where they are.
void CannonUIItem::OnEndDrag(PointerEventData& e) {
    ResetAngle();
    if (!nowParent) return;
    const auto* table = DataTableExtension::GetTable<DRCannon>();
    const DRCannon* maxRow = table ? table->MaxIdDataRow() : nullptr;
    int max = maxRow ? maxRow->Id() : 0;
    GameObject* src = nowParent;
    GameObject* hit = e.pointerCurrentRaycast;
    GameObject* targetSlot = nullptr;
    CannonUIItem* target = nullptr;
    auto fire = [this](GameObject* srcSlot, GameObject* tgt, DragEventType type) {
        if (!GameEntry::Event) return;
        auto ev = GameEntry::Event->Acquire<DragEvent>();
        ev->SrcSlot = srcSlot;
        ev->TargetSlot = tgt;
        ev->EventType = type;
        GameEntry::Event->Fire(this, std::move(ev));
    };
    // Each exit below has to run this, or the cannon would stay transparent to the pointer and
    // couldn't be picked up again.
    auto finish = [this] { isRaycastLocationValid = true; };

    if (!hit) {
        DragInvalide(src);
        return finish();
    }
    if (NameStartsWith(hit, "Image_CombineBoard") || NameStartsWith(hit, "Image_Slot")) {
        targetSlot = hit;
        for (auto& child : hit->children())
            if (NameStartsWith(child.get(), "Cannon") && child.get() != gameObject()) {
                target = child->GetComponent<CannonUIItem>();
                if (target) break;
            }
    } else if (hit->name() == "CannonEntity") {
        target = hit->parent() ? hit->parent()->GetComponent<CannonUIItem>() : nullptr;
        // With a maximum of 10, dropping on the body of a level 10 cannon is refused, while a
        // level 4 one goes on to a merge or swap.
        if (!target || target->Level >= max) {
            DragInvalide(src);
            return finish();
        }
        target->ResetAngle();
        targetSlot = target->gameObject()->parent();
    } else if (hit->name() == "Image_Retrive" || hit->name() == "Button_Retrive") {
        GameObject* go = gameObject();
        GameObject* anchor = hit->name() == "Button_Retrive" ? hit : hit->parent();
        // Taken before the reparenting. The button supplies its own position, the image that of
        // its parent.
        Vec3 at = (anchor ? anchor : hit)->transform().Position();
        go->SetParent(hit, false);
        go->transform().SetPosition(at);
        go->transform().localScale = {1, 1};
        fire(src, nullptr, DragEventType::Sale);
        return finish();
    } else {
        DragInvalide(src);
        return finish();
    }

    // Level 3 on level 3 merges, level 3 on level 5 swaps. Two cannons of the maximum level get
    // here only when the slot itself was hit, and they can't merge.
    if (target && target->Level == Level) {
        if (Level == max) DragInvalide(src);
        else fire(src, targetSlot, DragEventType::Compound);
    } else if (target) {
        // targetSlot was stored earlier, so moving the other cannon out first doesn't lose the
        // destination.
        target->MoveInto(nowParent);
        MoveInto(targetSlot);
        fire(src, targetSlot, DragEventType::Switch);
    } else {
        // Also taken when the cannon is dropped on its own slot; source and target in the event
        // are then the same.
        MoveInto(targetSlot);
        fire(src, targetSlot, DragEventType::Simple);
    }
    finish();
}

}  // namespace tw::game
