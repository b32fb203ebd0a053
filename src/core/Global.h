#pragma once
// Run-wide state shared by forms, sea entities and the platform bridge. Memory only: every run
// starts afresh.
#include <cstdint>
#include <string>

#include "core/BigInteger.h"
#include "core/DateTime.h"

namespace tw {
class GameObject;
}

namespace tw::game {

class PersistentDataComponent;

class Global {
public:
    Global() = delete;

    // Preload items issued and finished (the splash progress bar).
    static int TotalPreloadCount;
    static int PreloadCount;

    // Small-fish scale range, set while the parameter table is parsed ("SmallFish_Scale").
    static float SFScaleLow;
    static float SFScaleHigh;

    // One more preload item finished (count items): steps the splash progress while items remain.
    static void PreloadAssetLoaded(int count);
    // Fires a ProgressUpdateEvent (sender null) with the fraction 0..1.
    static void FireProgressUpdateEvent(float value);

    // --- boosts, tools, earnings (written by the main screen and the sea) ----------------------
    static bool SDKOfflineNotified;  // the bridge object exists and ran its first Init
    static bool OfflineFormShown;    // the offline-earnings form opened in this run (never cleared)
    static bool ShortFireDuration;   // double-bullet boost: cannons fire at half their interval
    static int DoubleEarning;        // 2 while the double-earning boost runs, else 1
    static bool MoreFish;
    static bool ElecToolReady;  // armed, waiting for the sea to release it
    static bool LaserToolReady;
    static bool WeakToolReady;
    static float SFEarningFac;
    static float MFEarningFac;
    static float BFEarningFac;
    // When the last rewarded video was watched to the end.
    static DateTime IntAdShowTime;

    // Every member back to its initial value: a new run.
    static void Reset();

    // The platform bridge object "SDKManager", made on first use (and again after it was
    // destroyed with its scene). Null only when there is no engine to hold it.
    static GameObject* SDKManager();

    // Countdown text: "mm:ss" below an hour, else "hh:mm:ss"; whole days are not shown.
    static std::string FormatSeconds(std::int64_t seconds);

    // Offline earnings for `interval` seconds away: nothing up to 60 s, pro rata up to the cap
    // ("Offline_Reward" minutes, else an hour), no more beyond it, doubled when the
    // double-earning boost was running at the moment the player left.
    static BigInteger GetDeactiveRewardCoinCount(int interval);
    static BigInteger GetDeactiveRewardCoinCount(int interval, PersistentDataComponent& data);
    // The bridge's background bonus: opens the offline-earnings form once per run when there is
    // something to pay.
    static void CheckOfflineReward(int interval);
    static void CheckOfflineReward(int interval, PersistentDataComponent& data);

private:
    static std::uint64_t s_SDKManagerId;  // instance id; a destroyed object resolves to nothing
};

}  // namespace tw::game
