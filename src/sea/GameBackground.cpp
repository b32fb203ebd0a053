/*
 * Directs the sea scene: it spawns fish, groups and chests, pays for kills and combos, changes the
 * backdrop and turns touches into shots and tools. Showing it loads the tuning values and the
 * level, then starts one coroutine per spawner and subscribes to events. From then on fish,
 * cannons, combos and seas report through those events, and the handlers adjust the shared state
 * the spawners read, chiefly PauseSmallFishGen, CurLevel and the spawn intervals. The fish list is
 * filled and emptied by fish events and is what targets are chosen from. Touch is polled
 * separately on every update.
 */
#include "sea/GameBackground.h"

#include <algorithm>
#include <cstdlib>

#include "core/DataTables/DRChapter.h"
#include "core/DataTables/DRFish.h"
#include "core/DataTables/DRParam.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Events/GameEvents.h"
#include "core/Global.h"
#include "core/PersistentDataComponent.h"
#include "core/UIFormId.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Format.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Template.h"
#include "framework/EventPool.h"
#include "framework/ProcedureManager.h"
#include "framework/UIManager.h"
#include "core/IGameForm.h"
#include "core/IGuideHelper.h"
#include "core/UIForms.h"
#include "sea/CameraBase.h"
#include "sea/EntityExtension.h"
#include "sea/Fish.h"
#include "sea/GroupCombo.h"
#include "sea/ParMove.h"
#include "sea/PathHelper.h"
#include "sea/Sea.h"
#include "core/AssetUtility.h"
#include "core/Constant.h"
#include "core/GameEntry.h"

namespace tw::game {

namespace {

constexpr int kComboPaidFrom = 30;  // streaks shorter than this pay nothing

// Warns about a missing row itself, so callers only have to fall back to their default.
const DRParam* Param(const char* name) {
    const DRParam* row = DRParam::Find(name);
    if (!row) Log::Warning(Format("Parameter '{0}' is missing from the parameter table.", name));
    return row;
}

// The default covers a missing row only. Text that does not start with a number is read by atoi as
// 0, and "12abc" as 12.
int ParamInt(const char* name, int def) {
    const DRParam* row = Param(name);
    return row ? std::atoi(row->Value.c_str()) : def;
}

float ParamFloat(const char* name, float def) {
    const DRParam* row = Param(name);
    return row ? static_cast<float>(std::atof(row->Value.c_str())) : def;
}

// The code is the major level times 100 plus the minor one, so major 2, minor 3 is row 203.
const DRChapter* ChapterRow(int levelCode) {
    const auto* table = DataTableExtension::GetTable<DRChapter>();
    return table ? table->GetDataRow(levelCode) : nullptr;
}

void FireGameFormEvent(fw::EventSender sender, GameFormEvent::GameFormEventType type) {
    fw::EventPool* ev = GameEntry::Event;
    if (!ev) return;
    auto e = ev->Acquire<GameFormEvent>();
    e->EventType = type;
    ev->Fire(sender, std::move(e));
}

// ExtraData as an int: boxed ints are what the firing forms put there.
int AnyInt(const std::any& a, int def = 0) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. It matches
    // the exact type, so a short or an unsigned value ends up at the default.
    if (auto* i = std::any_cast<int>(&a)) return *i;
    if (auto* l = std::any_cast<long long>(&a)) return static_cast<int>(*l);
    return def;
}

// A payload of another type, or none, counts as zero.
BigInteger AnyBig(const std::any& a) {
    if (auto* b = std::any_cast<BigInteger>(&a)) return *b;
    if (auto* i = std::any_cast<int>(&a)) return BigInteger(static_cast<std::int64_t>(*i));
    return BigInteger::Zero;
}

// trunc(f × scale) as a big integer: the single-precision product truncated to 32 bits.
BigInteger TruncFactor(float f, float scale) {
    // A factor of 1.259 at scale 100 becomes 125: digits past the scale are dropped, not rounded.
    return BigInteger(static_cast<std::int64_t>(static_cast<int>(f * scale)));
}

}  // namespace

// --- static rules -------------------------------------------------------------------------------

int GameBackground::SeaTypeForLevel(int majLevel) {
    // Major level 1 and every level outside 2 to 4 share the first backdrop.
    switch (majLevel) {
        case 2: return Constant::EntityConst::Background2;
        case 3: return Constant::EntityConst::Background3;
        case 4: return Constant::EntityConst::Background4;
        default: return Constant::EntityConst::Background1;
    }
}

// Multiplies before dividing, so the fraction of the factor is not lost early. A unit price of 10,
// a streak of 30 and a factor of 1.5 give 10 * 30 * 150 / 100 = 450, while a streak of 29 gives
// zero.
BigInteger GameBackground::ComboPrice(const BigInteger& unitPrice, int n, float comboFactor) {
    if (n < kComboPaidFrom) return BigInteger::Zero;
    return unitPrice * BigInteger(static_cast<std::int64_t>(n)) * TruncFactor(comboFactor, 100) / BigInteger(100);
}

