#pragma once
// The sea director: shows the chapter's sea, spawns small fish, mid fish, formations and treasure,
// keeps the live fish list and hands cannons their targets, turns fish events into coins, score and
// flying particles, counts group-fish streaks into combos and handles touch on the sea.
#include <array>
#include <vector>

#include "core/DataTables/DRUpgrade.h"
#include "core/Pair.h"
#include "engine/Math.h"
#include "engine/Sequence.h"
#include "sea/Entity.h"

namespace tw {
class GameObject;
}

namespace tw::game {

class Fish;
class IGameForm;
class GroupCombo;
class Sea;

class GameBackground : public Entity {
public:
    static constexpr int ParticleCount = 5;
    using ParticleArray = std::array<InstanceId, ParticleCount>;  // 0: not loaded yet

    const char* TypeName() const override { return "GameBackground"; }

    void OnInit(const fw::UserData& userData) override;
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    void OnUpdate(float dt, float realDt) override;

    // The open main form; nullptr when the main screen is not there (tests, other procedures).
    IGameForm* GetGameForm();
    // The fish a cannon at pos should aim at: the nearest live fish inside the firing box, the
    // earlier one on a tie; nullptr when none qualifies.
    Fish* QueueTargetFish(Vec3 pos) const;
    // One of the four formation paths, chosen uniformly (isGroup is not used).
    Pair<Vec3, Vec3> GetStartAndEndPoint(bool isGroup);
    // The point lies on the top or bottom side of the sea.
    static bool IsHorSide(Vec3 point);
    // True when a UI raycast at the screen position hits a UI element (a panel of the main screen).
    bool IsPointerOverUIObject(Vec2 screenPosition) const;
    // Sets the earning factor of one fish class in Global (1 + the upgrade's effect).
    void SetUpgradeParam(DRUpgrade::UpCategory category, int level);

    // The first effect instance whose particle system is not playing, or nullptr.
    GameObject* PickSFParticle() const;
    GameObject* PickMFParticle() const;
    GameObject* PickDiamondParticle() const;
    GameObject* PickBubbleParticle() const;

    // Inspection (cannons, tests).
    const std::vector<Fish*>& GetFishList() const { return FishList; }
    Sea* GetCurSea() const { return CurSea; }
    int GetCurLevel() const { return CurLevel; }
    int GetMajLevel() const { return MajLevel; }
    float GetSFGenDuration() const { return SFGenDuration; }
    float GetMFGenDuration() const { return MFGenDuration; }
    bool IsSmallFishGenPaused() const { return PauseSmallFishGen; }
    int GetKilledGroupFishCnt() const { return KilledGroupFishCnt; }
    int GetTreasureLevel() const { return TreasureLevel; }
    int GetGroupRowCnt() const { return GroupRowCnt; }
    int GetGroupColCnt() const { return GroupColCnt; }
    GroupCombo* GetComboObject() const { return ComboObject; }

    // What target choice needs to know of one listed fish.
    struct TargetCandidate {
        Vec3 position;
        bool eligible = true;  // shown and not dying
    };
    // Cannons only shoot inside this box: x in [-5.5, 5.5], y in [-2, 9.5].
    static bool InFiringBox(Vec3 p) { return !(p.x < -5.5f || p.x > 5.5f || p.y > 9.5f || p.y < -2); }
    // Index of the nearest eligible candidate inside the firing box, the earlier one on a tie; -1
    // when there is none.
    static int ChooseTarget(const std::vector<TargetCandidate>& fish, Vec3 pos);

    // The backdrop entity type for a chapter: 27, 28, 29 for chapters 2, 3, 4, else 26.
    static int SeaTypeForLevel(int majLevel);
    // The combo bonus for a streak of n kills at unitPrice per fish; 0 below 30 kills.
    static BigInteger ComboPrice(const BigInteger& unitPrice, int n, float comboFactor);
    // The streak length from which the combo label shows: rows × columns / 4.
    static int ComboThreshold(int rows, int cols) { return rows * cols / 4; }

    static constexpr std::array<Vec3, 4> FishGroupStartPoints{Vec3{9, 7.52f, 0}, Vec3{-9, 2.73f, 0},
                                                              Vec3{-3.7f, 12.67f, 0}, Vec3{2.45f, 13, 0}};
    static constexpr std::array<Vec3, 4> FishGroupEndPoints{Vec3{-9, -0.55f, 0}, Vec3{9, 9, 0}, Vec3{9, -2.15f, 0},
                                                            Vec3{-3.13f, -11.35f, 0}};

private:
    void ShowSea();
    void OnFishEvent(const fw::EventSender& sender, const fw::GameEventArgs& e);
    void OnBatteryEvent(const fw::EventSender& sender, const fw::GameEventArgs& e);
    void OnCommonEvent(const fw::EventSender& sender, const fw::GameEventArgs& e);
    void OnFishKilled(Fish* fish);
    void OnFishKilling(Fish* fish);
    void HandleTouch();
    void HideFireCross();
    void ResetManualFire();
    void ShakeCamera();
    void PlaceAtFish(GameObject* effect, const Fish* fish);
    void FlyToCoinCounter(GameObject* effect, int moveType);
    void ReloadLevel();
    void DestroyParticles();
    static GameObject* PickParticle(const ParticleArray& arr);

    Task SmallFishGenCo();
    Task MidFishGenCo();
    Task FishGroupGenCo();
    Task TreasureGenCo(int interval);
    Task LoadEffectsCo();

    std::vector<Fish*> FishList;
    bool PauseSmallFishGen = false;
    int TreasureLevel = 0;
    int FireCross = 0;  // entity id of the aim cross; 0 = none
    bool FireCrossShown = false;
    SequenceId GroupCor = 0;
    int CurLevel = 0;
    float SFGenDuration = 1;
    float MFGenDuration = 1;
    int FishGroupDuration = 100;
    ParticleArray SFParticles{}, MFParticles{}, DiamondParticles{}, BubbleParticles{};
    int KilledGroupFishCnt = 0;
    // Game time (seconds) of the last group-fish kill; the game clock, so a paused or fast-run game
    // judges streaks by the time the player saw.
    double GroupFishKilledTime = -1e9;
    GroupCombo* ComboObject = nullptr;
    int ComboObjectId = 0;
    bool ComboShown = false;
    int MajLevel = 1;
    Sea* CurSea = nullptr;
    int GroupRowCnt = 3;
    int GroupColCnt = 5;
    float GroupOffset = 0.5f;
    float GroupRowDuration = 1;
    float ComboFactor = 1;
    bool m_Subscribed = false;
};

// The template components of the director's effects and camera (ParMove, CameraBase, CurveFish);
// needed before any template that names them is built, --check-data included.
void RegisterSeaDirectorComponents();
// The logics of the director, the backdrops, the tips, the combo label and the treasure, by their
// EntityExtension names (registers the components too).
void RegisterSeaDirector(fw::EntityManager& entities);

}  // namespace tw::game
