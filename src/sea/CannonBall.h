#pragma once
// A shot: flies from its launch point to its aim point about half a unit per frame, hits the
// first fish it overlaps, may rebound to random points (bounds upgrade) and carries its cannon's
// damage, raised by the damage upgrade or replaced by a critical hit.
#include <memory>

#include "core/BigInteger.h"
#include "engine/Physics.h"
#include "engine/Sequence.h"
#include "sea/Entity.h"

namespace tw::game {

class DRCannon;

// The ball reacts to fish only through its overlap check in OnUpdate; its collider's contacts
// change nothing (a contact-driven rebound would spend a bounce on the same touch twice).
class CannonBall : public Entity {
public:
    BigInteger GetDamage() const;
    // Returns IsCritical and clears it: only the first damage read by a fish with hit points is
    // critical.
    bool GetIsCritical();
    int GetLevel() const;
    void ShowFishNet() { FishNetShown = true; }
    bool IsNetShown() const { return FishNetShown; }
    // Hides the ball if it is still a live entity.
    void Hide();

    void OnInit(const fw::UserData& userData) override;
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    void OnUpdate(float dt, float realDt) override;
    const char* TypeName() const override { return "CannonBall"; }

    // Frames of a straight flight between two points: ceil(2 x distance).
    static int FlightFrames(Vec3 from, Vec3 to);

    std::shared_ptr<CannonBallData> Data;
    Vec3 StartPt{};
    Vec3 EndPt{};
    const game::DRCannon* DRCannon = nullptr;
    int BoundsTimes = 0;
    int BoundsFlag = 0;
    bool IsCritical = false;
    bool FishNetShown = false;
    float speed = 0;

private:
    Task FlyCo(Vec3 start, Vec3 end);
    void StartFlight();
    void StopFlight();
    // A random rebound target: integer x, y in [-10, 10).
    static Vec3 RandomTarget();
    void FaceToward(Vec3 target);

    SequenceId m_FlyCor = 0;
    CircleCollider2D* m_Collider = nullptr;
    // The fish hit last: skipped until the ball has left it, so a rebound carries on to another
    // fish instead of striking the one it bounced off again in the next frame.
    InstanceId m_LastHitFish = 0;
};

}  // namespace tw::game
