/*
 * Runs a boss from its swim along a path tween to either an escape or a staged death. Reaching the
 * path's end hides it, while death stops the path, shows gold and a score tip, and leaves the boss
 * in place. BossTipEvent then pays out the diamonds and starts the ending sequence, which hides it
 * after a delay. The Killed flag links these stages: it blocks a second death, keeps a stunned
 * path from resuming and decides which event is sent at hide. Since the object can be shown again,
 * showing undoes what death changed.
 */
#include "sea/BossFish.h"

#include "core/DataTables/DRFish.h"
#include "core/Events/GameEvents.h"
#include "core/Global.h"
#include "core/PersistentDataComponent.h"
#include "core/UpgradeEffect.h"
#include "engine/Animator.h"
#include "engine/Format.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "framework/EventPool.h"
#include "core/AssetLoadHelper.h"
#include "sea/CameraBase.h"
#include "sea/EntityExtension.h"
#include "sea/FishNet.h"
#include "sea/Laser.h"
#include "sea/ParMove.h"
#include "sea/Radiation.h"
#include "sea/SeaCommon.h"
#include "core/AssetUtility.h"
#include "core/Constant.h"
#include "core/GameEntry.h"
#include "core/SoundExtension.h"

namespace tw::game {

namespace {
// Returns the first tween of kind Path that the search lists, or null; callers then run without a
// path.
TweenComponent* FindPathTween(GameObject* obj) {
    for (TweenComponent* t : TweenComponent::FindAll(obj, ""))
        if (t->Settings().kind == TweenKind::Path) return t;
    return nullptr;
}

// Takes the id by reference and zeroes it, so a second call does nothing, and an effect that has
// already gone is no problem.
void DestroyById(InstanceId& id) {
    if (GameObject* o = GameObject::FromId(id)) GameObject::Destroy(o);
    id = 0;
}

GameObject* SpawnEffect(const EffectAssetPtr& asset, Vec3 at) {
    // The asset is null until its load has delivered, so callers must cope with getting no object.
    if (!asset) return nullptr;
    GameObject* obj = asset->Instantiate(nullptr);
    if (obj) obj->transform().SetPosition(at);
    return obj;
}
}  // namespace

void BossFish::OnInit(const fw::UserData& userData) { Fish::OnInit(userData); }

void BossFish::OnShow(const fw::UserData& userData) {
    Fish::OnShow(userData);
    Killed = false;
    GameObject* obj = CachedObject();
    // Death switches the collider off, so a reused boss needs it back on to be hit.
    if (auto* collider = obj->GetComponent<Collider2D>()) collider->SetEnabled(true);
    if (Animator* anim = CachedAnimation()) {
        // The controller is remembered at the first show only, before any death can swap it; later
        // shows put it back.
        if (!m_OrgControllerTaken) {
            OrgController = anim->controller();
            m_OrgControllerTaken = true;
        } else if (OrgController && anim->controller() != OrgController) {
            anim->SetController(OrgController);
        }
    }
    GameObject* ripple = obj->FindDeep("P_Ripple");
    PRipple = ripple ? ripple->GetComponent<ParticleSystem>() : nullptr;
    Path = FindPathTween(obj);
    if (Path) {
        // The hook from an earlier show is dropped first, otherwise they would pile up on a reused
        // object.
        if (m_PathHook) Path->OnComplete.Remove(m_PathHook);
        // Reaching the end alive: the boss swims away (BossGone at hide).
        m_PathHook = Path->OnComplete.Add([this] { HideSelf(); });
        Path->Restart();
    }
    // Cleared so that a failed load or an empty name leaves null, and PlayDeadAnim then keeps the
    // current controller.
    DieController.reset();
    if (DRFish && !DRFish->DieAnimator.empty()) {
        std::string error;
        DieController = AnimatorController::Load(AssetUtility::GetAnimationAssets(DRFish->DieAnimator), &error);
        if (!DieController) Log::Warning("Boss death animation: " + error);
    }
    DiamondEffect.reset();
    // Requested at show so the effect can be ready by the time the reward arrives; if it is not,
    // the reward is paid without it.
    AssetLoadHelper::SharedInstance().LoadEffect("Dead_Boss_Diamond", [this](EffectAssetPtr e) { DiamondEffect = e; });
    if (PRipple) PRipple->Play();
    if (GameEntry::Event && !m_TipSubscribed) {
        GameEntry::Event->Subscribe(BossTipEvent::EventId(), this, &BossFish::OnBossTipEvent);
        m_TipSubscribed = true;
    }
}

void BossFish::OnHide(bool isShutdown, const fw::UserData& userData) {
    Fish::OnHide(isShutdown, userData);
    fw::EventPool* pool = GameEntry::Event;
    std::unique_ptr<GameFormEvent> e;
    if (pool) {
        e = pool->Acquire<GameFormEvent>();
        // Killed still describes this life here; the next show resets it.
        e->EventType =
            Killed ? GameFormEvent::GameFormEventType::BossKilled : GameFormEvent::GameFormEventType::BossGone;
        e->ExtraData.reset();
    }
    DestroyById(PBossGold);
    DestroyById(PDiamond);
    StopAllSequences();
    // Sent after the effects and sequences are cleared, and held back at shutdown.
    if (pool && e && !isShutdown) pool->Fire(this, std::move(e));
    if (Path) {
        // Removed before the rewind, so the tween can no longer hide a boss that is already
        // hidden.
        if (m_PathHook) Path->OnComplete.Remove(m_PathHook);
        m_PathHook = 0;
        Path->Rewind();
    }
    if (m_TipSubscribed && pool) pool->Unsubscribe(BossTipEvent::EventId(), this, &BossFish::OnBossTipEvent);
    m_TipSubscribed = false;
}

void BossFish::OnUpdate(float dt, float realDt) { Fish::OnUpdate(dt, realDt); }

void BossFish::AssignBloodAndSlider() {
    BloodSlider = nullptr;
    if (GameObject* fill = CachedObject()->Find("Canvas/Image_SliderBG/Image_Fill")) {
        BloodSlider = fill->GetComponent<Image>();
        fill->SetActive(true);
        // PlayDeadAnim hides the bar's parent, so it has to be shown again along with the fill.
        if (fill->parent()) fill->parent()->SetActive(true);
    }
    if (BloodSlider) BloodSlider->SetFillAmount(1);
    Blood = DRFish ? DRFish->Blood : BigInteger(0);
    CurBlood = Blood;
    if (SpriteRenderer* sr = BodySprite()) SetSortingLayerByName(*sr, "Fish");
}

Task BossFish::ElecNetEffectCo() {
    // A boss is never marked paralysed: its path stops instead, on its own timer.
    if (Path) Path->Pause();
    if (PRipple) PRipple->Stop();
    float duration = ElectrifiedDuration();
    float elapsed = 0;
    while (elapsed < duration) {
        co_await NextFrame();
        elapsed += sea::FrameTime();
    }
    // Death during the stun leaves path and ripple stopped; resuming would carry the dead boss
    // onward.
    if (!Killed) {
        if (Path) Path->Play();
        if (PRipple) PRipple->Play();
    }
}

void BossFish::PlayDeadAnim() {
    Fish::PlayDeadAnim();
    // The base call runs each time, but the steps below happen once per life.
    if (Killed) return;
    Vibrate();
    GameObject* obj = CachedObject();
    if (auto* collider = obj->GetComponent<Collider2D>()) collider->SetEnabled(false);
    SoundExtension::PlaySound(Constant::Sound::BFDead);
    if (BloodSlider && BloodSlider->gameObject()->parent()) BloodSlider->gameObject()->parent()->SetActive(false);
    if (PRipple) PRipple->Stop();
    Killed = true;
    if (CameraBase* cam = CameraBase::Main()) cam->Shake();
    if (Animator* anim = CachedAnimation(); anim && DieController) anim->SetController(DieController);
    if (Path) Path->Pause();
    // Captured by value, so gold whose load finishes late still appears where the boss died.
    Vec3 at = Position();
    AssetLoadHelper::SharedInstance().LoadEffect("P_Boss_Gold", [this, at](EffectAssetPtr e) {
        // Replaces gold left from an earlier request, so that a single id is enough for cleanup in
        // OnHide.
        DestroyById(PBossGold);
        if (GameObject* gold = SpawnEffect(e, at)) PBossGold = gold->GetInstanceId();
    });
    TweenComponent::RestartById(obj, "Fish_ScaleDie");
    if (fw::EntityManager* entities = GameEntry::Entity) {
        auto tip = std::make_shared<CommonEntityData>(EntityExtension::GenerateSerialId(*entities),
                                                      Constant::EntityConst::DeadTipBoss);
        tip->SetPosition(at);
        // The tip carries the full score, with the earning factors already applied.
        tip->CommonData = GetScore();
        EntityExtension::ShowDeadTipBoss(*entities, tip);
    }
}

void BossFish::OnBossTipEvent(const fw::EventSender&, const fw::GameEventArgs&) {
    // Only the boss whose reward tip this is: a boss that is still alive ignores it.
    if (!Killed || !Available()) return;
    int diamonds = DRFish ? DRFish->ExtraCount : 0;
    // Destroys the previous diamond effect before its id is overwritten, as it could not be found
    // afterwards.
    DestroyById(PDiamond);
    if (GameObject* fx = SpawnEffect(DiamondEffect, Position())) {
        PDiamond = fx->GetInstanceId();
        for (ParticleSystem* ps : fx->GetComponentsInChildren<ParticleSystem>(true)) ps->Play();
        if (Text* text = fx->GetComponentInChildren<Text>(true)) text->SetText(Format("+{0}", diamonds));
        TweenComponent::RestartById(fx, "Text_Show");
        if (ParMove* flight = fx->GetComponentInChildren<ParMove>(true)) {
            flight->SetFlyType(ParMove::MoveType::FishDiamond);
            // The coin counter of the main form; without one the flight's own fallback target.
            flight->Play(nullptr);
        }
    }
    if (PersistentDataComponent* data = GameEntry::PersistentData)
        data->SetDiamondCount(std::max(0, data->GetDiamondCount()) + diamonds);
    StartSequence(BossEndCo());
}

Task BossFish::BossEndCo() {
    // The shake begun at death lasts until the reward has come and is ended here.
    if (CameraBase* cam = CameraBase::Main()) cam->StopShake();
    float elapsed = 0;
    while (elapsed < EndDelay) {
        co_await NextFrame();
        elapsed += sea::FrameTime();
    }
    // The kill is announced while the boss is still shown; HideSelf then leads to OnHide, which
    // sends BossKilled.
    FireFishEvent(static_cast<int>(FishEventType::FishKilled));
    HideSelf();
}

void BossFish::OnHitted(Entity* entity) {
    Fish::OnHitted(entity);
    // Hits by other entity types get the base handling alone, without the reduce animation.
    if (dynamic_cast<FishNet*>(entity) || dynamic_cast<Laser*>(entity) || dynamic_cast<Radiation*>(entity))
        PlayReduceAnim();
}

BigInteger BossFish::GetScore() {
    if (!DRFish) return 0;
    // Dividing last keeps the hundredths: score 5, scaled factor 150 and multiplier 1 give 750 /
    // 100 = 7, whereas 150 / 100 first would give 5.
    return DRFish->Score * BigInteger(UpgradeEffect::TruncScaled(Global::BFEarningFac, 100.0f)) *
           BigInteger(Global::DoubleEarning) / BigInteger(100);
}

}  // namespace tw::game
