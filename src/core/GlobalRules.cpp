// Run-wide flags and factors, the bridge object, the countdown text and the offline earnings.
#include <algorithm>

#include "core/DataTables/DRChapter.h"
#include "core/DataTables/DRParam.h"
#include "core/DataTables/DRUIForm.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Global.h"
#include "core/PersistentDataComponent.h"
#include "core/SDKBridgeSeam.h"
#include "core/UIFormId.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/DataRow.h"
#include "framework/UIManager.h"
#include "core/AssetUtility.h"
#include "core/Constant.h"
#include "core/GameEntry.h"

namespace tw::game {

bool Global::SDKOfflineNotified = false;
bool Global::OfflineFormShown = false;
bool Global::ShortFireDuration = false;
int Global::DoubleEarning = 1;
bool Global::MoreFish = false;
bool Global::ElecToolReady = false;
bool Global::LaserToolReady = false;
bool Global::WeakToolReady = false;
float Global::SFEarningFac = 1.0f;
float Global::MFEarningFac = 1.0f;
float Global::BFEarningFac = 1.0f;
DateTime Global::IntAdShowTime = DateTime::MinValue;
std::uint64_t Global::s_SDKManagerId = 0;

namespace {

constexpr int kOfflineEarningFormId = static_cast<int>(UIFormId::OfflineEarning);
constexpr const char* kOfflineRewardParam = "Offline_Reward";
constexpr int kDefaultOfflineCapSeconds = 3600;
// Shorter absences pay nothing.
constexpr int kMinOfflineSeconds = 60;

// The save store bound at start: the launcher scene carries it.
PersistentDataComponent* BoundPersistentData() {
    // The bound store wins; the tree search below runs only while nothing is bound, and without an
    // engine the result is null, which callers must check.
    if (GameEntry::PersistentData) return GameEntry::PersistentData;
    // Before the entry binds (and in tests without a launcher) the store is wherever it lives.
    Engine* engine = Engine::Current();
    return engine ? engine->world().GetComponentInChildren<PersistentDataComponent>(true) : nullptr;
}

// "Offline_Reward" minutes as seconds; an hour without the row.
int OfflineCapSeconds() {
    const DRParam* row = DRParam::Find(kOfflineRewardParam);
    if (!row) return kDefaultOfflineCapSeconds;
    int minutes = 0;
    // The upper limit is a year of minutes, 525600. Times 60 that is 31536000 seconds, which still
    // fits an int.
    if (!fw::DataRowReader::ParseInt(row->Value, minutes) || minutes <= 0 || minutes > 24 * 60 * 365) {
        // A zero cap would divide by zero every time the player comes back.
        Log::Error(Format("Parameter '{0}' is '{1}', not a positive number of minutes; the cap is {2} seconds.",
                          kOfflineRewardParam, row->Value, kDefaultOfflineCapSeconds));
        return kDefaultOfflineCapSeconds;
    }
    return minutes * 60;
}

}  // namespace

void Global::Reset() {
    TotalPreloadCount = 0;
    PreloadCount = 0;
    SFScaleLow = 0.0f;
    SFScaleHigh = 0.0f;
    SDKOfflineNotified = false;
    OfflineFormShown = false;
    ShortFireDuration = false;
    DoubleEarning = 1;
    MoreFish = false;
    ElecToolReady = false;
    LaserToolReady = false;
    WeakToolReady = false;
    SFEarningFac = 1.0f;
    MFEarningFac = 1.0f;
    BFEarningFac = 1.0f;
    IntAdShowTime = DateTime::MinValue;
    // Only the id is forgotten; the bridge object itself is not destroyed here. The next
    // SDKManager() call no longer finds it and creates another.
    s_SDKManagerId = 0;
}

GameObject* Global::SDKManager() {
    // The object is looked up by id on each call instead of through a kept pointer, so one that
    // went away with its scene leads to a new object rather than a dangling access.
    if (GameObject* existing = GameObject::FromId(s_SDKManagerId); existing && !existing->IsDestroyed())
        return existing;
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Warning("There is no engine to hold the platform bridge object.");
        return nullptr;
    }
    GameObject* obj = engine->world().CreateChild("GameObject");
    SDKBridgeSeam::AttachBridge(*obj);
    // Set only after the bridge is attached, and not when there was no engine, so the flag stays
    // false on the null path above.
    SDKOfflineNotified = true;
    obj->SetName("SDKManager");
    s_SDKManagerId = obj->GetInstanceId();
    return obj;
}