// True for points beyond the lower or upper edge. Groups starting or ending there are spread along
// x, and those at the left or right along y.
bool GameBackground::IsHorSide(Vec3 point) { return point.y < -4 || point.y > 9; }

Pair<Vec3, Vec3> GameBackground::GetStartAndEndPoint(bool) {
    // One index picks both ends, so a start point is never joined to another path's end.
    int i = Engine::Get().random().Range(0, 4);
    return {FishGroupStartPoints[static_cast<std::size_t>(i)], FishGroupEndPoints[static_cast<std::size_t>(i)]};
}

// --- life ---------------------------------------------------------------------------------------

void GameBackground::OnInit(const fw::UserData& userData) { Entity::OnInit(userData); }

// The order matters: tuning values first, then the level, then the spawners that read both. State
// from an earlier show is reset at the top because the same object may be shown again.
void GameBackground::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    SFParticles = MFParticles = DiamondParticles = BubbleParticles = ParticleArray{};
    FireCrossShown = false;
    FireCross = 0;
    ComboShown = false;
    ComboObject = nullptr;
    ComboObjectId = 0;
    KilledGroupFishCnt = 0;
    // Far enough in the past that the first group kill cannot count as following another within a
    // second.
    GroupFishKilledTime = -1e9;
    CurSea = nullptr;
    FishGroupDuration = 100;

    // The field's present value is passed as the default, so a missing row leaves it as it is.
    GroupRowCnt = ParamInt("Fish_GroupRow", GroupRowCnt);
    GroupColCnt = ParamInt("Fish_GroupColumn", GroupColCnt);
    GroupOffset = ParamFloat("Fish_GroupGap", GroupOffset);
    GroupRowDuration = ParamFloat("Fish_GroupRowGap", GroupRowDuration);
    FishGroupDuration = ParamInt("FishGroup_Show", FishGroupDuration);
    ComboFactor = ParamFloat("Combo", 1.0f);

    FishList.clear();
    FishList.reserve(100);
    PauseSmallFishGen = false;

    Pair<int, int> level =
        GameEntry::PersistentData ? GameEntry::PersistentData->GetCurrentLevel() : Pair<int, int>{1, 1};
    // Set before ShowSea, which chooses the backdrop from it. CurLevel in turn has to be set
    // before ReloadLevel, which looks up its row.
    MajLevel = level.First;
    ShowSea();
    CurLevel = level.First * 100 + level.Second;
    ReloadLevel();

    // Started after ReloadLevel, so the first waits already use this level's intervals. Only the
    // group spawner's handle is kept, because a boss fight stops and restarts it.
    StartSequence(SmallFishGenCo());
    StartSequence(MidFishGenCo());
    GroupCor = StartSequence(FishGroupGenCo());

    // m_Subscribed records that this was done, so OnHide does not unsubscribe handlers that were
    // never added.
    if (fw::EventPool* ev = GameEntry::Event) {
        ev->Subscribe(FishEvent::EventId(), this, &GameBackground::OnFishEvent);
        ev->Subscribe(BatteryEvent::EventId(), this, &GameBackground::OnBatteryEvent);
        ev->Subscribe(BackgroundCommonEvent::EventId(), this, &GameBackground::OnCommonEvent);
        m_Subscribed = true;
    }

    // A value of "60;203" means a chest every 60 seconds from level code 203 on. Both parts have
    // to parse, or the interval stays 90 and TreasureLevel keeps its value.
    int treasureInterval = 90;
    if (const DRParam* bonus = Param("Bonus_Show")) {
        const auto& parts = bonus->Items;
        if (parts.size() >= 2 && parts[0].Ok && parts[1].Ok) {
            treasureInterval = parts[0].First;
            TreasureLevel = parts[1].First;
        } else {
            Log::Warning(Format("Parameter 'Bonus_Show' is not 'interval;level': '{0}'.", bonus->Value));
        }
    }
    // A zero interval would show a chest every frame.
    StartSequence(TreasureGenCo(std::max(1, treasureInterval)));

    // The earning factors are global, so they are set again from the saved levels on every show.
    if (PersistentDataComponent* data = GameEntry::PersistentData) {
        SetUpgradeParam(DRUpgrade::UpCategory::SmallFishEarning, data->GetSFEarningLevel());
        SetUpgradeParam(DRUpgrade::UpCategory::MidFishEarning, data->GetMFEarningLevel());
        SetUpgradeParam(DRUpgrade::UpCategory::BossFishEarning, data->GetBFEarningLevel());
    }

    if (fw::EventPool* ev = GameEntry::Event) ev->Fire(this, ev->Acquire<BackgroundShownEvent>());

    // The effects come last and load over several frames. Until their slots are filled the pickers
    // find nothing, and kills simply show no effect.
    StartSequence(LoadEffectsCo());
}

