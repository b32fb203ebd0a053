#pragma once
// One sublevel (table "Chapter"; id = level x 100 + sublevel, so 302 is level 3, sublevel 2).
#include <string>

#include "core/BigInteger.h"
#include "framework/DataTableService.h"

namespace tw::game {

class DRFish;

enum class LevelType : int { Common = 1, Boss = 2 };

class DRChapter final : public fw::IDataRow {
public:
    using ChapterTable = fw::DataTable<DRChapter>;
    using FishTable = fw::DataTable<DRFish>;

    int Id() const override { return m_Id; }
    bool ParseDataRow(const std::string& line, std::string& error) override;

    // The row with the smallest id above this one (gaps are skipped), or nullptr after the last.
    const DRChapter* NextChapter() const;
    const DRChapter* NextChapter(const ChapterTable& table) const;

    // The boss fish row (id BFish), or nullptr.
    const DRFish* BossFish() const;
    const DRFish* BossFish(const FishTable& fish) const;

    // Weighted picks of chapter `level` (a chapter id): SFish by SFishFac, MFish by MFishFac.
    // The draw is uniform in [0, 1]; the overloads with r take it from the caller. nullptr when
    // the pick falls on id 0 or on an id without a fish row (FetchMFish uses that for "no fish"),
    // or when the chapter row is missing.
    static const DRFish* FetchSFish(int level);
    static const DRFish* FetchMFish(int level);
    static const DRFish* FetchSFish(int level, float r);
    static const DRFish* FetchMFish(int level, float r);
    static const DRFish* FetchSFish(const ChapterTable& chapters, const FishTable& fish, int level, float r);
    static const DRFish* FetchMFish(const ChapterTable& chapters, const FishTable& fish, int level, float r);
    // The pick itself over one id list and its weight list.
    static const DRFish* PickFish(const std::string& ids, const std::string& weights, const FishTable& fish, float r,
                                  int chapterId);

    std::string Icon;          // picture of the level's boss fish (fish textures)
    BigInteger Reward;         // coins for passing
    BigInteger OfflineReward;  // offline earnings for a full offline cap
    BigInteger Target;         // score needed to pass
    LevelType Type = LevelType::Common;
    BigInteger BonusCoin;     // treasure coin prize
    int BonusDiamond = 0;     // treasure diamond prize
    std::string SFish;        // small-fish ids, "," separated
    std::string MFish;        // mid-fish ids, "," separated
    int BFish = 0;            // boss fish id
    std::string SFishFac;     // weights of SFish, same order
    std::string MFishFac;     // weights of MFish
    float SFGenDuration = 0;  // seconds between small-fish spawns
    float MFGenDuration = 0;  // seconds between mid-fish spawns

private:
    int m_Id = 0;
};

}  // namespace tw::game