std::string Global::FormatSeconds(std::int64_t seconds) {
    // A countdown that ran past its end reads as finished rather than as "-1:-30".
    seconds = std::max<std::int64_t>(seconds, 0);
    // The remainder by 86400 drops whole days: 90061 seconds leave 3661, shown as "01:01:01", and
    // exactly 86400 shows "00:00".
    const std::int64_t hours = seconds % 86400 / 3600;
    const std::int64_t minutes = seconds % 3600 / 60;
    const std::int64_t secs = seconds % 60;
    if (hours <= 0) return Format("{0:00}:{1:00}", minutes, secs);
    return Format("{0:00}:{1:00}:{2:00}", hours, minutes, secs);
}

BigInteger Global::GetDeactiveRewardCoinCount(int interval) {
    PersistentDataComponent* data = BoundPersistentData();
    if (!data) {
        Log::Error("Offline earnings need the save store, and none is bound.");
        return BigInteger::Zero;
    }
    return GetDeactiveRewardCoinCount(interval, *data);
}

// Besides computing the amount, this reports the absence through the bridge, so each call with
// more than 60 seconds sends another report.
BigInteger Global::GetDeactiveRewardCoinCount(int interval, PersistentDataComponent& data) {
    // Now minus the interval is the moment the player left. After 600 seconds away, a boost that
    // ended 300 seconds ago was still running then, so the reward doubles; one that ended 900
    // seconds ago does not count.
    const bool boosted = data.GetEarningDate() > DateTime::Now().AddSeconds(-static_cast<std::int64_t>(interval));
    // Returns before the report below, so short absences are neither paid nor reported. Negative
    // intervals end here too.
    if (interval <= kMinOfflineSeconds) return BigInteger::Zero;
    SDKBridgeSeam::SendOfflineReward(interval, data.GetPlayerLevel());

    const int cap = OfflineCapSeconds();
    Pair<int, int> level = data.GetCurrentLevel();
    // Level and sublevel form the row id: level 3, sublevel 7 is row 307.
    const int chapterId = level.First * 100 + level.Second;
    const auto* chapters = DataTableExtension::GetTable<DRChapter>();
    const DRChapter* chapter = chapters ? chapters->GetDataRow(chapterId) : nullptr;
    if (!chapter) {
        Log::Error(
            Format("Offline earnings: there is no chapter row {0} for the current level; nothing is paid.", chapterId));
        return BigInteger::Zero;
    }
    const BigInteger away(static_cast<std::int64_t>(std::min(cap, interval)));
    // The row's OfflineReward is the pay for a full cap. The division comes last because these are
    // whole numbers, and away / cap would already be 0 for an absence below the cap. With a reward
    // of 1000, a cap of 3600 and 1800 seconds away, a boosted player gets 1800 * 1000 * 2 / 3600 =
    // 1000.
    return away * chapter->OfflineReward * BigInteger(boosted ? 2 : 1) / BigInteger(static_cast<std::int64_t>(cap));
}

void Global::CheckOfflineReward(int interval) {
    // Tested before the store is looked up, so once the form was handled a missing store is not
    // logged again. The overload tests it as well for callers that pass their own store.
    if (OfflineFormShown) return;
    PersistentDataComponent* data = BoundPersistentData();
    if (!data) {
        Log::Error("Offline earnings need the save store, and none is bound.");
        return;
    }
    CheckOfflineReward(interval, *data);
}

void Global::CheckOfflineReward(int interval, PersistentDataComponent& data) {
    if (OfflineFormShown) return;
    BigInteger reward = GetDeactiveRewardCoinCount(interval, data);
    // The flag stays false here, so a later and longer absence in the same run can still open the
    // form.
    if (reward <= BigInteger::Zero) return;

    const auto* forms = DataTableExtension::GetTable<DRUIForm>();
    const DRUIForm* row = forms ? forms->GetDataRow(kOfflineEarningFormId) : nullptr;
    if (!row) {
        Log::Warning(Format("Can not load UI form '{0}' from data table.", kOfflineEarningFormId));
    } else if (fw::UIManager* ui = GameEntry::UI) {
        // The amount travels to the form as its user data; nothing is added to the save store
        // here.
        ui->OpenUIForm(AssetUtility::GetUIFormAsset(row->AssetName), row->UIGroupName,
                       Constant::AssetPriority::UIFormAsset, row->PauseCoveredUIForm, fw::UserData(reward));
    }
    // Set even when the form row or the UI manager is missing: a positive reward uses up the run's
    // one attempt, and the warning is not repeated.
    OfflineFormShown = true;
}

}  // namespace tw::game