// The pointers to fish, sea and combo are only dropped here, since the director does not own them.
// The particles are its own and are destroyed.
void GameBackground::OnHide(bool isShutdown, const fw::UserData& userData) {
    Entity::OnHide(isShutdown, userData);
    if (m_Subscribed && GameEntry::Event) {
        GameEntry::Event->Unsubscribe(FishEvent::EventId(), this, &GameBackground::OnFishEvent);
        GameEntry::Event->Unsubscribe(BatteryEvent::EventId(), this, &GameBackground::OnBatteryEvent);
        GameEntry::Event->Unsubscribe(BackgroundCommonEvent::EventId(), this, &GameBackground::OnCommonEvent);
    }
    m_Subscribed = false;
    DestroyParticles();
    FishList.clear();
    CurSea = nullptr;
    ComboObject = nullptr;
    GroupCor = 0;
}

// With no row for the level the old intervals stay, so the spawners keep running at their previous
// pace.
void GameBackground::ReloadLevel() {
    const DRChapter* row = ChapterRow(CurLevel);
    if (!row) {
        Log::Error(Format("Can not load chapter '{0}' from data table.", CurLevel));
        return;
    }
    SFGenDuration = row->SFGenDuration;
    MFGenDuration = row->MFGenDuration;
}

IGameForm* GameBackground::GetGameForm() { return IGameForm::Open(); }

// The table holds the bonus alone, so an effect of 0.2 becomes a factor of 1.2. Level 0, and a row
// that is missing or unreadable, leave the factor at 1; only the latter two are logged.
void GameBackground::SetUpgradeParam(DRUpgrade::UpCategory category, int level) {
    float f = 1;
    if (level > 0) {
        const DRUpgrade* row = DRUpgrade::GetRow(category, level);
        float effect = 0;
        if (row && row->TryGetValue(effect)) f = 1 + effect;
        else
            Log::Warning(
                Format("Can not load upgrade '{0}' level '{1}' from data table.", static_cast<int>(category), level));
    }
    switch (category) {
        case DRUpgrade::UpCategory::SmallFishEarning: Global::SFEarningFac = f; break;
        case DRUpgrade::UpCategory::MidFishEarning: Global::MFEarningFac = f; break;
        case DRUpgrade::UpCategory::BossFishEarning: Global::BFEarningFac = f; break;
        default: break;
    }
}

// --- sea backdrops ------------------------------------------------------------------------------

void GameBackground::ShowSea() {
    // Only asks for the sea. CurSea is filled later, when the sea reports SeaShown.
    fw::EntityManager* entities = GameEntry::Entity;
    if (!entities) return;
    auto data =
        std::make_shared<CommonEntityData>(EntityExtension::GenerateSerialId(*entities), SeaTypeForLevel(MajLevel));
    EntityExtension::ShowSea(*entities, data);
}

// --- spawners -----------------------------------------------------------------------------------

Task GameBackground::SmallFishGenCo() {
    while (true) {
        // Polled once a frame while a boss is out, so spawning resumes on the frame after the
        // pause is lifted.
        if (PauseSmallFishGen) {
            co_await NextFrame();
            continue;
        }
        const DRFish* row = DRChapter::FetchSFish(CurLevel);
        fw::EntityManager* entities = GameEntry::Entity;
        // The frame wait is essential: without it this loop would spin without yielding and freeze
        // the game.
        if (!row || !entities) {
            co_await NextFrame();
            continue;
        }
        auto data = std::make_shared<FishData>(EntityExtension::GenerateSerialId(*entities), row->EntityId, row);
        data->TwoPoint = PathHelper::GetStartAndEndPoint(false);
        EntityExtension::ShowFish(*entities, data);
        // Both values are read anew for each wait, so a level change or the MoreFish boost takes
        // effect from the next fish. With an interval of 2 seconds the boost gives one fish a
        // second.
        co_await WaitSeconds(Global::MoreFish ? SFGenDuration / 2 : SFGenDuration);
    }
}

// Works like SmallFishGenCo and obeys the same pause flag, but MoreFish does not shorten its wait.
Task GameBackground::MidFishGenCo() {
    while (true) {
        if (PauseSmallFishGen) {
            co_await NextFrame();
            continue;
        }
        const DRFish* row = DRChapter::FetchMFish(CurLevel);
        fw::EntityManager* entities = GameEntry::Entity;
        if (!row || !entities) {
            co_await NextFrame();
            continue;
        }
        auto data = std::make_shared<FishData>(EntityExtension::GenerateSerialId(*entities), row->EntityId, row);
        data->TwoPoint = PathHelper::GetStartAndEndPoint(false);
        EntityExtension::ShowFish(*entities, data);
        co_await WaitSeconds(MFGenDuration);
    }
}

