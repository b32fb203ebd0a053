#pragma once
// The main form's operations that the sea and the other screens call. The main screen's
// GameForm implements every one (each is an override there, so a missing operation or a drifting
// signature fails to compile); callers reach the open form through IGameForm::Open() and skip the
// call when there is none.
#include "core/BigInteger.h"
#include "core/DataTables/DRUpgrade.h"
#include "engine/Math.h"

namespace tw {
class GameObject;
}

namespace tw::game {

class IGameForm {
public:
    virtual ~IGameForm() = default;

    // The open main form, or nullptr.
    static IGameForm* Open();

    // Level panel. After every fish payment: the bar follows the score.
    virtual void UpdateLevelPanel() = 0;
    // The level-pass form granted the pass with this reward paid out.
    virtual void LevelPass(const BigInteger& reward) = 0;
    // Cannons in fire slots aim at a held finger, and back to their own targets after it.
    virtual void ManualFire(Vec3 target) = 0;
    virtual void ResetManulFire() = 0;
    // The laser tool was released on the sea at this point.
    virtual void LaserFire(Vec3 target) = 0;
    // The coin counter coins and diamonds fly to; nullptr: fly to the fixed top-left point.
    virtual GameObject* GetCoinTextTransform() const = 0;
    // World positions the new-level form's flights end at; the zero vector while those buttons
    // are not there.
    virtual Vec3 GetUpgradeButtonPosition() const = 0;
    virtual Vec3 GetToolButtonPosition(DRUpgrade::UpCategory category) const = 0;
    // The board's lowest free open slot (-1: none), and a cannon put there.
    virtual int EmptySlotIndex() const = 0;
    virtual void AddBatteryAtSlot(int index, int level) = 0;
};

}  // namespace tw::game
