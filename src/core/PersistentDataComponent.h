#pragma once
// The player's progress: currencies, level, cannons on the board, unlocked slots, upgrade levels,
// boost and tool start times, counters and flags. Every value lives under its key in the engine's
// preference store; typed caches in front of it keep repeated reads off the store.
//
// Encodings: ints as ints, bools as ints (1/0), floats as floats, strings as strings; big numbers
// as decimal text; times as local "yyyy-MM-dd HH:mm:ss" text. A stored value that cannot be read
// (a coin text that is no number, a time that does not parse) is moved to a backup key with an
// error naming it, and the default is used: a bad value never stops the game from starting.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BigInteger.h"
#include "core/DateTime.h"
#include "core/Pair.h"
#include "engine/Object.h"

namespace tw {
class KeyValueStore;
class Storage;
}  // namespace tw

namespace tw::game {

class PersistentDataComponent final : public Component {
public:
    static constexpr const char* kDateFormat = "yyyy-MM-dd HH:mm:ss";
    static constexpr const char* kCoinCount = "Fish_CoinCount";
    static constexpr const char* kDiamondCount = "Fish_DiamondCount";
    static constexpr const char* kCurrentLevel = "Fish_CurrentLevel";

    // The other keys, exactly as stored. Indexed keys take the index in plain decimal.
    static constexpr const char* kTotalScore = "BM_TotalScore";
    static constexpr const char* kSubLevel = "SubLevel";
    static constexpr const char* kPlayerLevel = "Player_Level";
    static constexpr const char* kDiamondBonusTime = "DiamondBonusTime";
    static constexpr const char* kDoubleBulletSetTime = "DoubleBulletSetTime";
    static constexpr const char* kEarningSetTime = "EarningSetTime";
    static constexpr const char* kMoreFishSetTime = "MoreFishSetTime";
    static constexpr const char* kAutoComTime = "AutoComTime";
    static constexpr const char* kElecNetSetTime = "ElecNetSetTime";
    static constexpr const char* kLaserSetTime = "LaserSetTime";
    static constexpr const char* kWeakSetTime = "WeakSetTime";
    static constexpr const char* kChapterFailedTime = "ChapterFailedTime_";  // + chapter id
    static constexpr const char* kGameReviewed = "GameReviewed";
    static constexpr const char* kSlotIsUnlock = "SlotIsUnlock_";                // + board slot
    static constexpr const char* kCannonLevel = "CannonLevel_";                  // + board slot
    static constexpr const char* kSlotCannonLevel = "SlotCannonLevel_";          // + fire slot
    static constexpr const char* kSceneCannonIsUnlock = "SceneCannonIsUnlock_";  // + fire slot
    static constexpr const char* kDefaultCannonLevel = "DefaultCannonLevel";
    static constexpr const char* kCannonMaxLevel = "CannonMaxLevel";
    static constexpr const char* kHurtLevel = "HurtLevel";
    static constexpr const char* kSFEarningLevel = "SFEarningLevel";
    static constexpr const char* kMFEarningLevel = "MFEarningLevel";
    static constexpr const char* kBFEarningLevel = "BFEarningLevel";
    static constexpr const char* kNetProbabilityLevel = "NetProbabilityLevel";
    static constexpr const char* kNetRangeLevel = "NetRangeLevel";
    static constexpr const char* kLowerCostLevel = "LowerCostLevel";
    static constexpr const char* kHigherPriceLevel = "HigherPriceLevel";
    static constexpr const char* kFireVelocityLevel = "FireVelocityLevel";
    static constexpr const char* kCriticalProbabilityLevel = "CriticalProbabilityLevel";
    static constexpr const char* kBoundsLevel = "BoundsLevel";
    static constexpr const char* kElectrifiedLevel = "ElectrifiedLevel";
    static constexpr const char* kLaserLevel = "LaserLevel";
    static constexpr const char* kPolluteWeakLevel = "PolluteWeakLevel";
    static constexpr const char* kSaleTipTimes = "SaleTipTimes";
    static constexpr const char* kVibrateOn = "VibrateOn";
    static constexpr const char* kSlotAdTimes = "SlotAdTimes";          // + board slot, no "_"
    static constexpr const char* kFireSlotAdTimes = "FireSlotAdTimes";  // + fire slot, no "_"
    static constexpr const char* kSeqGuideNumber = "SeqGuideNumber";