// Each round waits, then sends one formation of GroupRowCnt rows, GroupRowDuration apart, along a
// path picked for the whole group. The pause flag is tested only at the top of a round, so a boss
// fight has to stop this coroutine to break off a formation already under way.
Task GameBackground::FishGroupGenCo() {
    Random& random = Engine::Get().random();
    while (true) {
        // Chosen before the long wait, so a level passed during that wait changes the species only
        // from the following group on.
        const DRFish* row = DRChapter::FetchSFish(CurLevel);
        if (PauseSmallFishGen) {
            co_await NextFrame();
            continue;
        }
        co_await WaitSeconds(static_cast<float>(FishGroupDuration));
        // A new formation starts a new streak, so kills from the last group do not count towards
        // it.
        KilledGroupFishCnt = 0;
        auto [S, E] = GetStartAndEndPoint(true);
        fw::EntityManager* entities = GameEntry::Entity;
        const float g = GroupOffset;
        for (int r = 0; r < GroupRowCnt; ++r) {
            // Reset for each row but carried from column to column, so the random offsets add up
            // along a row and the fish wander apart.
            Vec3 start = S, end = E;
            for (int i = 0; i < GroupColCnt; ++i) {
                const float k = static_cast<float>(i + 1);
                if (IsHorSide(start)) {
                    start.x += random.Range(-g, g);
                    if (IsHorSide(end)) {
                        end.x += random.Range(-g, g);
                    } else {
                        // The end lies on a side edge while the start is at the top or bottom, so
                        // it is shifted along y by the slope of the path. From (0, -6) to (8, 2)
                        // the slope is 1 and the sign test makes it -1; with a gap of 0.5 the
                        // third column ends at 2 - 1 * 0.5 * 3 = 0.5. A vertical path has no
                        // finite slope and uses 0.
                        float dx = std::fabs(E.x - S.x);
                        float m = dx > 1e-6f ? std::fabs(E.y - S.y) / dx : 0;
                        if ((end.x > 0 && start.y < 0) || (end.x < 0 && start.y > 0)) m = -m;
                        end.y = E.y + m * g * k;
                    }
                } else {
                    start.y += random.Range(-g, g);
                    if (IsHorSide(end)) {
                        // The mirrored case, with the inverse slope shifting the end along x. Here
                        // the shift is random within the gap and its possible width grows with the
                        // column.
                        float dy = std::fabs(E.y - S.y);
                        float m = dy > 1e-6f ? std::fabs(E.x - S.x) / dy : 0;
                        if ((end.y < 0 && start.x > 0) || (end.y > 0 && start.x < 0)) m = -m;
                        end.x = E.x + m * random.Range(-g, g) * k;
                    } else {
                        end.y += random.Range(-g, g);
                    }
                }
                // Without a species or entity manager no fish appear, but the rows keep their
                // timing.
                if (row && entities) {
                    auto data =
                        std::make_shared<FishData>(EntityExtension::GenerateSerialId(*entities), row->EntityId, row);
                    data->TwoPoint = {start, end};
                    EntityExtension::ShowGroupFish(*entities, data);
                }
            }
            co_await WaitSeconds(GroupRowDuration);
        }
    }
}

// The level is tested on each round, so chests begin by themselves once the player reaches
// TreasureLevel. The test comes before the wait, so a player already there gets the first chest at
// once.
Task GameBackground::TreasureGenCo(int interval) {
    while (true) {
        fw::EntityManager* entities = GameEntry::Entity;
        if (entities && CurLevel >= TreasureLevel) {
            auto data = std::make_shared<CommonEntityData>(EntityExtension::GenerateSerialId(*entities),
                                                           Constant::EntityConst::Treasure);
            EntityExtension::ShowTreasure(*entities, data);
        }
        co_await WaitSeconds(static_cast<float>(interval));
    }
}

// --- effects ------------------------------------------------------------------------------------

namespace {
// Only instance ids are stored, so an effect destroyed elsewhere is noticed at lookup and not
// reached through a dangling pointer. The first failure ends the fill, giving one warning for the
// template instead of one for each slot.
void LoadInto(GameObject* owner, const char* effect, GameBackground::ParticleArray& arr) {
    Engine* engine = Engine::Current();
    if (!engine || !owner) return;
    std::string asset = AssetUtility::GetEffectAssets(effect);
    for (auto& slot : arr) {
        std::string error;
        std::unique_ptr<GameObject> obj = engine->templates().Instantiate(asset, &error);
        if (!obj) {
            Log::Warning(Format("Can not load effect '{0}': {1}", asset, error));
            return;
        }
        GameObject* live = owner->AddChild(std::move(obj));
        slot = live->GetInstanceId();
    }
}
}  // namespace

// Loading is split over three frames so the instantiation does not all fall into one.
Task GameBackground::LoadEffectsCo() {
    LoadInto(CachedObject(), "P_Gold_SmallFish", SFParticles);
    LoadInto(CachedObject(), "P_Gold_MiddleFish", MFParticles);
    co_await NextFrame();
    LoadInto(CachedObject(), "P_Bubble", BubbleParticles);
    co_await NextFrame();
    LoadInto(CachedObject(), "P_Diamond", DiamondParticles);
}

