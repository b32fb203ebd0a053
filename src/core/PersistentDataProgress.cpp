// The typed progress operations over the generic store.
#include <algorithm>
#include <any>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/BigIntegerSaturating.h"
#include "core/Events/GameEvents.h"
#include "core/PersistentDataComponent.h"
#include "core/SDKBridgeSeam.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/EventPool.h"
#include "core/GameEntry.h"

namespace tw::game {

namespace {
// A key with an index appended, built on the stack: the getters below run every frame.
class Indexed {
public:
    // snprintf returns the length it wanted to write, so a result below the buffer size means the
    // whole key fits with its terminator. "SlotCannonLevel_" with index 2 becomes the 17
    // characters "SlotCannonLevel_2" without a heap allocation. A longer key, or a formatting
    // error, takes the std::string path and gives the same text.
    Indexed(const char* key, int index) {
        const int n = std::snprintf(m_Buffer, sizeof m_Buffer, "%s%d", key, index);
        if (n >= 0 && static_cast<std::size_t>(n) < sizeof m_Buffer) {
            m_Key = std::string_view(m_Buffer, static_cast<std::size_t>(n));
        } else {
            // The long key is kept in a member because m_Key is only a view; a local string would
            // be gone when the constructor returns.
            m_Long = key + std::to_string(index);
            m_Key = m_Long;
        }
    }
    // A copied m_Key would still point into the source object's buffer, so copying is ruled out.
    Indexed(const Indexed&) = delete;
    Indexed& operator=(const Indexed&) = delete;
    // The view is valid only while this object lives. A temporary passed as an argument lasts
    // until the end of the full expression, which covers the call; storing the view for later
    // would leave it dangling.
    operator std::string_view() const { return m_Key; }

private:
    // The terminator takes one byte, so keys of up to 63 characters stay on the stack.
    char m_Buffer[64];
    std::string m_Long;
    std::string_view m_Key;
};
}  // namespace

// --- currencies and level --------------------------------------------------------------------

BigInteger PersistentDataComponent::GetCoinCount() {
    // The test is for presence, not amount: a stored 0 is returned as 0, so a player who has spent
    // everything is not given the starting coins again.
    if (std::optional<BigInteger> stored = GetBigInteger(kCoinCount)) return *stored;
    if (std::optional<Pair<int, int>> def = DefaultResource()) return BigInteger(def->First);
    return BigInteger::Zero;
}

// The value is stored before the event is fired, so a listener that calls GetCoinCount sees the
// new count. Without an event pool the count is still saved and only the notification is skipped.
void PersistentDataComponent::SetCoinCount(const BigInteger& count) {
    SetStringValue(kCoinCount, count.ToString());
    if (fw::EventPool* events = GameEntry::Event) {
        auto e = events->Acquire<ResourceChangedEvent>();
        e->CoinCount = count;
        // Only CoinCount is filled in here, so a listener has to look at ResFlag before it reads
        // either amount.
        e->ResFlag = 1;
        events->Fire(this, std::move(e));
    }
}

int PersistentDataComponent::GetDiamondCount() {
    // -1 stands for "no stored value", so 0 counts as a real balance. Any negative number that
    // gets stored is treated as unset as well: after SetDiamondCount(-3) the getter answers with
    // the default row's second item.
    int stored = GetIntValue(kDiamondCount, -1);
    if (stored >= 0) return stored;
    if (std::optional<Pair<int, int>> def = DefaultResource()) return def->Second;
    return -1;
}

// Same order as for coins: store first, then notify, with the event handed over to the pool by the
// move.
void PersistentDataComponent::SetDiamondCount(int count) {
    SetIntValue(kDiamondCount, count);
    if (fw::EventPool* events = GameEntry::Event) {
        auto e = events->Acquire<ResourceChangedEvent>();
        e->DiamondCount = count;
        e->ResFlag = 2;
        events->Fire(this, std::move(e));
    }
}

BigInteger PersistentDataComponent::GetScore() { return GetBigInteger(kTotalScore).value_or(BigInteger::Zero); }

// Unlike the coin setter this fires no event, so whoever displays the score has to read it again.
void PersistentDataComponent::SetScore(const BigInteger& score) { SetStringValue(kTotalScore, score.ToString()); }

// Adds with a ceiling in place of an overflow. The reported flag is shared by coins and score, so
// once one of them has logged its error, a later cut of the other is silent; the returned sum is
// capped either way.
BigInteger PersistentDataComponent::AddOrSaturate(const BigInteger& held, const BigInteger& amount, const char* what) {
    bool saturated = false;
    BigInteger sum = SaturatingAdd(held, amount, &saturated);
    if (saturated && !m_SaturationReported) {
        m_SaturationReported = true;
        Log::Error(std::string("The ") + what + " reached the largest number the game can hold; it stays there.");
    }
    return sum;
}

// Going through SetCoinCount means listeners get the new total, not the amount earned: 100 held
// plus 50 fires an event with CoinCount 150.
void PersistentDataComponent::AddCoinCount(const BigInteger& amount) {
    SetCoinCount(AddOrSaturate(GetCoinCount(), amount, "coin count"));
}

void PersistentDataComponent::AddScore(const BigInteger& amount) {
    SetScore(AddOrSaturate(GetScore(), amount, "score"));
}

Pair<int, int> PersistentDataComponent::GetCurrentLevel() {
    // Both parts start at 1, so a new game is at "1-1" and its chapter id is 101.
    return Pair<int, int>(GetIntValue(kCurrentLevel, 1), GetIntValue(kSubLevel, 1));
}

std::string PersistentDataComponent::GetCurrentLevelString() {
    Pair<int, int> level = GetCurrentLevel();
    return Format("{0}-{1}", level.First, level.Second);
}

// No event is fired. The pair also selects the key used by GetChapterFailedTime and
// SetChapterFailedTime, so from here on those work on the new chapter's time.
void PersistentDataComponent::SetCurrentLevel(int level, int subLevel) {
    SetIntValue(kCurrentLevel, level);
    SetIntValue(kSubLevel, subLevel);
}

int PersistentDataComponent::GetPlayerLevel() { return GetIntValue(kPlayerLevel, 1); }

// --- times -----------------------------------------------------------------------------------

DateTime PersistentDataComponent::GetDiamondBonusDate() { return GetDate(kDiamondBonusTime); }
// The moment is taken here, in local time, so callers cannot choose another start for this or the
// other boosts whose setter has no argument.
void PersistentDataComponent::SetDiamondBonusDate() { SetDate(kDiamondBonusTime, DateTime::Now()); }
DateTime PersistentDataComponent::GetDoubleBulletDate() { return GetDate(kDoubleBulletSetTime); }
void PersistentDataComponent::SetDoubleBulletDate() { SetDate(kDoubleBulletSetTime, DateTime::Now()); }
DateTime PersistentDataComponent::GetEarningDate() { return GetDate(kEarningSetTime); }
void PersistentDataComponent::SetEarningDate() { SetDate(kEarningSetTime, DateTime::Now()); }
DateTime PersistentDataComponent::GetMoreFishDate() { return GetDate(kMoreFishSetTime); }
void PersistentDataComponent::SetMoreFishDate() { SetDate(kMoreFishSetTime, DateTime::Now()); }
DateTime PersistentDataComponent::GetAutoComTime() { return GetDate(kAutoComTime); }
void PersistentDataComponent::SetAutoComTime() { SetDate(kAutoComTime, DateTime::Now()); }
DateTime PersistentDataComponent::GetElecNetDate() { return GetDate(kElecNetSetTime); }
// For the three tools the caller supplies the time, and it is passed on as given.
void PersistentDataComponent::SetElecNetDate(const DateTime& dt) { SetDate(kElecNetSetTime, dt); }
DateTime PersistentDataComponent::GetLaserDate() { return GetDate(kLaserSetTime); }
void PersistentDataComponent::SetLaserDate(const DateTime& dt) { SetDate(kLaserSetTime, dt); }
DateTime PersistentDataComponent::GetWeakDate() { return GetDate(kWeakSetTime); }
void PersistentDataComponent::SetWeakDate(const DateTime& dt) { SetDate(kWeakSetTime, dt); }

DateTime PersistentDataComponent::GetChapterFailedTime() {
    Pair<int, int> level = GetCurrentLevel();
    // Level 3, sublevel 2 gives "ChapterFailedTime_302". Ids are distinct only while the sublevel
    // stays below 100: (1, 101) and (2, 1) would both give 201.
    return GetDate(Indexed(kChapterFailedTime, level.First * 100 + level.Second));
}

// The chapter is whichever one is stored at the moment of the call, so a failure has to be
// recorded before SetCurrentLevel moves on; otherwise the time lands under the next chapter.
void PersistentDataComponent::SetChapterFailedTime(const DateTime& dt) {
    Pair<int, int> level = GetCurrentLevel();
    SetDate(Indexed(kChapterFailedTime, level.First * 100 + level.Second), dt);
}

// --- flags, slots and cannons ----------------------------------------------------------------

bool PersistentDataComponent::GetReviewFlag() { return GetBoolValue(kGameReviewed, false); }
void PersistentDataComponent::SetReviewFlag(bool reviewed) { SetBoolValue(kGameReviewed, reviewed); }

bool PersistentDataComponent::SlotIsUnlock(int index) {
    // The store is not consulted for these slots: index 4 is open whatever its key says, and index
    // 5 is the first one that needs a stored flag.
    if (index < kFreeSlotCount) return true;
    return GetBoolValue(Indexed(kSlotIsUnlock, index), false);
}
// Unlocking is one-way; there is no typed setter that closes a slot again.
void PersistentDataComponent::SetSlotUnlock(int index) { SetBoolValue(Indexed(kSlotIsUnlock, index), true); }

int PersistentDataComponent::GetCannonLevelByIndex(int index) { return GetIntValue(Indexed(kCannonLevel, index), 0); }
void PersistentDataComponent::SetCannonLevelByIndex(int index, int level) {
    SetIntValue(Indexed(kCannonLevel, index), level);
}

// Board slots and fire slots are numbered separately: board slot 2 lives under "CannonLevel_2",
// fire slot 2 under "SlotCannonLevel_2". Moving a cannon between them therefore means writing
// both.
int PersistentDataComponent::GetCannonLevelBySlotIndex(int index) {
    return GetIntValue(Indexed(kSlotCannonLevel, index), 0);
}
void PersistentDataComponent::SetCannonLevelBySlotIndex(int index, int level) {
    SetIntValue(Indexed(kSlotCannonLevel, index), level);
}

bool PersistentDataComponent::FireCannonIsUnlock(int index) {
    // The index test only supplies the default. A stored flag wins over it, which is how fire
    // slots other than 1 and 3 become open after SetFireCannonUnlock.
    return GetBoolValue(Indexed(kSceneCannonIsUnlock, index), index == 1 || index == 3);
}
void PersistentDataComponent::SetFireCannonUnlock(int index) {
    SetBoolValue(Indexed(kSceneCannonIsUnlock, index), true);
}

// A stored 12 gives 7, a stored 6 gives 1, and a missing key gives 1 - 5 = -4, raised to 1. The
// setter stores the full level, so getter and setter are not a matching pair: writing this result
// back would lower the stored level, by five whenever it is above 5.
int PersistentDataComponent::GetDefaultCannonLevel() { return std::max(1, GetIntValue(kDefaultCannonLevel, 1) - 5); }

// Analytics receives the level as passed in, before the reduction by 5, with the current chapter
// as text such as "3-2". There is no comparison with the old level, so every call sends an event,
// even for an unchanged value.
void PersistentDataComponent::SetDefaultCannonLevel(int level) {
    SetIntValue(kDefaultCannonLevel, level);
    SDKBridgeSeam::SendCannonUnlock(level, GetCurrentLevelString());
}

int PersistentDataComponent::GetCannonMaxLevel() { return GetIntValue(kCannonMaxLevel, 1); }
// Stores exactly what it is given; a caller that wants a running maximum has to compare with
// GetCannonMaxLevel first.
void PersistentDataComponent::SetCannonMaxLevel(int level) { SetIntValue(kCannonMaxLevel, level); }

// --- upgrade levels --------------------------------------------------------------------------

void PersistentDataComponent::FireEarningLevelup(int eventType, int level) {
    fw::EventPool* events = GameEntry::Event;
    // The setters store the level before calling this, so a missing pool loses the notification
    // but not the upgrade.
    if (!events) return;
    auto e = events->Acquire<BackgroundCommonEvent>();
    e->EventType = static_cast<BgCommonEventType>(eventType);
    e->ExtraData = level;
    events->Fire(this, std::move(e));
}

// Hurt and the three earning levels count from 0, meaning not upgraded yet.
int PersistentDataComponent::GetHurtLevel() { return GetIntValue(kHurtLevel, 0); }
void PersistentDataComponent::SetHurtLevel(int level) { SetIntValue(kHurtLevel, level); }

int PersistentDataComponent::GetSFEarningLevel() { return GetIntValue(kSFEarningLevel, 0); }
// Stored first, so a listener that reacts by reading GetSFEarningLevel gets the new level; the MF
// and BF setters keep the same order.
void PersistentDataComponent::SetSFEarningLevel(int level) {
    SetIntValue(kSFEarningLevel, level);
    FireEarningLevelup(static_cast<int>(BgCommonEventType::SFEarningLevelup), level);
}
int PersistentDataComponent::GetMFEarningLevel() { return GetIntValue(kMFEarningLevel, 0); }
void PersistentDataComponent::SetMFEarningLevel(int level) {
    SetIntValue(kMFEarningLevel, level);
    FireEarningLevelup(static_cast<int>(BgCommonEventType::MFEarningLevelup), level);
}
int PersistentDataComponent::GetBFEarningLevel() { return GetIntValue(kBFEarningLevel, 0); }
void PersistentDataComponent::SetBFEarningLevel(int level) {
    SetIntValue(kBFEarningLevel, level);
    FireEarningLevelup(static_cast<int>(BgCommonEventType::BFEarningLevelup), level);
}

// From here to GetPolluteWeakLevel an upgrade starts at 1, not 0. The default is what a player
// without the key is given, so changing it changes the starting strength of the upgrade. These
// setters fire no event.
int PersistentDataComponent::GetNetProbabilityLevel() { return GetIntValue(kNetProbabilityLevel, 1); }
void PersistentDataComponent::SetNetProbabilityLevel(int level) { SetIntValue(kNetProbabilityLevel, level); }
int PersistentDataComponent::GetNetRangeLevel() { return GetIntValue(kNetRangeLevel, 1); }
void PersistentDataComponent::SetNetRangeLevel(int level) { SetIntValue(kNetRangeLevel, level); }
int PersistentDataComponent::GetLowerCostLevel() { return GetIntValue(kLowerCostLevel, 1); }
void PersistentDataComponent::SetLowerCostLevel(int level) { SetIntValue(kLowerCostLevel, level); }
int PersistentDataComponent::GetHigherPriceLevel() { return GetIntValue(kHigherPriceLevel, 1); }
void PersistentDataComponent::SetHigherPriceLevel(int level) { SetIntValue(kHigherPriceLevel, level); }
int PersistentDataComponent::GetFireVelocityLevel() { return GetIntValue(kFireVelocityLevel, 1); }
void PersistentDataComponent::SetFireVelocityLevel(int level) { SetIntValue(kFireVelocityLevel, level); }
int PersistentDataComponent::GetCriticalProbLevel() { return GetIntValue(kCriticalProbabilityLevel, 1); }
void PersistentDataComponent::SetCriticalProbabilityLevel(int level) { SetIntValue(kCriticalProbabilityLevel, level); }
int PersistentDataComponent::GetBoundsLevel() { return GetIntValue(kBoundsLevel, 1); }
void PersistentDataComponent::SetBoundsLevel(int level) { SetIntValue(kBoundsLevel, level); }
int PersistentDataComponent::GetElectrifiedLevel() { return GetIntValue(kElectrifiedLevel, 1); }
void PersistentDataComponent::SetElectrifiedLevel(int level) { SetIntValue(kElectrifiedLevel, level); }
int PersistentDataComponent::GetLaserLevel() { return GetIntValue(kLaserLevel, 1); }
void PersistentDataComponent::SetLaserLevel(int level) { SetIntValue(kLaserLevel, level); }
int PersistentDataComponent::GetPolluteWeakLevel() { return GetIntValue(kPolluteWeakLevel, 1); }
void PersistentDataComponent::SetPolluteWeakLevel(int level) { SetIntValue(kPolluteWeakLevel, level); }

// --- counters --------------------------------------------------------------------------------

int PersistentDataComponent::GetSaleTipTimes() { return GetIntValue(kSaleTipTimes, 0); }
void PersistentDataComponent::SetSaleTipTimes(int n) { SetIntValue(kSaleTipTimes, n); }
// Vibration is on until the player has stored a choice; only a stored false turns it off.
bool PersistentDataComponent::GetVibrateOn() { return GetBoolValue(kVibrateOn, true); }
void PersistentDataComponent::SetVibrateOn(bool flag) { SetBoolValue(kVibrateOn, flag); }
// The index follows the name directly: slot 12 counts under "SlotAdTimes12". Adding an underscore
// would orphan the counts already saved.
int PersistentDataComponent::GetSlotAdTimes(int index) { return GetIntValue(Indexed(kSlotAdTimes, index), 0); }
void PersistentDataComponent::SetSlotAdTimes(int index, int n) { SetIntValue(Indexed(kSlotAdTimes, index), n); }
int PersistentDataComponent::GetFireSlotAdTimes(int index) { return GetIntValue(Indexed(kFireSlotAdTimes, index), 0); }
void PersistentDataComponent::SetFireSlotAdTimes(int index, int n) { SetIntValue(Indexed(kFireSlotAdTimes, index), n); }

}  // namespace tw::game