    // Parameter row with the starting coins and diamonds ("coins,diamonds"); the name is data.
    static constexpr const char* kDefaultResourceParam = "Defalut_Resource";
    // Board slots below this are open from the start.
    static constexpr int kFreeSlotCount = 5;

    // On the engine's preference store.
    PersistentDataComponent();
    // On the given store (tests).
    explicit PersistentDataComponent(KeyValueStore& store);
    ~PersistentDataComponent() override;

    const char* TypeName() const override { return "PersistentDataComponent"; }

    // --- generic -------------------------------------------------------------------------------
    // The cached value, else the store's (the default when it lacks the key), which is cached.
    // An absent key therefore caches its default; the store is not written by a read.
    int GetIntValue(std::string_view key, int defaultValue);
    bool GetBoolValue(std::string_view key, bool defaultValue);
    float GetFloatValue(std::string_view key, float defaultValue);
    // Nothing (and nothing cached) when neither cache nor store has the key.
    std::optional<std::string> GetStringValue(std::string_view key);

    // Update the cache and write the store; onlyInMemory leaves the store alone and marks the key.
    void SetIntValue(std::string_view key, int value, bool onlyInMemory = false);
    void SetBoolValue(std::string_view key, bool value, bool onlyInMemory = false);
    void SetFloatValue(std::string_view key, float value, bool onlyInMemory = false);
    void SetStringValue(std::string_view key, const std::string& value, bool onlyInMemory = false);

    bool OnlyCachedInMemory(std::string_view key) const;
    // Drops the key from every cache and from the store.
    void Remove(std::string_view key);

    // --- currencies and level ------------------------------------------------------------------
    // The stored coins; else the first item of "Defalut_Resource"; else 0. The default is not
    // written back.
    BigInteger GetCoinCount();
    // Fires ResourceChangedEvent (ResFlag 1, CoinCount).
    void SetCoinCount(const BigInteger& count);
    // The stored diamonds when >= 0; else the second item of "Defalut_Resource"; else -1.
    int GetDiamondCount();
    // Fires ResourceChangedEvent (ResFlag 2, DiamondCount).
    void SetDiamondCount(int count);
    BigInteger GetScore();
    void SetScore(const BigInteger& score);
    // Earnings: coins and score grow by amount and stop at the largest big number (an error is
    // logged the first time a sum is cut) rather than throwing.
    void AddCoinCount(const BigInteger& amount);
    void AddScore(const BigInteger& amount);
    // (level, sublevel); the chapter id is First * 100 + Second.
    Pair<int, int> GetCurrentLevel();
    // "3-2".
    std::string GetCurrentLevelString();
    void SetCurrentLevel(int level, int subLevel);
    // Read for analytics; the game never writes it.
    int GetPlayerLevel();

    // --- boost, tool and cooldown times (MinValue when never set) ------------------------------
    DateTime GetDiamondBonusDate();
    void SetDiamondBonusDate();  // now
    DateTime GetDoubleBulletDate();
    void SetDoubleBulletDate();  // now
    DateTime GetEarningDate();
    void SetEarningDate();  // now
    DateTime GetMoreFishDate();
    void SetMoreFishDate();  // now
    DateTime GetAutoComTime();
    void SetAutoComTime();  // now
    DateTime GetElecNetDate();
    void SetElecNetDate(const DateTime& dt);
    DateTime GetLaserDate();
    void SetLaserDate(const DateTime& dt);
    DateTime GetWeakDate();
    void SetWeakDate(const DateTime& dt);
    // Under the current chapter id; callers pass the current time.
    DateTime GetChapterFailedTime();
    void SetChapterFailedTime(const DateTime& dt);