void GameBackground::DestroyParticles() {
    // Out from under the director first: its pooled object may be freed at once (at shutdown)
    // while a deferred destroy still names the effects.
    Engine* engine = Engine::Current();
    for (ParticleArray* arr : {&SFParticles, &MFParticles, &DiamondParticles, &BubbleParticles}) {
        for (InstanceId& id : *arr) {
            if (GameObject* o = GameObject::FromId(id)) {
                if (engine) o->SetParent(&engine->world(), true);
                GameObject::Destroy(o);
            }
            // Cleared so that a later pick does not look up an effect that is going away.
            id = 0;
        }
    }
}

// Returns the first effect that is not playing, or null when all are busy, in which case the
// callers leave the effect out. Nothing is reserved: an effect counts as free until its particle
// system plays.
GameObject* GameBackground::PickParticle(const ParticleArray& arr) {
    for (InstanceId id : arr) {
        GameObject* o = GameObject::FromId(id);
        if (!o) continue;
        auto* ps = o->GetComponentInChildren<ParticleSystem>(true);
        if (ps && !ps->IsPlaying()) return o;
    }
    return nullptr;
}

GameObject* GameBackground::PickSFParticle() const { return PickParticle(SFParticles); }
GameObject* GameBackground::PickMFParticle() const { return PickParticle(MFParticles); }
GameObject* GameBackground::PickDiamondParticle() const { return PickParticle(DiamondParticles); }
GameObject* GameBackground::PickBubbleParticle() const { return PickParticle(BubbleParticles); }

// An effect that has ended up under another parent is taken back before it is moved to the fish.
void GameBackground::PlaceAtFish(GameObject* effect, const Fish* fish) {
    if (!effect || !fish) return;
    if (effect->parent() != CachedObject()) effect->SetParent(CachedObject(), false);
    effect->transform().SetPosition(fish->Position());
}

// An effect without a mover plays where it stands instead of flying.
void GameBackground::FlyToCoinCounter(GameObject* effect, int moveType) {
    if (!effect) return;
    auto* mover = effect->GetComponent<ParMove>();
    if (!mover) {
        if (auto* ps = effect->GetComponentInChildren<ParticleSystem>(true)) ps->Play();
        return;
    }
    mover->SetFlyType(static_cast<ParMove::MoveType>(moveType));
    // With no main form the flight goes to the fixed top-left point.
    IGameForm* form = GetGameForm();
    mover->Play(form ? form->GetCoinTextTransform() : nullptr);
}

// --- targets ------------------------------------------------------------------------------------

int GameBackground::ChooseTarget(const std::vector<TargetCandidate>& fish, Vec3 pos) {
    // Returns the index of the nearest eligible fish inside the firing box, or -1 when there is
    // none. Squared distances are enough because only their order matters: offsets of 3 and 4
    // compare as 25, with no square root.
    int best = -1;
    float bestDist = 0;
    for (std::size_t i = 0; i < fish.size(); ++i) {
        const TargetCandidate& c = fish[i];
        if (!c.eligible || !InFiringBox(c.position)) continue;
        float dx = c.position.x - pos.x, dy = c.position.y - pos.y, dz = c.position.z - pos.z;
        float d = dx * dx + dy * dy + dz * dz;
        // Strictly closer only: on a tie the fish that appeared first keeps the cannon.
        if (best < 0 || d < bestDist) {
            best = static_cast<int>(i);
            bestDist = d;
        }
    }
    return best;
}

// Every listed fish gets a candidate, even an ineligible one, so the index that comes back fits
// FishList directly. Leaving entries out would shift it to the wrong fish.
Fish* GameBackground::QueueTargetFish(Vec3 pos) const {
    std::vector<TargetCandidate> candidates;
    candidates.reserve(FishList.size());
    for (Fish* fish : FishList) {
        // A fish hidden this frame stays listed until its FishDestroy is delivered.
        bool eligible = fish && fish->Available() && !fish->DontFire();
        candidates.push_back({eligible ? fish->Position() : Vec3{}, eligible});
    }
    int i = ChooseTarget(candidates, pos);
    return i < 0 ? nullptr : FishList[static_cast<std::size_t>(i)];
}

// --- events -------------------------------------------------------------------------------------

void GameBackground::OnFishEvent(const fw::EventSender& sender, const fw::GameEventArgs& args) {
    const auto& e = static_cast<const FishEvent&>(args);
    // A listed fish leaves the list even if it was freed before this arrived: compared by
    // address, never dereferenced.
    if (e.EventType == FishEventType::FishDestroy) std::erase_if(FishList, [&](Fish* f) { return sender.Is(f); });
    // Needed before the switch, because the cases below use the fish itself and not just its
    // address.
    auto* fish = sender.Expect<Fish>(args);
    if (!fish) return;
    switch (e.EventType) {
        case FishEventType::FishShown: FishList.push_back(fish); break;
        case FishEventType::FishDestroy: {
            // The boss is gone, so ordinary spawning resumes. The old group coroutine is stopped
            // before a new one starts, or two would send formations side by side; the new one
            // begins with its full wait.
            if (fish->GetFishType() == static_cast<int>(FishType::BossFish)) {
                PauseSmallFishGen = false;
                if (GroupCor) StopSequence(GroupCor);
                GroupCor = StartSequence(FishGroupGenCo());
            }
            break;
        }
        case FishEventType::FishKilled: OnFishKilled(fish); break;
        case FishEventType::FishKilling: OnFishKilling(fish); break;
    }
}

