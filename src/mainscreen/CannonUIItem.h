#pragma once
// One cannon on the main screen: a UI object the player drags between board slots and fire slots.
// In a fire slot it aims at the sea's targets (or the player's finger), turns its barrel and fires.
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "framework/EventPool.h"
#include "core/AssetLoadHelper.h"

namespace tw {
class Image;
class Text;
class TweenComponent;
}  // namespace tw

namespace tw::game {

class GameBackground;

// How far below its slot's centre a cannon stands (canvas reference pixels): on the board and in a
// fire slot.
inline constexpr float kOffsetNotFire = 12.0f;
inline constexpr float kOffsetInFire = 5.0f;

class CannonUIItem : public Component,
                     public SequenceHost,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IHitTestFilter {
public:
    static constexpr const char* kEffectLaser = "P_LaserReady";

    GameObject* nowParent = nullptr;
    bool isRaycastLocationValid = true;
    int Level = 0;
    bool dragFromFireSlot = false;
    int Index = 0;
    Image* BaseImage = nullptr;
    Image* CannonImage = nullptr;
    GameObject* BallPos = nullptr;
    // The level number on the cannon's badge, so two equal cannons are easy to pair.
    Text* LevelText = nullptr;
    EffectAssetPtr PLaserTemplate;
    GameObject* PLaser = nullptr;
    GameBackground* Background = nullptr;
    bool LaserFiring = false;
    TweenComponent* ShootAnimation = nullptr;
    Vec3 ManualTargetPos{};
    GameObject* DragCanvas = nullptr;
    float FireGap = 1.0f;
    bool Turned = false;
    bool Turning = false;
    bool FireFlag = false;
    SequenceId TurnToCor = 0;
    Vec3 TargetPt{};
    Vec3 SrcPt{};
    float PrevFireTime = 0;
    bool CompoundFlag = false;

    const char* TypeName() const override { return "CannonUIItem"; }
    bool WantsUpdate() const override { return true; }

    bool FireInSlot() const;
    void SetLevel(int level);
    void SetLeve(int level) { Level = level; }
    int GetLevel() const { return Level; }
    void AutoFire() { FireFlag = true; }
    void StopAutoFire() { FireFlag = false; }
    void ManualFire(Vec3 target);
    void ResetManualTarget() { ManualTargetPos = {}; }
    void LaserFire(Vec3 target);
    void PrepareLaser();
    void StopReadyEffect();
    void ResetAngle();
    void PlayNewAnimation();
    void PlayShootAnimation();
    void SetCompundFlag() { CompoundFlag = true; }
    void AssignBackground(GameBackground* sea) { Background = sea; }
    void RefreshTargetPt();
    Task TurnToCo(float duration);

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    bool IsRaycastLocationValid(Vec2) const override { return isRaycastLocationValid; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

    // World point (sea units) of a point on the screen canvas.
    static Vec3 CanvasToWorld(Vec2 canvasPoint, float z);
    // Barrel angle toward `to` from `from`, measured from straight up; positive turns left.
    static float AimAngle(Vec3 from, Vec3 to);
    // Where a shot from `src` at `p` is aimed: past the fish to the side wall along a rising line.
    static Vec3 AimPastTarget(Vec3 src, Vec3 p);

private:
    void DragInvalide(GameObject* src);
    void MoveInto(GameObject* slot);
    void OnLaserEvent(const fw::EventSender& sender, const fw::GameEventArgs& e);
    void OnBackgroundShown(const fw::EventSender& sender, const fw::GameEventArgs& e);
    float BarrelRotation() const;
    void SetBarrelRotation(float deg);
    bool m_Subscribed = false;
};

bool NameStartsWith(const GameObject* obj, const char* prefix);

}  // namespace tw::game
