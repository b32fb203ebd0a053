// The save store: defaults and keys of the whole catalogue, encodings, caches, events and what
// happens to stored values that cannot be read.
#include <functional>

#include "SaveTestUtil.h"
#include "core/BigIntegerSaturating.h"
#include "core/Events/GameEvents.h"

namespace tw::savetest {
namespace {

using PD = PersistentDataComponent;

// --- defaults --------------------------------------------------------------------------------

struct IntDefault {
    const char* name;
    // A callable rather than a member pointer, because some getters need an index and the pair and
    // bool results have to be turned into an int.
    std::function<int(PD&)> get;
    int expected;
};

TEST_F(SaveTest, AFreshStoreReadsEveryDefaultAndWritesNothing) {
    // The row holds coins first and diamonds second. The odd spelling of the key is the one the
    // code looks up, so it must stay as it is here.
    LoadParams({{"Defalut_Resource", "100,5"}});
    PD& d = NewData();
    const IntDefault cases[] = {
        {"GetDiamondCount", [](PD& p) { return p.GetDiamondCount(); }, 5},
        {"level", [](PD& p) { return p.GetCurrentLevel().First; }, 1},
        {"sublevel", [](PD& p) { return p.GetCurrentLevel().Second; }, 1},
        {"GetPlayerLevel", [](PD& p) { return p.GetPlayerLevel(); }, 1},
        {"GetCannonLevelByIndex(0)", [](PD& p) { return p.GetCannonLevelByIndex(0); }, 0},
        {"GetCannonLevelByIndex(11)", [](PD& p) { return p.GetCannonLevelByIndex(11); }, 0},
        {"GetCannonLevelBySlotIndex(2)", [](PD& p) { return p.GetCannonLevelBySlotIndex(2); }, 0},
        {"GetDefaultCannonLevel", [](PD& p) { return p.GetDefaultCannonLevel(); }, 1},
        {"GetCannonMaxLevel", [](PD& p) { return p.GetCannonMaxLevel(); }, 1},
        {"GetHurtLevel", [](PD& p) { return p.GetHurtLevel(); }, 0},
        {"GetSFEarningLevel", [](PD& p) { return p.GetSFEarningLevel(); }, 0},
        {"GetMFEarningLevel", [](PD& p) { return p.GetMFEarningLevel(); }, 0},
        {"GetBFEarningLevel", [](PD& p) { return p.GetBFEarningLevel(); }, 0},
        {"GetNetProbabilityLevel", [](PD& p) { return p.GetNetProbabilityLevel(); }, 1},
        {"GetNetRangeLevel", [](PD& p) { return p.GetNetRangeLevel(); }, 1},
        {"GetLowerCostLevel", [](PD& p) { return p.GetLowerCostLevel(); }, 1},
        {"GetHigherPriceLevel", [](PD& p) { return p.GetHigherPriceLevel(); }, 1},
        {"GetFireVelocityLevel", [](PD& p) { return p.GetFireVelocityLevel(); }, 1},
        {"GetCriticalProbLevel", [](PD& p) { return p.GetCriticalProbLevel(); }, 1},
        {"GetBoundsLevel", [](PD& p) { return p.GetBoundsLevel(); }, 1},
        {"GetElectrifiedLevel", [](PD& p) { return p.GetElectrifiedLevel(); }, 1},
        {"GetLaserLevel", [](PD& p) { return p.GetLaserLevel(); }, 1},
        {"GetPolluteWeakLevel", [](PD& p) { return p.GetPolluteWeakLevel(); }, 1},
        {"GetSaleTipTimes", [](PD& p) { return p.GetSaleTipTimes(); }, 0},
        {"GetSlotAdTimes(6)", [](PD& p) { return p.GetSlotAdTimes(6); }, 0},
        {"GetFireSlotAdTimes(0)", [](PD& p) { return p.GetFireSlotAdTimes(0); }, 0},
        {"SeqGuideNumber", [](PD& p) { return p.GetIntValue("SeqGuideNumber", 0); }, 0},
        {"GetReviewFlag", [](PD& p) { return p.GetReviewFlag() ? 1 : 0; }, 0},
        {"GetVibrateOn", [](PD& p) { return p.GetVibrateOn() ? 1 : 0; }, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.get(d), c.expected) << c.name;
    EXPECT_EQ(d.GetCoinCount(), BigInteger(100));
    EXPECT_EQ(d.GetScore(), BigInteger::Zero);
    EXPECT_EQ(d.GetCurrentLevelString(), "1-1");

    // Every time reads as the minimum, so every cooldown counts as over.
    const std::function<DateTime(PD&)> times[] = {
        [](PD& p) { return p.GetDiamondBonusDate(); },  [](PD& p) { return p.GetDoubleBulletDate(); },
        [](PD& p) { return p.GetEarningDate(); },       [](PD& p) { return p.GetMoreFishDate(); },
        [](PD& p) { return p.GetAutoComTime(); },       [](PD& p) { return p.GetElecNetDate(); },
        [](PD& p) { return p.GetLaserDate(); },         [](PD& p) { return p.GetWeakDate(); },
        [](PD& p) { return p.GetChapterFailedTime(); },
    };
    for (const auto& t : times) {
        EXPECT_EQ(t(d), DateTime::MinValue);
        // The bound is 2000 years of 365 days, about 63.07 billion seconds, and the test clock is
        // about 63.84 billion past the minimum. Starting the product with an int64 keeps it from
        // overflowing int.
        EXPECT_GT(now - t(d), std::int64_t{365} * 24 * 3600 * 2000);
    }

    // Reading must not create rows, or a default would be frozen into the save at first sight. The
    // streamed front() runs only when the check fails, and then the list has an entry.
    EXPECT_TRUE(Prefs().Keys().empty()) << Prefs().Keys().front();
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(SaveTest, ResourcesWithoutTheDefaultRowAreZeroCoinsAndMinusOneDiamond) {
    PD& d = NewData();
    EXPECT_EQ(d.GetCoinCount(), BigInteger::Zero);
    // Without a row the diamond default is -1, not 0, so code that reads the count has to cope
    // with a negative number.
    EXPECT_EQ(d.GetDiamondCount(), -1);

    // A negative stored count falls back to the default as an absent one does.
    LoadParams({{"Defalut_Resource", "100,5"}});
    Prefs().SetInt("Fish_DiamondCount", -3);
    // A new component is needed because the first one has already cached its count.
    EXPECT_EQ(NewData().GetDiamondCount(), 5);
}

TEST_F(SaveTest, AnUnreadableDefaultRowIsReportedOnceAndStartsFromNothing) {
    LoadParams({{"Defalut_Resource", "lots"}});
    PD& d = NewData();
    EXPECT_EQ(d.GetCoinCount(), BigInteger::Zero);
    EXPECT_EQ(d.GetDiamondCount(), -1);
    EXPECT_EQ(d.GetCoinCount(), BigInteger::Zero);
    // The coin and the diamond getter both depend on the bad row, yet three reads leave a single
    // error, so the failed parse is remembered.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("'Defalut_Resource' is 'lots'"), std::string::npos) << log.Errors()[0];
}

// --- keys and encodings ----------------------------------------------------------------------

struct KeyCase {
    // The exact text in the store. Existing saves hold these names, so a renamed key would make a
    // player's stored value read as its default.
    const char* key;
    std::function<void(PD&)> set;
    std::function<int(PD&)> get;
    int stored;  // the INTEGER in the store
};

// Setting through the typed operation lands under the catalogue's exact key, and a new component
// (empty caches) reads it back.
TEST_F(SaveTest, EveryIntAndBoolKeyIsStoredUnderItsNameAndReadBack) {
    // Values and indexes are picked to differ from a fresh store: slot 7 because 0 to 4 are open
    // anyway, fire slot 0 because 1 and 3 are, and vibration off because it starts on. Note that
    // the ad counters have no underscore before the index, unlike the other indexed keys.
    const KeyCase cases[] = {
        {"Fish_DiamondCount", [](PD& p) { p.SetDiamondCount(42); }, [](PD& p) { return p.GetDiamondCount(); }, 42},
        {"Fish_CurrentLevel", [](PD& p) { p.SetCurrentLevel(3, 2); }, [](PD& p) { return p.GetCurrentLevel().First; },
         3},
        {"SubLevel", [](PD& p) { p.SetCurrentLevel(3, 2); }, [](PD& p) { return p.GetCurrentLevel().Second; }, 2},
        {"GameReviewed", [](PD& p) { p.SetReviewFlag(true); }, [](PD& p) { return int(p.GetReviewFlag()); }, 1},
        {"SlotIsUnlock_7", [](PD& p) { p.SetSlotUnlock(7); }, [](PD& p) { return int(p.SlotIsUnlock(7)); }, 1},
        {"CannonLevel_4", [](PD& p) { p.SetCannonLevelByIndex(4, 9); },
         [](PD& p) { return p.GetCannonLevelByIndex(4); }, 9},
        {"SlotCannonLevel_2", [](PD& p) { p.SetCannonLevelBySlotIndex(2, 6); },
         [](PD& p) { return p.GetCannonLevelBySlotIndex(2); }, 6},
        {"SceneCannonIsUnlock_0", [](PD& p) { p.SetFireCannonUnlock(0); },
         [](PD& p) { return int(p.FireCannonIsUnlock(0)); }, 1},
        {"DefaultCannonLevel", [](PD& p) { p.SetDefaultCannonLevel(8); },
         [](PD& p) { return p.GetDefaultCannonLevel(); }, 8},
        {"CannonMaxLevel", [](PD& p) { p.SetCannonMaxLevel(12); }, [](PD& p) { return p.GetCannonMaxLevel(); }, 12},
        {"HurtLevel", [](PD& p) { p.SetHurtLevel(4); }, [](PD& p) { return p.GetHurtLevel(); }, 4},
        {"SFEarningLevel", [](PD& p) { p.SetSFEarningLevel(5); }, [](PD& p) { return p.GetSFEarningLevel(); }, 5},
        {"MFEarningLevel", [](PD& p) { p.SetMFEarningLevel(6); }, [](PD& p) { return p.GetMFEarningLevel(); }, 6},
        {"BFEarningLevel", [](PD& p) { p.SetBFEarningLevel(7); }, [](PD& p) { return p.GetBFEarningLevel(); }, 7},
        {"NetProbabilityLevel", [](PD& p) { p.SetNetProbabilityLevel(2); },
         [](PD& p) { return p.GetNetProbabilityLevel(); }, 2},
        {"NetRangeLevel", [](PD& p) { p.SetNetRangeLevel(3); }, [](PD& p) { return p.GetNetRangeLevel(); }, 3},
        {"LowerCostLevel", [](PD& p) { p.SetLowerCostLevel(4); }, [](PD& p) { return p.GetLowerCostLevel(); }, 4},
        {"HigherPriceLevel", [](PD& p) { p.SetHigherPriceLevel(5); }, [](PD& p) { return p.GetHigherPriceLevel(); }, 5},
        {"FireVelocityLevel", [](PD& p) { p.SetFireVelocityLevel(6); }, [](PD& p) { return p.GetFireVelocityLevel(); },
         6},
        {"CriticalProbabilityLevel", [](PD& p) { p.SetCriticalProbabilityLevel(7); },
         [](PD& p) { return p.GetCriticalProbLevel(); }, 7},
        {"BoundsLevel", [](PD& p) { p.SetBoundsLevel(8); }, [](PD& p) { return p.GetBoundsLevel(); }, 8},
        {"ElectrifiedLevel", [](PD& p) { p.SetElectrifiedLevel(9); }, [](PD& p) { return p.GetElectrifiedLevel(); }, 9},
        {"LaserLevel", [](PD& p) { p.SetLaserLevel(10); }, [](PD& p) { return p.GetLaserLevel(); }, 10},
        {"PolluteWeakLevel", [](PD& p) { p.SetPolluteWeakLevel(11); }, [](PD& p) { return p.GetPolluteWeakLevel(); },
         11},
        {"SaleTipTimes", [](PD& p) { p.SetSaleTipTimes(3); }, [](PD& p) { return p.GetSaleTipTimes(); }, 3},
        {"VibrateOn", [](PD& p) { p.SetVibrateOn(false); }, [](PD& p) { return int(p.GetVibrateOn()); }, 0},
        {"SlotAdTimes8", [](PD& p) { p.SetSlotAdTimes(8, 2); }, [](PD& p) { return p.GetSlotAdTimes(8); }, 2},
        {"FireSlotAdTimes4", [](PD& p) { p.SetFireSlotAdTimes(4, 1); }, [](PD& p) { return p.GetFireSlotAdTimes(4); },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Clearing the store makes sure that the key found below was written by this case's setter
        // and not by an earlier one.
        Prefs().DeleteAll();
        c.set(NewData());
        ASSERT_TRUE(Prefs().HasKey(c.key));
        // The fallback -99 matches none of the expected numbers, so a row that cannot be read as
        // an int fails here.
        EXPECT_EQ(Prefs().GetInt(c.key, -99), c.stored);
        // Read back without the writer's cache.
        PD& fresh = NewData();
        // The default cannon is the one setting that does not read back what was set, because its
        // getter takes five off the stored level.
        const int expected = std::string(c.key) == "DefaultCannonLevel" ? 3 : c.stored;  // 8 - 5
        EXPECT_EQ(c.get(fresh), expected);
    }
}

TEST_F(SaveTest, BigNumbersAndTimesAreStoredAsText) {
    PD& d = NewData();
    // Thirty digits are more than a 64-bit integer holds, which is why coins and score are kept as
    // text.
    const BigInteger big("123456789012345678901234567890");
    d.SetCoinCount(big);
    d.SetScore(BigInteger(777));
    d.SetEarningDate();
    d.SetElecNetDate(At(2023, 12, 31, 23, 59, 58));
    d.SetCurrentLevel(3, 2);
    // This has to follow SetCurrentLevel, since the setter builds its key from the level in force:
    // 3-2 gives 302.
    d.SetChapterFailedTime(now);

    EXPECT_EQ(Prefs().GetString("Fish_CoinCount"), "123456789012345678901234567890");
    EXPECT_EQ(Prefs().GetString("BM_TotalScore"), "777");
    EXPECT_EQ(Prefs().GetString("EarningSetTime"), "2024-03-10 12:00:00");
    EXPECT_EQ(Prefs().GetString("ElecNetSetTime"), "2023-12-31 23:59:58");
    // Keyed by the chapter id of the current level.
    EXPECT_EQ(Prefs().GetString("ChapterFailedTime_302"), "2024-03-10 12:00:00");

    PD& fresh = NewData();
    EXPECT_EQ(fresh.GetCoinCount(), big);
    EXPECT_EQ(fresh.GetScore(), BigInteger(777));
    EXPECT_EQ(fresh.GetEarningDate(), now);
    EXPECT_EQ(fresh.GetElecNetDate(), At(2023, 12, 31, 23, 59, 58));
    EXPECT_EQ(fresh.GetChapterFailedTime(), now);
    // Moving to 3-3 switches the lookup to key 303, which was never written, so the failure time
    // of one chapter does not carry over to the next.
    fresh.SetCurrentLevel(3, 3);
    EXPECT_EQ(fresh.GetChapterFailedTime(), DateTime::MinValue);
}

TEST_F(SaveTest, EachNowStampUsesTheClockAndItsOwnKey) {
    struct Stamp {
        const char* key;
        // Pointers to members let one loop drive all five pairs. These setters take no time and
        // stamp the current one themselves.
        void (PD::*set)();
        DateTime (PD::*get)();
    };
    const Stamp stamps[] = {
        {"DiamondBonusTime", &PD::SetDiamondBonusDate, &PD::GetDiamondBonusDate},
        {"DoubleBulletSetTime", &PD::SetDoubleBulletDate, &PD::GetDoubleBulletDate},
        {"EarningSetTime", &PD::SetEarningDate, &PD::GetEarningDate},
        {"MoreFishSetTime", &PD::SetMoreFishDate, &PD::GetMoreFishDate},
        {"AutoComTime", &PD::SetAutoComTime, &PD::GetAutoComTime},
    };
    int minute = 0;
    for (const auto& s : stamps) {
        // Each round has its own minute, so a setter that wrote under another stamp's key could
        // not pass with a time left from an earlier round.
        now = At(2024, 1, 2, 3, ++minute, 5);
        PD& d = NewData();
        (d.*s.set)();
        EXPECT_EQ(Prefs().GetString(s.key), now.ToString()) << s.key;
        EXPECT_EQ((NewData().*s.get)(), now) << s.key;
    }
    // These three store the time the caller hands over. The date is two years before the test
    // clock, so a setter that stamped the current time instead would be caught.
    const std::pair<const char*, void (PD::*)(const DateTime&)> given[] = {{"ElecNetSetTime", &PD::SetElecNetDate},
                                                                           {"LaserSetTime", &PD::SetLaserDate},
                                                                           {"WeakSetTime", &PD::SetWeakDate}};
    for (const auto& [key, set] : given) {
        (NewData().*set)(At(2022, 2, 28, 1, 2, 3));
        EXPECT_EQ(Prefs().GetString(key), "2022-02-28 01:02:03") << key;
    }
}

// --- rules -----------------------------------------------------------------------------------

TEST_F(SaveTest, SlotsAndFireSlotsStartAsTheRulesSay) {
    PD& d = NewData();
    // Slots 0 to 4 are open without any row in the store, and from 5 on a slot needs its own
    // SlotIsUnlock row.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(d.SlotIsUnlock(i)) << i;
    EXPECT_FALSE(d.SlotIsUnlock(5));
    EXPECT_FALSE(d.SlotIsUnlock(11));
    // Among the fire slots, 1 and 3 are open from the start, so the free ones are not simply the
    // lowest indexes.
    const bool fireOpen[] = {false, true, false, true, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(d.FireCannonIsUnlock(i), fireOpen[i]) << i;
    // The free slots never touch the store, whatever it holds.
    Prefs().SetInt("SlotIsUnlock_2", 0);
    EXPECT_TRUE(NewData().SlotIsUnlock(2));
}

// The getter gives max(1, stored - 5): 7 becomes 2, while 6, 2 and even 0 end at 1. The setter
// stores its argument unchanged, so writing back what was read would lower the cannon.
TEST_F(SaveTest, TheDefaultCannonIsFiveBelowTheStoredLevelButAtLeastOne) {
    const std::pair<int, int> cases[] = {{1, 1}, {2, 1}, {6, 1}, {7, 2}, {12, 7}, {0, 1}};
    for (auto [stored, expected] : cases) {
        Prefs().SetInt("DefaultCannonLevel", stored);
        EXPECT_EQ(NewData().GetDefaultCannonLevel(), expected) << stored;
    }
}

TEST_F(SaveTest, SettingTheDefaultCannonSendsTheCannonUnlockEvent) {
    PD& d = NewData();
    d.SetCurrentLevel(4, 7);
    d.SetDefaultCannonLevel(9);
    ASSERT_EQ(sent.size(), 1u);
    // The event carries the level as it was set, 9, and not the 4 that the getter would return.
    // Its text is the current level in the form level-sublevel.
    EXPECT_EQ(sent[0], (SentEvent{"TW_cannon_unlock", 9, 0, "4-7"}));
    // A run starts without a bridge object, so this one was attached on the way to sending the
    // event.
    EXPECT_EQ(bridgesAttached, 1);
}

// --- events ----------------------------------------------------------------------------------

TEST_F(SaveTest, CurrencySettersFireOneResourceEventEachAndOthersNone) {
    std::vector<std::pair<PD*, ResourceChangedEvent>> resources;
    std::vector<std::pair<PD*, int>> commons;  // event type, level
    std::vector<int> levels;
    events.Subscribe<ResourceChangedEvent>([&](const fw::EventSender& s, const ResourceChangedEvent& e) {
        // The handler copies the three fields it needs, so the checks made after Update do not
        // depend on the reference it was given.
        ResourceChangedEvent copy;
        copy.ResFlag = e.ResFlag;
        copy.CoinCount = e.CoinCount;
        copy.DiamondCount = e.DiamondCount;
        resources.push_back({s.As<PD>(), copy});
    });
    events.Subscribe<BackgroundCommonEvent>([&](const fw::EventSender& s, const BackgroundCommonEvent& e) {
        commons.push_back({s.As<PD>(), static_cast<int>(e.EventType)});
        // The pointer form of any_cast gives null on a type mismatch instead of throwing. A
        // payload that is not an int is then recorded as -1 and fails the comparison of levels.
        const int* level = std::any_cast<int>(&e.ExtraData);
        levels.push_back(level ? *level : -1);
    });

    PD& d = NewData();
    d.SetCoinCount(BigInteger(1500));
    // Setters queue their event and Update delivers it, so the handlers have seen nothing before
    // this call.
    events.Update();
    ASSERT_EQ(resources.size(), 1u);
    EXPECT_EQ(resources[0].first, &d);
    // The flag tells listeners which count has changed: 1 for coins here and 2 for diamonds below.
    EXPECT_EQ(resources[0].second.ResFlag, 1);
    EXPECT_EQ(resources[0].second.CoinCount, BigInteger(1500));

    d.SetDiamondCount(25);
    events.Update();
    ASSERT_EQ(resources.size(), 2u);
    EXPECT_EQ(resources[1].second.ResFlag, 2);
    EXPECT_EQ(resources[1].second.DiamondCount, 25);

    d.SetSFEarningLevel(3);
    d.SetMFEarningLevel(4);
    d.SetBFEarningLevel(5);
    events.Update();
    ASSERT_EQ(commons.size(), 3u);
    // The three earning setters use the event types 2, 3 and 4 in the order SF, MF, BF, and each
    // sends its new level as extra data.
    EXPECT_EQ(commons[0], (std::pair<PD*, int>{&d, 2}));
    EXPECT_EQ(commons[1].second, 3);
    EXPECT_EQ(commons[2].second, 4);
    EXPECT_EQ(levels, (std::vector<int>{3, 4, 5}));

    // No event from the other setters.
    d.SetScore(BigInteger(5));
    d.SetHurtLevel(2);
    d.SetNetRangeLevel(2);
    d.SetCurrentLevel(2, 1);
    // The queue is checked directly, without an Update, because an event sent by one of these
    // setters would still be waiting in it.
    EXPECT_EQ(events.QueuedCount(), 0u);
}

// --- generic operations ----------------------------------------------------------------------

TEST_F(SaveTest, ReadsCacheWhatTheyFoundIncludingTheDefault) {
    PD& d = NewData();
    EXPECT_EQ(d.GetIntValue("Counter", 4), 4);
    // Someone else writing the store afterwards is not seen: the default was cached.
    Prefs().SetInt("Counter", 9);
    // The component trusts its own cache, so code that writes to the store directly must do so
    // before the first read or work with a new component.
    EXPECT_EQ(d.GetIntValue("Counter", 4), 4);
    EXPECT_EQ(NewData().GetIntValue("Counter", 4), 9);

    // Strings: an absent key is not cached.
    EXPECT_FALSE(d.GetStringValue("Name").has_value());
    Prefs().SetString("Name", "Ada");
    EXPECT_EQ(d.GetStringValue("Name"), "Ada");

    // Bools are ints; any non-zero int is true.
    Prefs().SetInt("Flag", 7);
    EXPECT_TRUE(d.GetBoolValue("Flag", false));
    d.SetBoolValue("Other", true);
    EXPECT_EQ(Prefs().GetInt("Other", -1), 1);

    d.SetFloatValue("Ratio", 0.25f);
    // 0.25 has an exact binary form, so the trip through the store cannot round it.
    EXPECT_FLOAT_EQ(Prefs().GetFloat("Ratio", -1), 0.25f);
    EXPECT_FLOAT_EQ(NewData().GetFloatValue("Ratio", 0), 0.25f);
}

TEST_F(SaveTest, InMemoryValuesStayOutOfTheStoreAndRemoveDropsEverything) {
    PD& d = NewData();
    // The last argument keeps the value in memory only. The int and the string below share the
    // name Temp but are held side by side, because setting the string does not disturb the 3.
    d.SetIntValue("Temp", 3, true);
    d.SetStringValue("Temp", "x", true);
    EXPECT_EQ(d.GetIntValue("Temp", 0), 3);
    EXPECT_TRUE(d.OnlyCachedInMemory("Temp"));
    // A key nobody has set is not reported as held in memory, so a false result does not mean that
    // the key is in the store.
    EXPECT_FALSE(d.OnlyCachedInMemory("Kept"));
    EXPECT_FALSE(Prefs().HasKey("Temp"));

    d.SetIntValue("Kept", 5);
    d.SetStringValue("Kept", "five");  // the string replaces the int in the store
    // Remove has to clear the cached int and the cached string as well as the row. If one cache
    // were left behind, the reads below would still return 3, 5 or "five".
    d.Remove("Temp");
    d.Remove("Kept");
    EXPECT_FALSE(d.OnlyCachedInMemory("Temp"));
    EXPECT_FALSE(Prefs().HasKey("Kept"));
    EXPECT_EQ(d.GetIntValue("Kept", -1), -1);
    EXPECT_FALSE(d.GetStringValue("Kept").has_value());
    EXPECT_EQ(d.GetIntValue("Temp", -1), -1);
}

// --- unreadable stored values ----------------------------------------------------------------

struct CorruptCase {
    const char* key;
    const char* bad;
    // Returns a bool because the getters give different types, and compares with the default that
    // belongs to the key.
    std::function<bool(PD&)> readsDefault;
};

// A stored coin text that is no number, or a time that does not parse, would stop every start.
// It is kept under a backup key, reported, and the default is used; the key is then clear.
TEST_F(SaveTest, UnreadableStoredValuesAreSetAsideAndTheDefaultIsUsed) {
    LoadParams({{"Defalut_Resource", "100,5"}});
    // The bad texts include near misses: a plus sign and an exponent are refused for big numbers,
    // and 30 February is refused for times. Key 101 is the one in use because a fresh store is at
    // level 1-1.
    const CorruptCase cases[] = {
        {"Fish_CoinCount", "12abc", [](PD& p) { return p.GetCoinCount() == BigInteger(100); }},
        {"Fish_CoinCount", "+5", [](PD& p) { return p.GetCoinCount() == BigInteger(100); }},
        {"BM_TotalScore", "1e5", [](PD& p) { return p.GetScore() == BigInteger::Zero; }},
        {"EarningSetTime", "yesterday", [](PD& p) { return p.GetEarningDate() == DateTime::MinValue; }},
        {"ElecNetSetTime", "2024-02-30 10:00:00", [](PD& p) { return p.GetElecNetDate() == DateTime::MinValue; }},
        {"ChapterFailedTime_101", "10:00", [](PD& p) { return p.GetChapterFailedTime() == DateTime::MinValue; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = '" + c.bad + "'");
        Prefs().DeleteAll();
        log.Clear();
        Prefs().SetString(c.key, c.bad);
        PD& d = NewData();
        EXPECT_TRUE(c.readsDefault(d));

        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(std::string("'") + c.key + "' is '" + c.bad + "'"), std::string::npos)
            << log.Errors()[0];
        EXPECT_FALSE(Prefs().HasKey(c.key));
        std::vector<std::string> keys = Prefs().Keys();
        // The backup row is the only one left, so the default is used without being written under
        // the original key.
        ASSERT_EQ(keys.size(), 1u);
        // The suffix is the time of the test clock as date and time without separators, so
        // 2024-03-10 12:00:00 becomes 20240310-120000.
        EXPECT_EQ(keys[0], std::string(c.key) + ".corrupt-20240310-120000");
        EXPECT_EQ(Prefs().GetString(keys[0]), c.bad);
        // The error also names the backup key, so the log alone is enough to find the old value
        // again.
        EXPECT_NE(log.Errors()[0].find(keys[0]), std::string::npos) << log.Errors()[0];

        // Read again, and by a new component (the next start): default, no further error.
        EXPECT_TRUE(c.readsDefault(d));
        EXPECT_TRUE(c.readsDefault(NewData()));
        // The bad key is gone by now, so later reads see an absent value, which is not an error.
        EXPECT_EQ(log.Errors().size(), 1u);
    }
}

// A bad big number comes back from the newest start's backup that holds a number for it, not as
// the starting default; the bad text is still kept.
TEST_F(SaveTest, ABadBigNumberIsRecoveredFromTheNewestBackupWithAValidValue) {
    LoadParams({{"Defalut_Resource", "100,5"}});
    for (const char* coins : {"500", "700", "oops"}) {
        // Each round writes a value and restarts, so the three backups hold 500, 700 and "oops".
        // The score is 9 throughout and stays readable.
        Prefs().SetString("Fish_CoinCount", coins);
        Prefs().SetString("BM_TotalScore", "9");
        StopEngine();
        StartEngine();  // each start backs up the store as it was
    }
    const std::vector<BackupInfo> backups = engine.storage().Backups();
    ASSERT_EQ(backups.size(), 3u);
    // Drops whatever the restarts logged, so the count below covers the recovery alone.
    log.Clear();

    PD& d = NewData();
    // The newest backup holds the same "oops" and is passed over. The next one has 700, which wins
    // over the older 500 and over the default of 100.
    EXPECT_EQ(d.GetCoinCount(), BigInteger(700));
    EXPECT_EQ(d.GetScore(), BigInteger(9));
    EXPECT_EQ(Prefs().GetString("Fish_CoinCount"), "700");
    EXPECT_EQ(Prefs().GetString("Fish_CoinCount.corrupt-20240310-120000"), "oops");
    ASSERT_EQ(log.Errors().size(), 1u);
    // Backups are listed newest first, so index 1 is the one made when the store held 700.
    EXPECT_NE(log.Errors()[0].find("recovered '700' from the backup '" + backups[1].path + "'"), std::string::npos)
        << log.Errors()[0];
    // The recovered value is stored again: the next start reads it without a word.
    log.Clear();
    StopEngine();
    StartEngine();
    EXPECT_EQ(NewData().GetCoinCount(), BigInteger(700));
    EXPECT_TRUE(log.Errors().empty());
}

// The test clock stands still, so both bad values get the same time suffix. Without the added -2
// the second would overwrite the first. A new component reads each value, since the first one has
// its result cached.
TEST_F(SaveTest, ASecondBadValueInTheSameSecondGetsItsOwnBackup) {
    Prefs().SetString("Fish_CoinCount", "x1");
    NewData().GetCoinCount();
    Prefs().SetString("Fish_CoinCount", "x2");
    NewData().GetCoinCount();
    EXPECT_EQ(Prefs().GetString("Fish_CoinCount.corrupt-20240310-120000"), "x1");
    EXPECT_EQ(Prefs().GetString("Fish_CoinCount.corrupt-20240310-120000-2"), "x2");
}

TEST_F(SaveTest, NumbersTheParserAcceptsAreNotCorrupt) {
    // Surrounding space and a fraction are read as the big-number parser reads them.
    Prefs().SetString("Fish_CoinCount", " 250.9 ");
    // Times follow the loose forms of DateTime::Parse too, so slashes and missing seconds are not
    // treated as damage.
    Prefs().SetString("EarningSetTime", "2024/3/9 8:05");
    PD& d = NewData();
    // The fraction is cut off, not rounded: 250.9 becomes 250.
    EXPECT_EQ(d.GetCoinCount(), BigInteger(250));
    EXPECT_EQ(d.GetEarningDate(), At(2024, 3, 9, 8, 5, 0));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// Rows of another SQLite type than text (written by an older build or by hand). A whole count in
// an INTEGER is read as that count; anything else is set aside with its type kept, as bad text is.
TEST_F(SaveTest, BigNumbersStoredWithAnotherTypeAreReadOrSetAside) {
    LoadParams({{"Defalut_Resource", "100,5"}});
    struct Case {
        // Spliced into the INSERT as an SQL literal, so its spelling decides the type of the row:
        // x'00ff10' makes a BLOB and 12.5 a REAL.
        const char* sqlValue;
        const char* shown;  // empty: read as a count, no error
        // The type expected on the set-aside row. None goes with the cases that are read as
        // counts, where nothing is set aside.
        KeyValueStore::StoredType kept;
        BigInteger coins;
    } cases[] = {
        {"250", "", KeyValueStore::StoredType::None, BigInteger(250)},
        {"9223372036854775807", "", KeyValueStore::StoredType::None, BigInteger("9223372036854775807")},
        {"-3", "'-3'", KeyValueStore::StoredType::Integer, BigInteger(100)},
        {"12.5", "'12.5'", KeyValueStore::StoredType::Real, BigInteger(100)},
        {"x'00ff10'", "'a BLOB of 3 bytes'", KeyValueStore::StoredType::Blob, BigInteger(100)},
        {"NULL", "'NULL'", KeyValueStore::StoredType::Null, BigInteger(100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sqlValue);
        Prefs().DeleteAll();
        StopEngine();
        // The earlier cases' starts left backups that hold their numbers; this case has none.
        fs::remove_all(dir / "data" / "backups");
        // The rows go in by raw SQL while the engine is down, because the typed setters would
        // store coins and score as text. The coming start is then the first to meet them.
        RawExec("INSERT INTO prefs(key, value) VALUES('Fish_CoinCount', " + std::string(c.sqlValue) +
                "), ('BM_TotalScore', " + c.sqlValue + ")");
        // This start may back up the store, but such a backup holds the same unusable rows, so the
        // bad cases still end at the default.
        StartEngine();
        log.Clear();
        PD& d = NewData();
        EXPECT_EQ(d.GetCoinCount(), c.coins);
        // The score has no default row, so an unusable value gives zero where the coins fall back
        // to 100.
        EXPECT_EQ(d.GetScore(), *c.shown ? BigInteger::Zero : c.coins);
        if (!*c.shown) {
            EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
            continue;
        }
        // One error for the coins and one for the score, in the order they were read above.
        ASSERT_EQ(log.Errors().size(), 2u);
        EXPECT_NE(log.Errors()[0].find(std::string("'Fish_CoinCount' is ") + c.shown), std::string::npos)
            << log.Errors()[0];
        EXPECT_FALSE(Prefs().HasKey("Fish_CoinCount"));
        EXPECT_EQ(Prefs().TypeOf("Fish_CoinCount.corrupt-20240310-120000"), c.kept);
        EXPECT_EQ(Prefs().TypeOf("BM_TotalScore.corrupt-20240310-120000"), c.kept);
        // The next start reads the default quietly, and the kept row survived the commit.
        StopEngine();
        // The original key is absent now, so this start takes the default of 100 and does not go
        // looking for a value in the backups.
        StartEngine();
        log.Clear();
        EXPECT_EQ(NewData().GetCoinCount(), BigInteger(100));
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
        EXPECT_EQ(Prefs().TypeOf("Fish_CoinCount.corrupt-20240310-120000"), c.kept);
    }
}

TEST_F(SaveTest, AHugeBadValueIsLoggedCutShortButKeptWhole) {
    // One letter and 1048576 nines: the leading x makes it unreadable, and the length would flood
    // the log if it were printed in full.
    const std::string huge = "x" + std::string(1 << 20, '9');
    Prefs().SetString("Fish_CoinCount", huge);
    NewData().GetCoinCount();
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_LT(log.Errors()[0].size(), 500u);
    // The log shows the first 200 characters and three dots, which keeps the whole message under
    // 500, while the set-aside row keeps the full text.
    EXPECT_NE(log.Errors()[0].find("'" + huge.substr(0, 200) + "...'"), std::string::npos);
    EXPECT_EQ(Prefs().GetString("Fish_CoinCount.corrupt-20240310-120000"), huge);
}

// Earnings on a balance at the very top stay at the top; the cut is reported once.
TEST_F(SaveTest, EarningsPastTheLargestNumberStayAtTheLargest) {
    const BigInteger& top = LargestBigInteger();
    // Plain addition throws at the top, so balances have to grow through AddCoinCount and
    // AddScore, which stop at the limit instead.
    EXPECT_THROW(top + BigInteger::One, BigIntegerException);
    EXPECT_EQ(top.ToString().size(), 6166u);  // 2^20480 - 1
    // Five below the top leaves room for the first 3, ending at top - 2. The next 1000 would
    // overshoot by 998 and is cut to the top.
    Prefs().SetString("Fish_CoinCount", (top - BigInteger(5)).ToString());
    Prefs().SetString("BM_TotalScore", top.ToString());
    PD& d = NewData();
    d.AddCoinCount(BigInteger(3));
    EXPECT_EQ(d.GetCoinCount(), top - BigInteger(2));
    EXPECT_TRUE(log.Errors().empty());
    d.AddCoinCount(BigInteger(1000));
    d.AddScore(BigInteger(1));
    d.AddCoinCount(BigInteger(1000));
    EXPECT_EQ(d.GetCoinCount(), top);
    EXPECT_EQ(d.GetScore(), top);
    // Three additions were cut, two on the coins and one on the score, yet there is one error, so
    // the report is shared between both balances.
    EXPECT_EQ(log.Errors().size(), 1u);
    // The display text has to cope with the longest value that a balance can reach.
    EXPECT_FALSE(top.CustomString().empty());
    // A new component (the next start) reads the stored top value back.
    EXPECT_EQ(NewData().GetCoinCount(), top);
}

}  // namespace
}  // namespace tw::savetest