// Books the fish's price both as score and as coins, then refreshes the level panel, which has to
// come after the booking to show the new totals. Bubbles and diamonds are for small and middle
// fish; other types return early.
void GameBackground::OnFishKilled(Fish* fish) {
    BigInteger v = fish->GetScore();
    if (PersistentDataComponent* data = GameEntry::PersistentData) {
        data->AddScore(v);
        data->AddCoinCount(v);
    }
    if (IGameForm* form = GetGameForm()) form->UpdateLevelPanel();
    int type = fish->GetFishType();
    if (type != static_cast<int>(FishType::SmallFish) && type != static_cast<int>(FishType::MidFish)) return;
    if (GameObject* bubble = PickBubbleParticle()) {
        PlaceAtFish(bubble, fish);
        if (auto* ps = bubble->GetComponentInChildren<ParticleSystem>(true)) ps->Play();
    }
    if (fish->IsWeakHurting()) {
        if (GameObject* diamond = PickDiamondParticle()) {
            PlaceAtFish(diamond, fish);
            FlyToCoinCounter(diamond, static_cast<int>(ParMove::MoveType::FishDiamond));
        }
    }
}

// Runs at the start of the death, before the payment in OnFishKilled, to count the streak and
// launch the coins.
void GameBackground::OnFishKilling(Fish* fish) {
    if (fish->IsGroupFish()) {
        double now = Engine::Get().clock().Time();
        // Counts kills that follow another within a second, so the first one of a streak stands at
        // 0 and three quick kills give 2. A longer gap starts again at 0.
        if (now - GroupFishKilledTime <= 1.0) ++KilledGroupFishCnt;
        else KilledGroupFishCnt = 0;
        GroupFishKilledTime = now;
        if (KilledGroupFishCnt >= ComboThreshold(GroupRowCnt, GroupColCnt)) {
            // The stored pointer is used only if an entity with the stored id still exists;
            // otherwise it is forgotten.
            GroupCombo* combo = ComboObject;
            if (combo && (!GameEntry::Entity || !EntityExtension::GetGameEntity(*GameEntry::Entity, ComboObjectId)))
                combo = ComboObject = nullptr;
            // Set when the combo is requested, not when it arrives, so further kills do not
            // request a second one. Until GroupComboReady delivers the object those kills only
            // raise the count. Later streaks reuse the same combo.
            if (!ComboShown) {
                ComboShown = true;
                if (fw::EntityManager* entities = GameEntry::Entity) {
                    auto data = std::make_shared<GroupComboData>(EntityExtension::GenerateSerialId(*entities),
                                                                 Constant::EntityConst::GroupCombo);
                    data->SetPosition(fish->Position());
                    data->PricePerFish = fish->GetScore();
                    EntityExtension::ShowGroupCombo(*entities, data);
                }
            } else if (combo) {
                if (combo->IsTipping()) combo->UpdateTip(fish->Position(), KilledGroupFishCnt);
                else combo->ShowTip(fish->Position(), KilledGroupFishCnt);
            }
        }
    }
    // Every type other than small fish, bosses included, uses the middle fish's coins.
    GameObject* coins =
        fish->GetFishType() == static_cast<int>(FishType::SmallFish) ? PickSFParticle() : PickMFParticle();
    if (coins) {
        PlaceAtFish(coins, fish);
        FlyToCoinCounter(coins, static_cast<int>(ParMove::MoveType::FishCoin));
    }
}

void GameBackground::OnBatteryEvent(const fw::EventSender& sender, const fw::GameEventArgs& args) {
    // BatteryShow: a cannon became active after this director was shown. The director announces
    // itself again, at once, so the cannon takes it as its target source within this frame
    // (cannons already active hold this director: for them nothing changes).
    const auto& e = static_cast<const BatteryEvent&>(args);
    if (e.EventType != BatteryEventType::BatteryShow || !sender.Expect<Component>(args)) return;
    if (fw::EventPool* ev = GameEntry::Event) ev->FireNow(this, ev->Acquire<BackgroundShownEvent>());
}

