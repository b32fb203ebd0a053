// Row, top-level and effective-level lookups of the upgrade table.
#include <algorithm>
#include <climits>

#include "core/DataTables/DRUpgrade.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/PersistentDataComponent.h"
#include "engine/Format.h"
#include "engine/Log.h"

namespace tw::game {

namespace {

// Logs on each call made without a table; the callers below then fall back to nullptr or 0.
const fw::DataTable<DRUpgrade>* Table() {
    auto* table = DataTableExtension::GetTable<DRUpgrade>();
    if (!table) Log::Error("The upgrade table is not loaded.");
    return table;
}

}  // namespace

// Section is not compared here, so a row is found whatever section it carries.
const DRUpgrade* DRUpgrade::GetRow(const fw::DataTable<DRUpgrade>& table, UpCategory category, int level) {
    return table.GetDataRow([&](const DRUpgrade& r) { return r.Category == category && r.Level == level; });
}

// Stricter than the lookup without a section: a row whose Section differs from the one asked for
// is passed over, even when category and level match.
const DRUpgrade* DRUpgrade::GetRow(const fw::DataTable<DRUpgrade>& table, SectionType section, UpCategory category,
                                   int level) {
    return table.GetDataRow(
        [&](const DRUpgrade& r) { return r.Section == section && r.Category == category && r.Level == level; });
}

const DRUpgrade* DRUpgrade::GetRow(UpCategory category, int level) {
    auto* table = Table();
    return table ? GetRow(*table, category, level) : nullptr;
}

const DRUpgrade* DRUpgrade::GetRow(SectionType section, UpCategory category, int level) {
    auto* table = Table();
    return table ? GetRow(*table, section, category, level) : nullptr;
}

// Takes the maximum over the category's rows instead of counting them, so gaps do not lower it:
// levels 1, 2 and 5 give 5.
int DRUpgrade::GetMaxLevel(const fw::DataTable<DRUpgrade>& table, UpCategory category) {
    int max = 0;
    table.ForEachDataRow([&](const DRUpgrade& r) {
        if (r.Category == category) max = std::max(max, r.Level);
    });
    return max;
}

int DRUpgrade::GetMaxLevel(UpCategory category) {
    auto* table = Table();
    // With 0 as the top, IsMaxLevel is true for any saved level from 0 up, so no purchase is
    // offered while the table is absent.
    return table ? GetMaxLevel(*table, category) : 0;
}

const DRUpgrade* DRUpgrade::GetNextRow(const fw::DataTable<DRUpgrade>& table, UpCategory category, int savedLevel) {
    // Being at the top is a normal end, so nothing is logged. Past this line savedLevel + 1 cannot
    // overflow.
    if (savedLevel >= GetMaxLevel(table, category) || savedLevel == INT_MAX) return nullptr;
    const DRUpgrade* next = GetRow(table, category, savedLevel + 1);
    // Below the top a missing row is a gap in the data. With levels 1, 2 and 4 and a saved level
    // of 2, the top is 4 but row 3 is not found: the error is logged and the caller gets the same
    // nullptr as at the top.
    if (!next)
        Log::Error(
            Format("Upgrade row is missing: category {0} level {1}.", static_cast<int>(category), savedLevel + 1));
    return next;
}

const DRUpgrade* DRUpgrade::GetNextRow(UpCategory category, int savedLevel) {
    auto* table = Table();
    return table ? GetNextRow(*table, category, savedLevel) : nullptr;
}

int DRUpgrade::GetEffectiveLevel(const fw::DataTable<DRUpgrade>& table, UpCategory category, int savedLevel,
                                 int levelCode, std::optional<std::string>& reqLevel) {
    // Cleared before any return, so a text left from the caller's previous lookup cannot pass for
    // this category's requirement.
    reqLevel.reset();
    // Upgraded at least once (or a base category): no unlock check, and no row is read.
    if (savedLevel != 1 || SectionOf(category) == SectionType::BaseSection) return savedLevel;
    // The section must match too, so a level-1 row filed under another section counts as missing.
    const DRUpgrade* first = GetRow(table, SectionOf(category), category, 1);
    if (!first) {
        Log::Error(Format("Upgrade row is missing: category {0} level 1.", static_cast<int>(category)));
        // Locked, but with reqLevel still null; an ordinary locked result carries the requirement
        // text.
        return 0;
    }
    // Set whether or not the level is reached, so its presence does not mean locked; the return
    // value tells that. With an unlock level of 203, code 202 gives 0 and code 203 gives 1, both
    // with "2-3".
    reqLevel = LevelCodeText(first->UnlockChapter);
    return first->IsUnlockedAt(levelCode) ? 1 : 0;
}

int DRUpgrade::GetEffectiveLevel(UpCategory category, int savedLevel, int levelCode,
                                 std::optional<std::string>& reqLevel) {
    reqLevel.reset();
    // Repeats the test of the table overload so that these cases never need the table. Without it,
    // a missing table would log an error and turn a saved level of 5 into 0.
    if (savedLevel != 1 || SectionOf(category) == SectionType::BaseSection) return savedLevel;
    auto* table = Table();
    // Without a table, a skill or tool at level 1 reads as locked and reqLevel stays null.
    return table ? GetEffectiveLevel(*table, category, savedLevel, levelCode, reqLevel) : 0;
}

// This and the nine lookups after it only fix the category; the unlock rule and the handling of
// reqLevel stay in GetEffectiveLevel.
int DRUpgrade::GetNetProbabilityLevel(int savedLevel, int levelCode, std::optional<std::string>& reqLevel) {
    return GetEffectiveLevel(UpCategory::NetProbability, savedLevel, levelCode, reqLevel);
}
int DRUpgrade::GetNetRangeLevel(int savedLevel, int levelCode, std::optional<std::string>& reqLevel) {
    return GetEffectiveLevel(UpCategory::NetRange, savedLevel, levelCode, reqLevel);
}
int DRUpgrade::GetLowerCostLevel(int savedLevel, int levelCode, std::optional<std::string>& reqLevel) {
    return GetEffectiveLevel(UpCategory::LowerCost, savedLevel, levelCode, reqLevel);
}
int DRUpgrade::GetHigherPriceLevel(int savedLevel, int levelCode, std::optional<std::string>& reqLevel) {
    return GetEffectiveLevel(UpCategory::HigherPrice, savedLevel, levelCode, reqLevel);
}
int DRUpgrade::GetFireVelocityLevel(int savedLevel, int levelCode, std::optional<std::string>& reqLevel) {
    return GetEffectiveLevel(UpCategory::FireVelocity, savedLevel, levelCode, reqLevel);
}
int DRUpgrade::GetCriticalProbLevel(int savedLevel, int levelCode, std::optional<std::string>& reqLevel) {
    return GetEffectiveLevel(UpCategory::CriticalProbability, savedLevel, levelCode, reqLevel);
}
// Bounds is the category whose effect is a whole count, read with TryGetCount.
int DRUpgrade::GetBoundsProbLevel(int savedLevel, int levelCode, std::optional<std::string>& reqLevel) {
    return GetEffectiveLevel(UpCategory::Bounds, savedLevel, levelCode, reqLevel);
}
int DRUpgrade::GetElectrifiedLevel(int savedLevel, int levelCode, std::optional<std::string>& reqLevel) {
    return GetEffectiveLevel(UpCategory::Electrified, savedLevel, levelCode, reqLevel);
}
int DRUpgrade::GetLaserLevel(int savedLevel, int levelCode, std::optional<std::string>& reqLevel) {
    return GetEffectiveLevel(UpCategory::Laser, savedLevel, levelCode, reqLevel);
}
// Maps to PolluteWeak, a tool category, so its effect is read with TryGetToolEffect.
int DRUpgrade::GetWeakLevel(int savedLevel, int levelCode, std::optional<std::string>& reqLevel) {
    return GetEffectiveLevel(UpCategory::PolluteWeak, savedLevel, levelCode, reqLevel);
}

// Packs the player's level pair into the same scale as UnlockChapter, so the two compare as plain
// integers: (3, 2) becomes 302.
int DRUpgrade::PlayerLevelCode(PersistentDataComponent& data) {
    Pair<int, int> level = data.GetCurrentLevel();
    return LevelCode(level.First, level.Second);
}

int DRUpgrade::GetEffectiveLevel(UpCategory category, PersistentDataComponent& data,
                                 std::optional<std::string>& reqLevel) {
    // The default matters for a player with nothing saved: 1 sends a skill or tool through the
    // unlock check, while 0 would skip it and come back unchanged. Base categories default to 0
    // and are returned as they are.
    int saved = data.GetIntValue(SaveKey(category), DefaultLevel(category));
    // The player's level is read again on each call, so a skill or tool opens as soon as the level
    // is reached, with no change to its own saved level.
    return GetEffectiveLevel(category, saved, PlayerLevelCode(data), reqLevel);
}

// From here on, the save-store counterparts of the ten lookups above: the caller passes the store,
// and both the saved level and the level code come from it.
int DRUpgrade::GetNetProbabilityLevel(PersistentDataComponent& data, std::optional<std::string>& reqLevel) {
    return GetEffectiveLevel(UpCategory::NetProbability, data, reqLevel);
}
int DRUpgrade::GetNetRangeLevel(PersistentDataComponent& data, std::optional<std::string>& reqLevel) {
    return GetEffectiveLevel(UpCategory::NetRange, data, reqLevel);
}
int DRUpgrade::GetLowerCostLevel(PersistentDataComponent& data, std::optional<std::string>& reqLevel) {
    return GetEffectiveLevel(UpCategory::LowerCost, data, reqLevel);
}
int DRUpgrade::GetHigherPriceLevel(PersistentDataComponent& data, std::optional<std::string>& reqLevel) {
    return GetEffectiveLevel(UpCategory::HigherPrice, data, reqLevel);
}
int DRUpgrade::GetFireVelocityLevel(PersistentDataComponent& data, std::optional<std::string>& reqLevel) {
    return GetEffectiveLevel(UpCategory::FireVelocity, data, reqLevel);
}
int DRUpgrade::GetCriticalProbLevel(PersistentDataComponent& data, std::optional<std::string>& reqLevel) {
    return GetEffectiveLevel(UpCategory::CriticalProbability, data, reqLevel);
}
int DRUpgrade::GetBoundsProbLevel(PersistentDataComponent& data, std::optional<std::string>& reqLevel) {
    return GetEffectiveLevel(UpCategory::Bounds, data, reqLevel);
}
int DRUpgrade::GetElectrifiedLevel(PersistentDataComponent& data, std::optional<std::string>& reqLevel) {
    return GetEffectiveLevel(UpCategory::Electrified, data, reqLevel);
}
int DRUpgrade::GetLaserLevel(PersistentDataComponent& data, std::optional<std::string>& reqLevel) {
    return GetEffectiveLevel(UpCategory::Laser, data, reqLevel);
}
// The saved level comes from the "PolluteWeakLevel" key, chosen by the category and not by this
// method's name.
int DRUpgrade::GetWeakLevel(PersistentDataComponent& data, std::optional<std::string>& reqLevel) {
    return GetEffectiveLevel(UpCategory::PolluteWeak, data, reqLevel);
}

}  // namespace tw::game