    // --- flags, slots and cannons --------------------------------------------------------------
    bool GetReviewFlag();
    void SetReviewFlag(bool reviewed = true);
    // Board slots 0-4 are always open.
    bool SlotIsUnlock(int index);
    void SetSlotUnlock(int index);
    // 0 = empty board slot.
    int GetCannonLevelByIndex(int index);
    void SetCannonLevelByIndex(int index, int level);
    // 0 = empty fire slot.
    int GetCannonLevelBySlotIndex(int index);
    void SetCannonLevelBySlotIndex(int index, int level);
    // Fire slots 1 and 3 start open.
    bool FireCannonIsUnlock(int index);
    void SetFireCannonUnlock(int index);
    // Stored level minus 5, at least 1: the cannon the buy button sells.
    int GetDefaultCannonLevel();
    // Also sends the cannon-unlock analytics event.
    void SetDefaultCannonLevel(int level);
    int GetCannonMaxLevel();
    void SetCannonMaxLevel(int level);

    // --- upgrade levels (meanings in the upgrade table) ----------------------------------------
    int GetHurtLevel();
    void SetHurtLevel(int level);
    // The three earning setters fire BackgroundCommonEvent (types 2, 3, 4, ExtraData = level).
    int GetSFEarningLevel();
    void SetSFEarningLevel(int level);
    int GetMFEarningLevel();
    void SetMFEarningLevel(int level);
    int GetBFEarningLevel();
    void SetBFEarningLevel(int level);
    int GetNetProbabilityLevel();
    void SetNetProbabilityLevel(int level);
    int GetNetRangeLevel();
    void SetNetRangeLevel(int level);
    int GetLowerCostLevel();
    void SetLowerCostLevel(int level);
    int GetHigherPriceLevel();
    void SetHigherPriceLevel(int level);
    int GetFireVelocityLevel();
    void SetFireVelocityLevel(int level);
    int GetCriticalProbLevel();
    void SetCriticalProbabilityLevel(int level);
    int GetBoundsLevel();
    void SetBoundsLevel(int level);
    int GetElectrifiedLevel();
    void SetElectrifiedLevel(int level);
    int GetLaserLevel();
    void SetLaserLevel(int level);
    int GetPolluteWeakLevel();
    void SetPolluteWeakLevel(int level);

    // --- counters ------------------------------------------------------------------------------
    int GetSaleTipTimes();
    void SetSaleTipTimes(int n);
    bool GetVibrateOn();
    void SetVibrateOn(bool flag);
    int GetSlotAdTimes(int index);
    void SetSlotAdTimes(int index, int n);
    int GetFireSlotAdTimes(int index);
    void SetFireSlotAdTimes(int index, int n);

private:
    KeyValueStore& Store();
    template <class T>
    using Cache = std::map<std::string, T, std::less<>>;

    DateTime GetDate(std::string_view key);
    void SetDate(std::string_view key, const DateTime& dt);
    std::optional<BigInteger> GetBigInteger(std::string_view key);
    // Moves an unreadable stored value to a backup key, with an error naming both and saying what
    // took its place.
    void SetAside(std::string_view key, const std::string& badValue, const char* expected,
                  const std::string& instead = "used the default");
    // A bad big number: the newest backup's valid value of the key, written back; else nothing.
    std::optional<BigInteger> SetAsideBigInteger(std::string_view key, const std::string& badValue);
    BigInteger AddOrSaturate(const BigInteger& held, const BigInteger& amount, const char* what);
    bool m_SaturationReported = false;
    // The items of "Defalut_Resource", or nothing (no row, or a value that does not read).
    std::optional<Pair<int, int>> DefaultResource();
    void FireEarningLevelup(int eventType, int level);

    KeyValueStore* m_Store = nullptr;
    // Only when neither a store nor an engine was there: the progress then lives in memory.
    std::unique_ptr<Storage> m_Fallback;
    bool m_DefaultResourceRead = false;
    std::optional<Pair<int, int>> m_DefaultResource;

    Cache<int> m_CachedIntData;
    Cache<bool> m_CachedBoolData;
    Cache<float> m_CachedFloatData;
    Cache<std::string> m_CachedStringData;
    std::vector<std::string> m_OnlyInMemoryKeys;
};

}  // namespace tw::game