void GameBackground::OnCommonEvent(const fw::EventSender& sender, const fw::GameEventArgs& args) {
    const auto& e = static_cast<const BackgroundCommonEvent&>(args);
    fw::EntityManager* entities = GameEntry::Entity;
    switch (e.EventType) {
        // The single-fish spawners only idle on the flag, but the group spawner is stopped
        // outright because it could be in the middle of a formation. The flag is cleared when the
        // boss reports FishDestroy.
        case BgCommonEventType::BossChallengeStart: {
            PauseSmallFishGen = true;
            if (GroupCor) StopSequence(GroupCor);
            GroupCor = 0;
            const DRChapter* chapter = nullptr;
            // The sender may pass the chapter row itself or a level code; with neither, the
            // current level is used.
            if (auto* c = std::any_cast<const DRChapter*>(&e.ExtraData)) chapter = *c;
            else chapter = ChapterRow(AnyInt(e.ExtraData, CurLevel));
            const DRFish* boss = chapter ? chapter->BossFish() : nullptr;
            if (!boss || !entities) {
                Log::Warning(Format("Can not load the boss fish of chapter '{0}' from data table.",
                                    chapter ? chapter->Id() : 0));
                break;
            }
            auto data = std::make_shared<FishData>(EntityExtension::GenerateSerialId(*entities), boss->EntityId, boss);
            EntityExtension::ShowFish(*entities, data);
            break;
        }
        // The new level travels in ExtraData. A payload that is not an integer reads as level 0,
        // which sets the factor back to 1.
        case BgCommonEventType::SFEarningLevelup:
            SetUpgradeParam(DRUpgrade::UpCategory::SmallFishEarning, AnyInt(e.ExtraData));
            break;
        case BgCommonEventType::MFEarningLevelup:
            SetUpgradeParam(DRUpgrade::UpCategory::MidFishEarning, AnyInt(e.ExtraData));
            break;
        case BgCommonEventType::BFEarningLevelup:
            SetUpgradeParam(DRUpgrade::UpCategory::BossFishEarning, AnyInt(e.ExtraData));
            break;
        case BgCommonEventType::FireCrossShown:
            // The cross's id is known from its show; the event only says it is now live.
            break;
        case BgCommonEventType::LevelPass: {
            // The form handles the pass first and the saved level is read afterwards, so a change
            // made by the form is already seen here.
            if (IGameForm* form = GetGameForm()) form->LevelPass(AnyBig(e.ExtraData));
            if (!GameEntry::PersistentData) break;
            Pair<int, int> level = GameEntry::PersistentData->GetCurrentLevel();
            // Only a new major level changes the backdrop. MajLevel is updated before the fade
            // because the old sea's SeaHidden leads to ShowSea, which picks the new backdrop from
            // it. With no sea to fade, the new one is requested directly.
            if (level.First > MajLevel) {
                MajLevel = level.First;
                if (CurSea) CurSea->FadeOut();
                else ShowSea();
            }
            CurLevel = level.First * 100 + level.Second;
            ReloadLevel();
            break;
        }
        case BgCommonEventType::GroupComboReady: {
            auto* combo = sender.Expect<GroupCombo>(args);
            if (!combo) break;
            // Pointer and id are stored together, as OnFishKilling checks one by the other. The
            // tip opens with the current count, including kills made while the combo was loading.
            ComboObject = combo;
            ComboObjectId = combo->Id();
            combo->ShowTip(combo->CachedObject()->transform().Position(), KilledGroupFishCnt);
            break;
        }
        case BgCommonEventType::GroupComboBreaked: {
            // The count is cleared even when the streak is too short to pay.
            KilledGroupFishCnt = 0;
            auto* combo = sender.Expect<GroupCombo>(args);
            int n = AnyInt(e.ExtraData);
            if (!combo || n < kComboPaidFrom) break;
            BigInteger price = ComboPrice(combo->GetUnitPrice(), n, ComboFactor);
            // A combo pays coins only; unlike a killed fish it adds nothing to the score.
            if (PersistentDataComponent* data = GameEntry::PersistentData) data->AddCoinCount(price);
            if (entities) {
                auto data = std::make_shared<DeadTipData>(EntityExtension::GenerateSerialId(*entities),
                                                          Constant::EntityConst::DeadTipCombo);
                data->SetPosition(combo->CachedObject()->transform().Position());
                data->Price = price;
                EntityExtension::ShowDeadTipCombo(*entities, data);
            }
            break;
        }
        case BgCommonEventType::LevelPassing: {
            // Announces the chapter after the current one, with the amount from the event. After
            // the last chapter there is no next row and no banner.
            if (!GameEntry::PersistentData) break;
            Pair<int, int> level = GameEntry::PersistentData->GetCurrentLevel();
            const DRChapter* row = ChapterRow(level.First * 100 + level.Second);
            const DRChapter* next = row ? row->NextChapter() : nullptr;
            if (!next) break;
            // By id, as every form opens: a banner already up is not opened twice.
            if (GameEntry::UI)
                UIForms::Open(*GameEntry::UI, UIFormId::NewChapterForm,
                              fw::UserData(Pair<int, BigInteger>(next->Id(), AnyBig(e.ExtraData))));
            break;
        }
        case BgCommonEventType::SeaShown: {
            auto* sea = sender.Expect<Sea>(args);
            if (!sea) break;
            CurSea = sea;
            // Both entities have to be live before they can be attached to each other.
            if (entities && entities->HasEntity(sea->Id()) && entities->HasEntity(Id()))
                entities->AttachEntity(sea->Id(), Id(), "Background");
            break;
        }
        case BgCommonEventType::SeaHidden:
            // The current sea is compared by address: it may have been freed since it hid.
            if (CurSea && sender.Is(CurSea)) CurSea = nullptr;
            else if (!sender.Expect<Sea>(args)) break;
            // Also the second half of a backdrop change: the sea that faded out has hidden, and
            // its successor is chosen by the current MajLevel.
            ShowSea();
            break;
    }
}

