/*
 * Parses chapter rows and picks which fish a chapter spawns. The weighted lists stay as text after
 * parsing and are split and converted on each pick. A pick by level goes through FetchBound, which
 * finds the tables, then FetchFrom, which finds the chapter and chooses the small or medium lists,
 * and ends in PickFish. Callers can pass their own tables and draw, which makes a pick repeatable,
 * and they must handle a null result.
 */
#include "core/DataTables/DRChapter.h"

#include <cstdint>
#include <random>
#include <set>
#include <utility>

#include "core/DataTables/DRFish.h"
#include "core/DataTables/DataTableExtension.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"

namespace tw::game {

namespace {

// Uniform in [0, 1] with both ends possible, as the pick's draw is specified.
float DrawUnitInclusive() {
    // A float holds every integer up to 2^24 exactly, so each step divides without rounding. Step
    // 0 gives 0.0 and step 2^24 gives 1.0, which is why the upper bound is included.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> steps(0, kSteps);
    return static_cast<float>(steps(tw::Engine::Get().random().Engine())) / static_cast<float>(kSteps);
}

const DRFish* FetchFrom(const DRChapter::ChapterTable& chapters, const DRChapter::FishTable& fish, int level, float r,
                        bool small) {
    const DRChapter* row = chapters.GetDataRow(level);
    if (!row) {
        // The sea asks many times a second; one line per missing chapter says it all.
        static std::set<std::pair<const void*, int>> warned;
        // The key pairs the table's address with the level, so the same missing level in another
        // table still gets its own line.
        if (warned.emplace(&chapters, level).second)
            Log::Warning(Format("Can not find chapter '{0}' to pick a fish from.", level));
        return nullptr;
    }
    return small ? DRChapter::PickFish(row->SFish, row->SFishFac, fish, r, level)
                 : DRChapter::PickFish(row->MFish, row->MFishFac, fish, r, level);
}

const DRFish* FetchBound(int level, float r, bool small) {
    auto* chapters = DataTableExtension::GetTable<DRChapter>();
    auto* fish = DataTableExtension::GetTable<DRFish>();
    // A table that is not available ends the pick quietly, without a log line.
    if (!chapters || !fish) return nullptr;
    return FetchFrom(*chapters, *fish, level, r, small);
}

}  // namespace

bool DRChapter::ParseDataRow(const std::string& line, std::string& error) {
    fw::DataRowReader r(line);
    int type = 0;
    r.Int(1, m_Id);
    r.String(2, Icon);
    DataTableExtension::ReadBigInteger(r, 3, Reward);
    DataTableExtension::ReadBigInteger(r, 4, OfflineReward);
    DataTableExtension::ReadBigInteger(r, 5, Target);
    // Type changes only when the column converts. The cast does not check that the number names a
    // LevelType value.
    if (r.Int(6, type)) Type = static_cast<LevelType>(type);
    DataTableExtension::ReadBigInteger(r, 7, BonusCoin);
    r.Int(8, BonusDiamond);
    r.String(9, SFish);
    r.String(10, MFish);
    r.Int(11, BFish);
    r.String(12, SFishFac);
    r.String(13, MFishFac);
    r.Float(14, SFGenDuration);
    r.Float(15, MFGenDuration);
    return r.Finish(error);
}

// Scans all rows for the smallest id above this one, so rows may be in any order and ids may have
// gaps: with 1, 5 and 2, chapter 2 leads to 5. The last chapter gives nullptr.
const DRChapter* DRChapter::NextChapter(const ChapterTable& table) const {
    const DRChapter* best = nullptr;
    for (const DRChapter* row : table.GetAllDataRows())
        if (row->Id() > m_Id && (!best || row->Id() < best->Id())) best = row;
    return best;
}

const DRChapter* DRChapter::NextChapter() const {
    auto* table = DataTableExtension::GetTable<DRChapter>();
    return table ? NextChapter(*table) : nullptr;
}

const DRFish* DRChapter::BossFish(const FishTable& fish) const { return fish.GetDataRow(BFish); }

const DRFish* DRChapter::BossFish() const {
    auto* fish = DataTableExtension::GetTable<DRFish>();
    return fish ? BossFish(*fish) : nullptr;
}

// Walks the weights as a running sum and takes the first entry whose sum reaches r. With ids
// "11,12,13", weights "0.5,0.3,0.2" and r = 0.6, the sums run 0.5, 0.8, so fish 12 is picked.
// Weights are not normalised, and entries after the match are never converted, so a bad one there
// goes unreported.
const DRFish* DRChapter::PickFish(const std::string& ids, const std::string& weights, const FishTable& fish, float r,
                                  int chapterId) {
    auto idList = DataTableExtension::Split(ids, ',');
    auto weightList = DataTableExtension::Split(weights, ',');
    // Unlike the missing-chapter warning, this logs on every failing call.
    auto bad = [&](std::string_view what) {
        Log::Error(Format("Chapter '{0}': {1}", chapterId, what));
        return static_cast<const DRFish*>(nullptr);
    };

    float sum = 0.0f;
    for (std::size_t i = 0; i < weightList.size(); ++i) {
        float w = 0.0f;
        if (!fw::DataRowReader::ParseFloat(weightList[i], w))
            return bad(Format("fish weight '{0}' is not a number.", weightList[i]));
        sum += w;
        if (r <= sum) {
            if (i >= idList.size()) return bad("there are more fish weights than fish ids.");
            int id = 0;
            if (!fw::DataRowReader::ParseInt(idList[i], id))
                return bad(Format("fish id '{0}' is not an integer.", idList[i]));
            if (id != 0) return fish.GetDataRow(id);
            break;  // a matched id 0 falls back to the last id, like running out of weights
        }
    }
    // Reached when the weights sum to less than r, so the last id takes the remaining share:
    // weights "0.5,0.3" with r = 0.9 end here. It also covers a sum that rounding leaves just
    // under 1 when r is 1.
    int last = 0;
    if (!fw::DataRowReader::ParseInt(idList.back(), last))
        return bad(Format("fish id '{0}' is not an integer.", idList.back()));
    return fish.GetDataRow(last);
}

const DRFish* DRChapter::FetchSFish(const ChapterTable& chapters, const FishTable& fish, int level, float r) {
    return FetchFrom(chapters, fish, level, r, true);
}

const DRFish* DRChapter::FetchMFish(const ChapterTable& chapters, const FishTable& fish, int level, float r) {
    return FetchFrom(chapters, fish, level, r, false);
}

const DRFish* DRChapter::FetchSFish(int level, float r) { return FetchBound(level, r, true); }
const DRFish* DRChapter::FetchMFish(int level, float r) { return FetchBound(level, r, false); }
// The draw is made before the tables are looked up, so the shared random engine advances even when
// no fish comes back.
const DRFish* DRChapter::FetchSFish(int level) { return FetchBound(level, DrawUnitInclusive(), true); }
const DRFish* DRChapter::FetchMFish(int level) { return FetchBound(level, DrawUnitInclusive(), false); }

}  // namespace tw::game