// --- touch --------------------------------------------------------------------------------------

bool GameBackground::IsPointerOverUIObject(Vec2 screenPosition) const {
    Engine* engine = Engine::Current();
    return engine && engine->events().IsPointerOverUI(screenPosition);
}

void GameBackground::OnUpdate(float dt, float realDt) {
    Entity::OnUpdate(dt, realDt);
    HandleTouch();
}

void GameBackground::HideFireCross() {
    fw::EntityManager* entities = GameEntry::Entity;
    if (!entities || !FireCross) return;
    // A cross still loading is cancelled too, or a quick tap would leave it on the sea for good.
    if (entities->HasEntity(FireCross) || entities->IsLoadingEntity(FireCross)) entities->HideEntity(FireCross);
    // With the id at zero, the calls made on every idle frame return at the check above.
    FireCross = 0;
}

void GameBackground::ResetManualFire() {
    if (IGameForm* form = GetGameForm()) form->ResetManulFire();
}

void GameBackground::ShakeCamera() {
    if (CameraBase* cam = CameraBase::Main()) cam->Shake();
}

// Works through three states: pointer over the interface, which cancels aiming; pointer held on
// the sea, which fires by hand; and no touch, which clears the cross. A new press is handled
// before the held state, so it can release a tool and start firing in the same frame.
void GameBackground::HandleTouch() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    const Input& input = engine->input();
    Vec2 p = input.PointerPosition();
    if (IsPointerOverUIObject(p)) {
        HideFireCross();
        ResetManualFire();
        return;
    }
    // Converts only when called, so frames without a touch skip the work. Depth is set to 0, the
    // plane the touches act on.
    auto worldPoint = [&] {
        Vec2 w = engine->events().ScreenToWorld(p);
        return Vec3{w.x, w.y, 0};
    };
    fw::EntityManager* entities = GameEntry::Entity;
    if (input.PointerDown() && entities) {
        Vec3 w = worldPoint();
        // These are separate tests, not alternatives, so one press releases every tool that is
        // armed. Each flag is cleared on use, which limits an armed tool to one release.
        if (Global::ElecToolReady) {
            IGuideHelper::PassIfCurrent(GuideStep::UseTool);
            Global::ElecToolReady = false;
            auto data = std::make_shared<EntityData>(EntityExtension::GenerateSerialId(*entities),
                                                     Constant::EntityConst::ShockNet);
            data->SetPosition(w);
            EntityExtension::ShowShockNet(*entities, data);
            FireGameFormEvent(this, GameFormEvent::GameFormEventType::ElecReleased);
            ShakeCamera();
        }
        if (Global::LaserToolReady) {
            if (IGameForm* form = GetGameForm()) form->LaserFire(w);
            Global::LaserToolReady = false;
            FireGameFormEvent(this, GameFormEvent::GameFormEventType::LaserReleased);
            ShakeCamera();
        }
        if (Global::WeakToolReady) {
            auto data = std::make_shared<EntityData>(EntityExtension::GenerateSerialId(*entities),
                                                     Constant::EntityConst::Radiation);
            data->SetPosition(w);
            EntityExtension::ShowRadiation(*entities, data);
            Global::WeakToolReady = false;
            FireGameFormEvent(this, GameFormEvent::GameFormEventType::WeakReleased);
        }
        // One cross for each press: the flag holds until a frame without touch clears it below. A
        // cross left from before is hidden first, or its id would be overwritten and it could no
        // longer be hidden.
        if (!FireCrossShown) {
            FireCrossShown = true;
            HideFireCross();
            auto data = std::make_shared<EntityData>(EntityExtension::GenerateSerialId(*entities),
                                                     Constant::EntityConst::FireCross);
            data->SetPosition(w);
            // The id is kept only if the show was accepted. The cross may still be loading then,
            // so the held branch below moves it only once GetEntity finds it.
            if (EntityExtension::ShowFireCross(*entities, data)) FireCross = data->Id();
            IGuideHelper::PassIfCurrent(GuideStep::ManualFire);
        }
    }
    if (input.PointerHeld()) {
        Vec3 w = worldPoint();
        // Sent on every held frame, so the aim follows the finger.
        if (IGameForm* form = GetGameForm()) form->ManualFire(w);
        if (entities && FireCross)
            if (fw::Entity* cross = entities->GetEntity(FireCross)) cross->Handle()->transform().SetPosition(w);
        return;
    }
    // Reached when nothing is held: the next press may show a cross again, and manual fire ends.
    FireCrossShown = false;
    HideFireCross();
    ResetManualFire();
}

}  // namespace tw::game
