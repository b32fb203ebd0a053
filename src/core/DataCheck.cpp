/*
 * Reads the game's data tables and returns the problems found as texts with file and line, going
 * on after a bad row instead of stopping. CheckDataTables makes one Checker, whose Run loads all
 * eleven tables before it checks them, since many rules look across tables: chapters name fish,
 * fish name entity types, tips follow upgrades. The tables and the problem list are members that
 * the checks share. A table that can not be read stays empty with read false, and rules that
 * depend on it test this to avoid follow-up messages.
 */
#include "core/DataCheck.h"

#include <algorithm>
#include <map>
#include <memory>
#include <span>
#include <unordered_map>

#include "core/DataTables/DRCannon.h"
#include "core/DataTables/DRChapter.h"
#include "core/DataTables/DREntity.h"
#include "core/DataTables/DRFish.h"
#include "core/DataTables/DRMusic.h"
#include "core/DataTables/DRParam.h"
#include "core/DataTables/DRScene.h"
#include "core/DataTables/DRSound.h"
#include "core/DataTables/DRTips.h"
#include "core/DataTables/DRUIForm.h"
#include "core/DataTables/DRUpgrade.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Constant.h"
#include "core/GameIds.h"
#include "core/Global.h"
#include "core/UpgradeEffect.h"
#include "engine/Assets.h"
#include "engine/Format.h"
#include "framework/ConfigService.h"
#include "framework/TextLines.h"

namespace tw::game {

namespace {

using Category = DRUpgrade::UpCategory;

// The menu scene is looked up by this fixed id, while the id of the main scene comes from the
// configuration.
constexpr int kMenuSceneId = 2;

// Keeps the messages in the order they are added, so the report lists loading problems first and
// then those of the checks, in the order of Run.
class Problems {
public:
    void Add(const std::string& file, int line, const std::string& what) {
        m_List.push_back(Format("{0}:{1}: {2}", file, line, what));
    }
    // Moves the list out, so it belongs at the very end of a run; nothing may count on the list
    // afterwards.
    std::vector<std::string> Take() { return std::move(m_List); }

private:
    std::vector<std::string> m_List;
};

// The rows of one table as the check sees them: every row that converts, with its line, so that
// one bad row does not hide the problems of the others.
template <class Row>
struct Table {
    std::string file;
    // Stays false when the file can not be read. A file that was read but gave no usable row has
    // true here and an empty rows.
    bool read = false;
    // Held by pointer, so the addresses that Get hands out survive growth of the vector and a move
    // of the whole table.
    std::vector<std::unique_ptr<Row>> rows;
    // Runs parallel to rows: lines[i] is the line that rows[i] came from, so both must be appended
    // together.
    std::vector<int> lines;
    // Leads from id to index in rows. Its order matters: MinId and MaxId take the two ends, and
    // CheckSalePrices walks the cannon levels upwards with it.
    std::map<int, std::size_t> byId;

    const Row* Get(int id) const {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : rows[it->second].get();
    }
    int LineOf(int id) const {
        auto it = byId.find(id);
        return it == byId.end() ? 1 : lines[it->second];
    }
    // An empty table gives 0, which is no real id here; a rule that would misread it tests byId
    // first, as Reachable does.
    int MaxId() const { return byId.empty() ? 0 : byId.rbegin()->first; }
    int MinId() const { return byId.empty() ? 0 : byId.begin()->first; }
};

// Reads one table and keeps the rows that can be used. A row that does not convert or repeats an
// id is reported and dropped, a row with a warning is reported and kept.
template <class Row>
Table<Row> Load(const std::string& name, Problems& problems) {
    Table<Row> t;
    t.file = DataTableExtension::GetDataTableAsset(name);
    std::string text, error;
    if (!Assets::ReadText(t.file, text, &error)) {
        problems.Add(t.file, 1, "can not be read: " + error);
        return t;
    }
    // Set before the lines are parsed, so it speaks of the file alone and not of the quality of
    // its rows.
    t.read = true;
    fw::ForEachTextLine(text, [&](std::string_view line, int lineNo) {
        // Each path of this callback returns true, which asks for the next line, so one bad row
        // does not end the pass.
        if (line.empty() || line.front() == '#') return true;
        auto row = std::make_unique<Row>();
        std::string why;
        // A rejected row gets no entry in byId, so a later rule that needs its id reports the row
        // as missing too.
        if (!row->ParseDataRow(std::string(line), why)) {
            problems.Add(t.file, lineNo, why.empty() ? std::string("row does not parse") : why);
            return true;
        }
        // A value its readers replace with a fallback: the row stays, the problem is reported.
        if (std::string warning = row->Warning(); !warning.empty()) problems.Add(t.file, lineNo, warning);
        if (auto it = t.byId.find(row->Id()); it != t.byId.end()) {
            problems.Add(t.file, lineNo,
                         Format("column 1: id {0} is already used on line {1}", row->Id(), t.lines[it->second]));
            return true;
        }
        // The index is taken before the push, when the size is exactly the position the new row
        // will get.
        t.byId[row->Id()] = t.rows.size();
        t.rows.push_back(std::move(row));
        t.lines.push_back(lineNo);
        return true;
    });
    // Also reached when all lines were rejected, so this message can follow those of the single
    // lines.
    if (t.rows.empty()) problems.Add(t.file, 1, "has no rows");
    return t;
}

// Goes in file order, not id order, and does nothing for a table that was not read, because that
// has no rows.
template <class Row, class Fn>
void ForRows(const Table<Row>& t, Fn&& fn) {
    for (std::size_t i = 0; i < t.rows.size(); ++i) fn(*t.rows[i], t.lines[i]);
}

// Level and sublevel share one number, level * 100 + sublevel: 305 prints as 3-5 and 1012 as
// 10-12.
std::string LevelCode(int code) { return Format("{0}-{1}", code / 100, code % 100); }

// Stops at the first item that does not parse and leaves the earlier ones in out, so out may be
// used only after a true result.
bool ParseInts(std::string_view text, char sep, std::vector<int>& out) {
    out.clear();
    for (auto item : DataTableExtension::Split(text, sep)) {
        int v = 0;
        if (!fw::DataRowReader::ParseInt(item, v)) return false;
        out.push_back(v);
    }
    return true;
}

// Follows the same contract as ParseInts: a false result can leave a partly filled list behind.
bool ParseFloats(std::string_view text, char sep, std::vector<float>& out) {
    out.clear();
    for (auto item : DataTableExtension::Split(text, sep)) {
        float v = 0;
        if (!fw::DataRowReader::ParseFloat(item, v)) return false;
        out.push_back(v);
    }
    return true;
}

// The game's trunc(value * scale) in single precision.
int TruncScaled(float value, float scale) { return UpgradeEffect::TruncScaled(value, scale); }

// Made for a single run: Run fills the tables, and the check methods then read them and add to
// m_P.
class Checker {
public:
    explicit Checker(const DataCheckOptions& options) : m_Options(options) {}

    // Loading comes first as a whole because the checks reach into other tables: CheckFish needs
    // Entity, CheckChapters needs Fish, and CheckUpgrades and CheckParams need Chapter through
    // Reachable. A table loaded later than its users would look unread to them.
    std::vector<std::string> Run() {
        m_Entity = Load<DREntity>("Entity", m_P);
        m_Music = Load<DRMusic>("Music", m_P);
        m_Scene = Load<DRScene>("Scene", m_P);
        m_Sound = Load<DRSound>("Sound", m_P);
        m_Form = Load<DRUIForm>("UIForm", m_P);
        m_Param = Load<DRParam>("Param", m_P);
        m_Cannon = Load<DRCannon>("Cannon", m_P);
        m_Upgrade = Load<DRUpgrade>("Upgrade", m_P);
        m_Chapter = Load<DRChapter>("Chapter", m_P);
        m_Fish = Load<DRFish>("Fish", m_P);
        m_Tips = Load<DRTips>("Tips", m_P);

        CheckEntities();
        CheckMusicAndScenes();
        CheckSounds();
        CheckForms();
        CheckCannons();
        CheckChapters();
        CheckFish();
        CheckUpgrades();
        CheckTips();
        CheckParams();
        return m_P.Take();
    }

private:
    void Asset(const std::string& file, int line, const std::string& what, const std::string& asset) {
        // With this option off the tables can be checked where the asset files are absent; the
        // rules on the values themselves still run.
        if (!m_Options.checkAssets) return;
        if (!Assets::Exists(asset)) m_P.Add(file, line, Format("{0}: asset '{1}' does not exist", what, asset));
    }

    // The column number serves the message alone, so it has to be kept in step with the table's
    // layout by hand.
    void NotEmpty(const std::string& file, int line, int column, const char* field, const std::string& value) {
        if (value.empty()) m_P.Add(file, line, Format("column {0}: {1} is empty", column, field));
    }

    // Level codes that some rule compares with the player's level must be reachable.
    void Reachable(const std::string& file, int line, const std::string& what, int code) {
        // Without chapters MaxId is 0 and each positive code would be reported, so the rule is
        // left out.
        if (m_Chapter.byId.empty()) return;
        // Just the upper end is compared. If the last chapter is 1005, code 1101 is reported as
        // 11-1 after 10-5, while a code between two existing chapters passes.
        if (code > m_Chapter.MaxId())
            m_P.Add(file, line,
                    Format("{0} {1} is after the last chapter {2}: it is never reached", what, LevelCode(code),
                           LevelCode(m_Chapter.MaxId())));
    }

    // Every id the code asks for has its row, and the row names the asset the code expects.
    template <class Row>
    void CheckIds(const Table<Row>& t, std::span<const IdName> ids, const char* kind, int assetColumn) {
        for (const IdName& id : ids) {
            const Row* row = t.Get(id.Id);
            if (!row) {
                m_P.Add(t.file, 1, Format("no row for {0} {1} ({2})", kind, id.Id, id.Name));
            } else if (row->AssetName != id.AssetName) {
                m_P.Add(t.file, t.LineOf(id.Id),
                        Format("column {0}: {1} {2} ({3}) names '{4}' where the game expects '{5}'", assetColumn, kind,
                               id.Id, id.Name, row->AssetName, id.AssetName));
            }
        }
    }

    void CheckEntities() {
        const auto& t = m_Entity;
        // Load has already reported the unread file; going on would add a message for each id in
        // the list.
        if (!t.read) return;
        CheckIds(t, EntityIds, "entity type", 2);
        ForRows(t, [&](const DREntity& r, int line) {
            NotEmpty(t.file, line, 2, "AssetName", r.AssetName);
            // NotEmpty has reported an empty name, so it is not looked up as the path
            // "Game/Entities/.json" as well.
            if (!r.AssetName.empty()) Asset(t.file, line, "entity template", "Game/Entities/" + r.AssetName + ".json");
        });
    }

    void CheckMusicAndScenes() {
        // Music needs no test of read: an unread table has no rows to visit, and no fixed ids are
        // demanded of it here.
        ForRows(m_Music, [&](const DRMusic& r, int line) {
            NotEmpty(m_Music.file, line, 3, "AssetName", r.AssetName);
            if (!r.AssetName.empty()) Asset(m_Music.file, line, "music", "Game/Music/" + r.AssetName + ".mp3");
        });
        const auto& t = m_Scene;
        if (!t.read) return;
        ForRows(t, [&](const DRScene& r, int line) {
            NotEmpty(t.file, line, 3, "AssetName", r.AssetName);
            if (!r.AssetName.empty()) Asset(t.file, line, "scene", "Game/Scenes/" + r.AssetName + ".json");
            // Music 0 passes without a row. A negative id is reported in any case, a positive one
            // only if the music table was read and lacks it.
            if (r.BackgroundMusicId < 0 ||
                (r.BackgroundMusicId > 0 && m_Music.read && !m_Music.Get(r.BackgroundMusicId)))
                m_P.Add(t.file, line,
                        Format("column 4: music {0} has no row in {1}", r.BackgroundMusicId, m_Music.file));
        });
        if (!t.Get(kMenuSceneId)) m_P.Add(t.file, 1, Format("no row for the menu scene (id {0})", kMenuSceneId));

        // The main scene is the one the launch configuration names.
        const std::string config = "Game/Configs/DefaultConfig.txt";
        std::string text;
        // Without a readable configuration there is no main scene id to look up, so the check ends
        // without a message.
        if (!Assets::Exists(config) || !Assets::ReadText(config, text)) return;
        fw::ConfigService configs;
        std::string error;
        if (!configs.ParseConfig(text, config, error)) {
            m_P.Add(config, 1, error);
            return;
        }
        // Tested before GetInt, so that a missing key is named as such and does not show up as a
        // missing scene 0.
        if (!configs.HasConfig("Scene.Main")) {
            m_P.Add(config, 1, "'Scene.Main' is not defined");
            return;
        }
        int mainId = configs.GetInt("Scene.Main", 0);
        if (!t.Get(mainId))
            m_P.Add(t.file, 1, Format("no row for the main scene (id {0}, 'Scene.Main' of {1})", mainId, config));
    }

    void CheckSounds() {
        const auto& t = m_Sound;
        if (!t.read) return;
        // Compares the rows with the ids compiled into the game; the loop after it looks at each
        // row for its own sake, including rows the code does not ask for by id.
        CheckIds(t, SoundIds, "sound", 3);
        ForRows(t, [&](const DRSound& r, int line) {
            NotEmpty(t.file, line, 3, "AssetName", r.AssetName);
            if (!r.AssetName.empty()) Asset(t.file, line, "sound", "Game/Sounds/" + r.AssetName + ".mp3");
            if (r.Volume < 0 || r.Volume > 1)
                m_P.Add(t.file, line, Format("column 6: Volume {0} is outside 0..1", r.Volume));
            if (r.SpatialBlend < 0 || r.SpatialBlend > 1)
                m_P.Add(t.file, line, Format("column 7: SpatialBlend {0} is outside 0..1", r.SpatialBlend));
        });
    }

    void CheckForms() {
        const auto& t = m_Form;
        if (!t.read) return;
        CheckIds(t, FormIds, "form", 3);
        ForRows(t, [&](const DRUIForm& r, int line) {
            NotEmpty(t.file, line, 3, "AssetName", r.AssetName);
            // The group name is required like the asset name, but it stands for no file, so there
            // is no lookup for it.
            NotEmpty(t.file, line, 4, "UIGroupName", r.UIGroupName);
            if (!r.AssetName.empty()) Asset(t.file, line, "form template", "Game/UI/UIForms/" + r.AssetName + ".json");
        });
    }

    void CheckCannons() {
        const auto& t = m_Cannon;
        // With no rows MinId is 0, and the rule on the first level would only repeat that the
        // table is empty.
        if (!t.read || t.byId.empty()) return;
        // Merging makes level + 1 and the top is the largest id: every level in between needs a row.
        if (t.MinId() != 1) m_P.Add(t.file, t.LineOf(t.MinId()), "the first cannon level must be 1");
        // Stops below MaxId, whose row exists by definition. Ids 1, 2 and 5 report levels 3 and 4;
        // ids 2 and 3 report level 1 here in addition to the message above.
        for (int id = 1; id < t.MaxId(); ++id)
            if (!t.Get(id))
                m_P.Add(t.file, 1, Format("no row for cannon level {0} (levels run 1..{1})", id, t.MaxId()));
        ForRows(t, [&](const DRCannon& r, int line) {
            if (r.FirePower <= BigInteger::Zero) m_P.Add(t.file, line, "column 4: FirePower must be above 0");
            if (r.IncomeFac <= 0) m_P.Add(t.file, line, "column 5: IncomeFac must be above 0");
            if (r.FireDuration <= 0) m_P.Add(t.file, line, "column 7: FireDuration must be above 0");
            if (r.Critical <= 0) m_P.Add(t.file, line, "column 8: Critical must be above 0");
            if (r.Cost <= BigInteger::Zero) m_P.Add(t.file, line, "column 9: Cost must be above 0");
            // Zero is accepted in the two diamond columns, unlike in the columns that must be
            // above 0.
            if (r.DiamondCost < 0) m_P.Add(t.file, line, "column 10: DiamondCost is negative");
            if (r.DiamondReward < 0) m_P.Add(t.file, line, "column 12: DiamondReward is negative");
            NotEmpty(t.file, line, 2, "Icon", r.Icon);
            NotEmpty(t.file, line, 3, "BaseIcon", r.BaseIcon);
            NotEmpty(t.file, line, 11, "BulletIcon", r.BulletIcon);
            Asset(t.file, line, "column 2 Icon", "Game/Textures/UI/" + r.Icon + ".png");
            Asset(t.file, line, "column 3 BaseIcon", "Game/Textures/UI/" + r.BaseIcon + ".png");
            Asset(t.file, line, "column 11 BulletIcon", "Game/Textures/CannonBalls/" + r.BulletIcon + ".png");
        });
    }

    // Checks one pair of chapter columns, fish ids and their weights. Both lists must parse before
    // any rule compares them, so an unreadable list gives one message and ends the check of this
    // pair.
    void CheckFishList(int line, int idColumn, const std::string& ids, int weightColumn, const std::string& weights,
                       FishType type, bool lastMustExist) {
        const std::string& file = m_Chapter.file;
        const char* kind = type == FishType::SmallFish ? "small" : "mid";
        std::vector<int> idList;
        std::vector<float> weightList;
        if (!ParseInts(ids, ',', idList)) {
            m_P.Add(file, line, Format("column {0}: '{1}' is not a list of fish ids", idColumn, ids));
            return;
        }
        if (!ParseFloats(weights, ',', weightList)) {
            m_P.Add(file, line, Format("column {0}: '{1}' is not a list of weights", weightColumn, weights));
            return;
        }
        // Fewer weights than ids are accepted: three ids with the weights 0.5 and 0.3 pass, two
        // ids with three weights do not.
        if (weightList.size() > idList.size())
            m_P.Add(file, line,
                    Format("column {0}: {1} weights for {2} fish ids", weightColumn,
                           static_cast<int>(weightList.size()), static_cast<int>(idList.size())));
        float sum = 0;
        for (float w : weightList) {
            if (w < 0) m_P.Add(file, line, Format("column {0}: weight {1} is negative", weightColumn, w));
            sum += w;
        }
        // The margin above 1 absorbs float rounding, so weights meant to add up to exactly 1 are
        // not reported for a tiny excess. A sum below 1 passes.
        if (sum > 1.0001f)
            m_P.Add(file, line,
                    Format("column {0}: weights sum to {1}; those past 1 are never picked", weightColumn, sum));
        for (int id : idList) {
            // Id 0 means no fish and needs no row; whether it may stand last is decided after the
            // loop.
            if (id == 0) continue;
            const DRFish* f = m_Fish.Get(id);
            if (!f) {
                // If the fish table was not read, the lookup fails for each id and says nothing
                // about this chapter.
                if (m_Fish.read)
                    m_P.Add(file, line, Format("column {0}: fish {1} has no row in {2}", idColumn, id, m_Fish.file));
            } else if (f->Type != type) {
                m_P.Add(file, line,
                        Format("column {0}: fish {1} is not a {2} fish (Type {3})", idColumn, id, kind,
                               static_cast<int>(f->Type)));
            }
        }
        // The small-fish spawner shows whatever the pick returns, so its fallback must be a fish.
        if (lastMustExist && !idList.empty() && idList.back() == 0)
            m_P.Add(file, line,
                    Format("column {0}: the last small-fish id is 0, so a pick can find no fish", idColumn));
    }

    void CheckChapters() {
        const auto& t = m_Chapter;
        // An empty table has been reported by Load, and its MinId of 0 would trigger the rule on
        // chapters before 101.
        if (!t.read || t.byId.empty()) return;
        // A new player starts on level 1, sublevel 1; NextChapter reaches every row from there.
        if (!t.Get(101)) m_P.Add(t.file, 1, "no row for the first chapter 101 (level 1-1, where every player starts)");
        // Names the smallest such chapter only, so several early chapters give one message.
        if (t.MinId() < 101)
            m_P.Add(t.file, t.LineOf(t.MinId()),
                    Format("chapter {0} comes before 101 and is never reached", t.MinId()));
        ForRows(t, [&](const DRChapter& r, int line) {
            // Sublevels count from 1, so 200 is reported and 201 passes.
            if (r.Id() % 100 == 0) m_P.Add(t.file, line, Format("column 1: {0} has sublevel 0", r.Id()));
            if (r.Type != LevelType::Common && r.Type != LevelType::Boss)
                m_P.Add(t.file, line,
                        Format("column 6: Type {0} is neither 1 (common) nor 2 (boss)", static_cast<int>(r.Type)));
            if (r.Target <= BigInteger::Zero) m_P.Add(t.file, line, "column 5: Target must be above 0");
            if (r.Reward.IsNegative()) m_P.Add(t.file, line, "column 3: Reward is negative");
            if (r.OfflineReward.IsNegative()) m_P.Add(t.file, line, "column 4: OfflineReward is negative");
            if (r.BonusCoin.IsNegative()) m_P.Add(t.file, line, "column 7: BonusCoin is negative");
            if (r.BonusDiamond < 0) m_P.Add(t.file, line, "column 8: BonusDiamond is negative");
            if (r.SFGenDuration <= 0) m_P.Add(t.file, line, "column 14: SFGenDuration must be above 0");
            if (r.MFGenDuration <= 0) m_P.Add(t.file, line, "column 15: MFGenDuration must be above 0");
            // The last argument is the difference between the two lists: the small-fish list must
            // end in a real fish, the mid-fish list may end in 0.
            CheckFishList(line, 9, r.SFish, 12, r.SFishFac, FishType::SmallFish, true);
            CheckFishList(line, 10, r.MFish, 13, r.MFishFac, FishType::MidFish, false);
            // A boss level is checked even with BFish 0, so a forgotten boss is found by the
            // failed lookup. A common level is checked only if it names a boss fish.
            if (r.BFish != 0 || r.Type == LevelType::Boss) {
                const DRFish* boss = m_Fish.Get(r.BFish);
                if (!boss) {
                    if (m_Fish.read)
                        m_P.Add(t.file, line,
                                Format("column 11: boss fish {0} has no row in {1}", r.BFish, m_Fish.file));
                } else if (boss->Type != FishType::BossFish) {
                    m_P.Add(t.file, line,
                            Format("column 11: fish {0} is not a boss fish (Type {1})", r.BFish,
                                   static_cast<int>(boss->Type)));
                }
            }
            NotEmpty(t.file, line, 2, "Icon", r.Icon);
            if (!r.Icon.empty()) Asset(t.file, line, "column 2 Icon", "Game/Textures/Fish/" + r.Icon + ".png");
        });
    }

    void CheckFish() {
        const auto& t = m_Fish;
        if (!t.read) return;
        ForRows(t, [&](const DRFish& r, int line) {
            int type = static_cast<int>(r.Type);
            // Compared as a number, so a value that matches no enumerator can be reported as it
            // stands in the row.
            if (type < 1 || type > 4) {
                m_P.Add(t.file, line, Format("column 3: Type {0} is not 1..4", type));
            }
            // Asks only whether the entity type exists; the rule below asks whether it suits the
            // kind of fish, so an unknown id can break both.
            if (m_Entity.read && !m_Entity.Get(r.EntityId))
                m_P.Add(t.file, line, Format("column 2: entity type {0} has no row in {1}", r.EntityId, m_Entity.file));
            // Each kind's template carries that kind's parts (a hit-point bar, a boss path).
            auto inRange = [&](int lo, int hi) { return r.EntityId >= lo && r.EntityId <= hi; };
            namespace E = Constant::EntityConst;
            // Each kind is tied to a range of entity type ids, which works only while the
            // templates of a kind have ids in one unbroken run between the two names. A Type other
            // than these three is not compared.
            if ((r.Type == FishType::SmallFish && !inRange(E::SmallFish01, E::SmallFish04)) ||
                (r.Type == FishType::MidFish && !inRange(E::MidFish01, E::MidFish04)) ||
                (r.Type == FishType::BossFish && !inRange(E::LanternFish, E::Shark)))
                m_P.Add(t.file, line,
                        Format("column 2: entity type {0} is not a template of this fish type", r.EntityId));
            std::vector<float> speed;
            // The order of the tests keeps the indexing valid: speed[0] and speed[1] are touched
            // only after exactly two numbers were read. For small and mid fish "2,5" passes and
            // "5,2" is reported; a boss fish needs two numbers but no rising range.
            if (!ParseFloats(r.Speed, ',', speed) || speed.size() != 2) {
                m_P.Add(t.file, line, Format("column 4: Speed '{0}' is not two numbers joined by ','", r.Speed));
            } else if ((r.Type == FishType::SmallFish || r.Type == FishType::MidFish) &&
                       (speed[0] <= 0 || speed[1] < speed[0])) {
                m_P.Add(t.file, line, Format("column 4: Speed '{0}' must be a range above 0, low first", r.Speed));
            }
            if (r.Blood.IsNegative()) m_P.Add(t.file, line, "column 5: Blood is negative");
            // Tests for zero alone, because a negative value was reported just above and needs no
            // second message. Small fish may have zero.
            if ((r.Type == FishType::MidFish || r.Type == FishType::BossFish) && r.Blood.IsZero())
                m_P.Add(t.file, line, "column 5: a mid or boss fish needs Blood above 0");
            int extra = static_cast<int>(r.ExtraType);
            if (extra != 0 && extra != 1 && extra != 4)
                m_P.Add(t.file, line, Format("column 6: ExtraType {0} is not 0, 1 or 4", extra));
            if (r.ExtraCount < 0) m_P.Add(t.file, line, "column 7: ExtraCount is negative");
            if (r.Score.IsNegative()) m_P.Add(t.file, line, "column 9: Score is negative");
            // The death animation is demanded of boss fish alone; other rows may leave the column
            // empty.
            if (r.Type == FishType::BossFish) {
                NotEmpty(t.file, line, 8, "DieAnimator", r.DieAnimator);
                if (!r.DieAnimator.empty())
                    Asset(t.file, line, "column 8 DieAnimator", "Game/Animations/" + r.DieAnimator + ".json");
            }
        });
    }

    // The effect of one upgrade row in its category's form, with the values the rules can not use;
    // false with why set when it is not usable. value is the number (a tool's duration).
    static bool EffectValue(const DRUpgrade& r, float& value, std::string& why) {
        // The category decides the format, and the format decides which reader is tried, so the
        // same text can be usable in one category and not in another.
        const auto format = DRUpgrade::FormatOf(r.Category);
        DRUpgrade::ToolEffect tool;
        int count = 0;
        bool reads = false;
        // There is no default case: a format not named here leaves reads false, and the row is
        // reported as not readable.
        switch (format) {
            case DRUpgrade::EffectFormat::Number: reads = r.TryGetValue(value); break;
            case DRUpgrade::EffectFormat::Count:
                reads = r.TryGetCount(count);
                // A count is carried on as a float, so that the range rules below serve it as well
                // as plain numbers.
                value = static_cast<float>(count);
                break;
            case DRUpgrade::EffectFormat::Tool:
                reads = r.TryGetToolEffect(tool);
                value = tool.Duration;
                break;
        }
        if (!reads) {
            why = Format("column 8: Effect '{0}' is not {1}", r.Effect, DRUpgrade::FormatName(format));
            return false;
        }
        // A tool effect is judged by its parts and skips the rules on value. In the whole chain
        // the first broken rule gives the message, so a row gets at most one from here. A cooldown
        // of 0 passes.
        if (format == DRUpgrade::EffectFormat::Tool) {
            if (tool.Duration <= 0 || tool.Size <= 0)
                why = Format("column 8: Effect '{0}': duration and size must be above 0", r.Effect);
            else if (tool.Cooldown < 0) why = Format("column 8: Effect '{0}': cooldown is negative", r.Effect);
        } else if (value < 0) {
            why = Format("column 8: Effect {0} is negative", r.Effect);
        } else if (r.Category == Category::CriticalProbability && value > 1) {
            why = Format("column 8: critical probability {0} is above 1", value);
        } else if ((r.Category == Category::NetRange || r.Category == Category::FireVelocity) && value == 0) {
            why = "column 8: a factor of 0 leaves nothing (nets of no size, shots that do not move)";
        } else if (r.Category == Category::LowerCost && TruncScaled(value, 100.0f) >= 100) {
            // The discount is judged after the cut to whole percent: 0.5 gives 50 and passes, 1
            // gives 100 and is refused.
            why = Format("column 8: LowerCost {0} takes off the whole price: cannons would cost nothing", r.Effect);
        }
        // The rules above report by filling why, which is not cleared on entry, so the caller must
        // pass an empty string. CheckUpgrades makes a new one for each row.
        return why.empty();
    }

    // What a base level is worth once the game has cut its factor: damage and small-fish earnings
    // in tenths, mid and boss earnings in hundredths. Level 0 (nothing bought) is factor 1.
    static int BaseFactor(Category c, float e, const char*& unit) {
        // The category picks the step of the cut, and unit carries its name out for the message in
        // CheckBaseSteps.
        const bool tenths = c == Category::Hurt || c == Category::SmallFishEarning;
        unit = tenths ? "tenths" : "hundredths";
        // The effect is a bonus on top of 1. An effect of 0.25 makes 1.25, which is cut to 12 in
        // tenths and 125 in hundredths.
        return TruncScaled(e + 1.0f, tenths ? 10.0f : 100.0f);
    }

    void CheckUpgrades() {
        const auto& t = m_Upgrade;
        if (!t.read) return;
        struct LevelRow {
            int line;
            // Points to a row owned by m_Upgrade, which outlives this local map.
            const DRUpgrade* row;
            // Remembered so that CheckBaseSteps does not compare an effect that already has its
            // own message.
            bool effectOk;
        };
        std::map<int, std::map<int, LevelRow>> levels;  // category -> level -> first row of it
        // A missing level has no line of its own, so its message points to the last row of the
        // category, close to where the levels end.
        std::map<int, int> lastLine;
        ForRows(t, [&](const DRUpgrade& r, int line) {
            int c = static_cast<int>(r.Category);
            int s = static_cast<int>(r.Section);
            // Ends the checks of this row before SectionOf and EffectValue are asked about an
            // unknown category, and keeps it out of levels.
            if (!DRUpgrade::IsValidCategory(c)) {
                m_P.Add(t.file, line, Format("column 3: Category {0} is not 1..14", c));
                return;
            }
            if (s != static_cast<int>(DRUpgrade::SectionOf(r.Category)))
                m_P.Add(t.file, line,
                        Format("column 2: Section {0} is not the section of category {1} ({2})", s, c,
                               static_cast<int>(DRUpgrade::SectionOf(r.Category))));
            // Such a row is reported but still stored under its level; the later passes count from
            // 1 and leave it out.
            if (r.Level < 1) m_P.Add(t.file, line, Format("column 4: Level {0} is below 1", r.Level));
            if (r.DiamondCost < 0) m_P.Add(t.file, line, "column 6: DiamondCost is negative");
            if (r.Cost.IsNegative()) m_P.Add(t.file, line, "column 7: Cost is negative");
            float e = 0;
            std::string why;
            bool effectOk = EffectValue(r, e, why);
            if (!effectOk) m_P.Add(t.file, line, why);
            Reachable(t.file, line, "UnlockChapter", r.UnlockChapter);
            auto& byLevel = levels[c];
            // Lookups take the first row of a level: a second one is never read.
            if (auto it = byLevel.find(r.Level); it != byLevel.end())
                m_P.Add(t.file, line,
                        Format("category {0} level {1} is already on line {2}", c, r.Level, it->second.line));
            else byLevel[r.Level] = LevelRow{line, &r, effectOk};
            lastLine[c] = line;
        });
        // Walks the fixed range of categories and not the map, so a category without a single row
        // is noticed.
        for (int c = DRUpgrade::FirstCategory; c <= DRUpgrade::LastCategory; ++c) {
            auto it = levels.find(c);
            if (it == levels.end() || it->second.empty()) {
                m_P.Add(t.file, 1, Format("no rows for upgrade category {0}", c));
                continue;
            }
            // The highest level present sets how far the levels must run: levels 1, 2 and 4 report
            // level 3, but nothing can be said about a level 5.
            int max = it->second.rbegin()->first;
            for (int level = 1; level < max; ++level)
                if (!it->second.count(level))
                    m_P.Add(t.file, lastLine[c],
                            Format("category {0} has no row for level {1} (levels run 1..{2})", c, level, max));
            // The other sections skip the step rule, so there two levels in a row may have the
            // same effect.
            if (DRUpgrade::SectionOf(static_cast<Category>(c)) == DRUpgrade::SectionType::BaseSection)
                CheckBaseSteps(static_cast<Category>(c), it->second);
        }
    }

    // Every base level is paid for with coins: each must raise the factor the game really uses.
    template <class Levels>
    void CheckBaseSteps(Category c, const Levels& byLevel) {
        const char* unit = "";
        // Level 0 is where the chain starts: factor 10 in tenths or 100 in hundredths, which level
        // 1 already has to beat.
        int previous = BaseFactor(c, 0.0f, unit);
        int previousLevel = 0;
        // The map hands out levels in rising order, which the comparison with the previous level
        // relies on.
        for (const auto& [level, entry] : byLevel) {
            float e = 0;
            if (level < 1 || !entry.effectOk || !entry.row->TryGetValue(e)) {
                // No usable level has -1 right below it, so the next usable one is not compared
                // and only becomes the new starting point.
                previousLevel = -1;  // a broken level is reported on its own; restart the chain
                continue;
            }
            int factor = BaseFactor(c, e, unit);
            // Compares direct neighbours after the cut. Effects 0.5 and 0.5625 both give 15 in
            // tenths, so the second is reported; in hundredths they give 150 and 156 and pass.
            if (previousLevel == level - 1 && factor <= previous)
                m_P.Add(
                    m_Upgrade.file, entry.line,
                    Format("column 8: category {0} level {1} effect {2} adds nothing over level {3}: the factor cut to "
                           "{4} is {5} against {6}",
                           static_cast<int>(c), level, entry.row->Effect, level - 1, unit, factor, previous));
            // Stored after a reported level too, so each level is measured against the one right
            // below it and not against the best so far.
            previous = factor;
            previousLevel = level;
        }
    }

    // Takes the first match in file order, the same row that CheckUpgrades keeps for a level. The
    // result is null if there is none.
    const DRUpgrade* UpgradeRow(Category c, int level) const {
        for (auto& r : m_Upgrade.rows)
            if (r->Category == c && r->Level == level) return r.get();
        return nullptr;
    }

    void CheckTips() {
        const auto& t = m_Tips;
        if (!t.read) return;
        // Keeps the first tip of each chapter, so that a later tip for the same chapter can name
        // the line that hides it.
        std::map<int, int> byChapter;  // unlock chapter -> line
        // A tip's row id is the number of its upgrade category, and rows are demanded from
        // NetProbability up to the last category.
        for (int c = static_cast<int>(Category::NetProbability); c <= DRUpgrade::LastCategory; ++c)
            if (!t.Get(c)) m_P.Add(t.file, 1, Format("no tips row for upgrade category {0}", c));
        ForRows(t, [&](const DRTips& r, int line) {
            NotEmpty(t.file, line, 4, "Desc", r.Desc);
            NotEmpty(t.file, line, 5, "DetailDesc", r.DetailDesc);
            NotEmpty(t.file, line, 3, "Icon", r.Icon);
            if (!r.Icon.empty()) Asset(t.file, line, "column 3 Icon", "Game/Textures/UI/" + r.Icon + ".png");
            // The new-level form shows the first tip whose chapter is the level just reached.
            if (auto it = byChapter.find(r.UnlockChapter); it != byChapter.end())
                m_P.Add(t.file, line,
                        Format("column 2: chapter {0} is already announced by line {1}; this tip never shows",
                               r.UnlockChapter, it->second));
            else byChapter[r.UnlockChapter] = line;
            if (m_Chapter.read && !m_Chapter.Get(r.UnlockChapter))
                m_P.Add(t.file, line,
                        Format("column 2: chapter {0} has no row in {1}; this tip never shows", r.UnlockChapter,
                               m_Chapter.file));
            else if (r.UnlockChapter == m_Chapter.MinId())
                m_P.Add(t.file, line,
                        Format("column 2: chapter {0} is where the game starts; it is never reached anew",
                               r.UnlockChapter));
            // A tip whose id lies outside this range belongs to no checked category, so it has no
            // unlock chapter to compare.
            if (r.Id() >= static_cast<int>(Category::NetProbability) && r.Id() <= DRUpgrade::LastCategory &&
                m_Upgrade.read) {
                const DRUpgrade* first = UpgradeRow(static_cast<Category>(r.Id()), 1);
                // Level 1 of the category tells when it unlocks. A tip at 201 for a category whose
                // level 1 has 301 is reported as announced at 2-1 but unlocking at 3-1. If that
                // level has no row, CheckUpgrades has reported it.
                if (first && first->UnlockChapter != r.UnlockChapter)
                    m_P.Add(
                        t.file, line,
                        Format("column 2: announced at {0} but category {1} unlocks at {2} ({3})",
                               LevelCode(r.UnlockChapter), r.Id(), LevelCode(first->UnlockChapter), m_Upgrade.file));
            }
        });
    }

    void CheckParams() {
        const auto& t = m_Param;
        if (!t.read) return;
        // Parameters are found by name, so a repeated name matters even if the ids differ, which
        // Load would not notice.
        std::unordered_map<std::string, int> firstLine;
        ForRows(t, [&](const DRParam& r, int line) {
            if (auto it = firstLine.find(r.Name); it != firstLine.end())
                m_P.Add(t.file, line,
                        Format("column 2: '{0}' is already defined on line {1}; only the first is read", r.Name,
                               it->second));
            else firstLine[r.Name] = line;
        });
        for (const ParamKey& key : DRParam::Keys()) {
            // Param needs somewhere to write a line, but a missing row has none, so the value is
            // not used.
            int line = 1;
            if (!key.Optional && !Param(key.Name, line))
                m_P.Add(t.file, 1, Format("no row for parameter '{0}'", key.Name));
        }
        // The rules skip a parameter that is absent or did not convert, so they can run whatever
        // was found before.
        CheckParamRules();
    }

    // The first row of a parameter, with its line; nullptr when there is none.
    const DRParam* Param(const char* name, int& line) const {
        // Searches in file order, so a repeated name gives its first row. If nothing matches, line
        // keeps its old value.
        for (std::size_t i = 0; i < m_Param.rows.size(); ++i)
            if (m_Param.rows[i]->Name == name) {
                line = m_Param.lines[i];
                return m_Param.rows[i].get();
            }
        return nullptr;
    }

    // The items of a parameter whose value read in its format (a value that did not is reported
    // as its row loads), with its line; nullptr otherwise.
    const std::vector<ParamItem>* Items(const char* name, int& line) const {
        const DRParam* p = Param(name, line);
        // The result points into m_Param and is valid as long as that table is not changed. Null
        // covers both a missing row and a value that did not convert.
        return p && p->ValueError.empty() ? &p->Items : nullptr;
    }

    void CheckParamRules() {
        const std::string& file = m_Param.file;
        // Shared by the three lambdas below: each successful call sets it to the row of the
        // parameter just read, so a line needed after another call has to be copied first.
        int line = 1;
        // The lambdas are three views of the same items: ints takes the first number of each,
        // groups takes the pair, number takes the value of the first item. False means there is
        // nothing to check, and no message is added.
        auto ints = [&](const char* name, std::vector<int>& out) {
            const auto* items = Items(name, line);
            if (!items) return false;
            out.clear();
            for (const ParamItem& item : *items) out.push_back(item.First);
            return true;
        };
        auto groups = [&](const char* name, std::vector<std::pair<int, int>>& out) {
            const auto* items = Items(name, line);
            if (!items) return false;
            out.clear();
            for (const ParamItem& item : *items) out.emplace_back(item.First, item.Second);
            return true;
        };
        auto number = [&](const char* name, float& out) {
            const auto* items = Items(name, line);
            if (!items) return false;
            // Takes the first item without a test, so it relies on a converted value having at
            // least one.
            out = items->front().Number;
            return true;
        };

        // Board slot k + 5 reads entry k of all three board-slot lists.
        std::vector<std::pair<int, int>> board, fire;
        std::vector<int> adBoard, diamondBoard, adFire, diamondFire;
        if (groups("Unlock_Cannon_Slot", board)) {
            // Copied because the calls of ints below move line on to other parameters.
            int boardLine = line;
            // Level 3 with sublevel 5 becomes 305, the form in which chapters are numbered.
            for (auto& [level, sub] : board) Reachable(file, boardLine, "Unlock_Cannon_Slot level", level * 100 + sub);
            // The lengths must match exactly, since an entry belongs to the slot with the same
            // index. The && reads the list first, so line already points to it when the message is
            // made.
            if (ints("ADUnlock_Cannon_Slot", adBoard) && adBoard.size() != board.size())
                m_P.Add(file, line,
                        Format("'ADUnlock_Cannon_Slot' has {0} items for {1} lockable board slots",
                               static_cast<int>(adBoard.size()), static_cast<int>(board.size())));
            if (ints("DiamondUnlock_Cannon_Slot", diamondBoard) && diamondBoard.size() != board.size())
                m_P.Add(file, line,
                        Format("'DiamondUnlock_Cannon_Slot' has {0} items for {1} lockable board slots",
                               static_cast<int>(diamondBoard.size()), static_cast<int>(board.size())));
        }
        // Fire slots 0, 2 and 4 can be locked. A level pass opens fire slot k at entry k, while the
        // early-unlock offer quotes entries 0, 1 and 2 for slots 0, 2 and 4.
        if (groups("Unlock_Fire_Slot", fire)) {
            int fireLine = line;
            for (auto& [level, sub] : fire) Reachable(file, fireLine, "Unlock_Fire_Slot level", level * 100 + sub);
            // Also guards the branch below, which reads groups 1, 2 and 4 and would index past the
            // end of a shorter list.
            if (fire.size() < 5) {
                m_P.Add(file, fireLine,
                        Format("'Unlock_Fire_Slot' has {0} groups: fire slot 4 only opens at group 4, "
                               "so it never opens by itself",
                               static_cast<int>(fire.size())));
            } else {
                auto code = [&](std::size_t k) { return fire[k].first * 100 + fire[k].second; };
                // Together with the next rule this asks for equal groups 1, 2 and 4: the list 1-1,
                // 2-3, 2-3, 3-1, 2-3 passes. Groups 0 and 3 are not compared with others.
                if (code(1) != code(2))
                    m_P.Add(file, fireLine,
                            Format("'Unlock_Fire_Slot': the offer for fire slot 2 quotes {0} (group 1) "
                                   "but the slot opens at {1} (group 2)",
                                   LevelCode(code(1)), LevelCode(code(2))));
                if (code(2) != code(4))
                    m_P.Add(file, fireLine,
                            Format("'Unlock_Fire_Slot': the offer for fire slot 4 quotes {0} (group 2) "
                                   "but the slot opens at {1} (group 4)",
                                   LevelCode(code(2)), LevelCode(code(4))));
            }
        }
        // A longer list passes, since entries 0 to 2 are the ones the offers use.
        if (ints("ADUnlock_Fire_Slot", adFire) && adFire.size() < 3)
            m_P.Add(file, line, "'ADUnlock_Fire_Slot' needs 3 items (fire slots 0, 2 and 4)");
        if (ints("DiamondUnlock_Fire_Slot", diamondFire) && diamondFire.size() < 3)
            m_P.Add(file, line, "'DiamondUnlock_Fire_Slot' needs 3 items (fire slots 0, 2 and 4)");

        // Reads items 0 and 1 without a size test, so it relies on the parameter's format
        // providing both. Two equal ends count as a range.
        if (const auto* scale = Items("SmallFish_Scale", line);
            scale && ((*scale)[0].Number <= 0 || (*scale)[1].Number < (*scale)[0].Number))
            m_P.Add(file, line, "'SmallFish_Scale' must be a range above 0, low first");

        std::vector<std::pair<int, int>> gold;
        if (groups("Poison_Gold", gold)) {
            int total = 0;
            for (auto& [diamonds, weight] : gold) {
                if (weight < 0) m_P.Add(file, line, "'Poison_Gold' has a negative weight");
                // A negative weight is reported and still enters the total: weights 3 and -3 give
                // two messages, one for the sign and one for the sum.
                total += weight;
            }
            if (total <= 0) m_P.Add(file, line, "'Poison_Gold' weights sum to 0");
        }
        if (const auto* bonus = Items("Bonus_Show", line)) {
            // The first item is a time in seconds, the second a level code in the form that
            // Reachable expects.
            if ((*bonus)[0].First <= 0) m_P.Add(file, line, "'Bonus_Show' treasure interval must be above 0 seconds");
            Reachable(file, line, "Bonus_Show treasure level", (*bonus)[1].First);
        }

        // Factors that the game truncates before use: a value below the step does nothing.
        float v = 0;
        // The test runs on the cut value: 0.05 gives 0.5, which is cut to 0 and reported, while
        // 0.125 gives 1.25, which is cut to 1 and passes.
        if (number("Laser_Damage", v) && TruncScaled(v, 10.0f) < 1)
            m_P.Add(file, line, Format("'Laser_Damage' {0} is cut to tenths and deals no damage", v));
        if (number("Weaken_ReduceRatio", v) && TruncScaled(v, 1000.0f) < 1)
            m_P.Add(file, line, Format("'Weaken_ReduceRatio' {0} is cut to thousandths and deals no damage", v));
        if (number("Combo", v) && TruncScaled(v, 100.0f) < 1)
            m_P.Add(file, line, Format("'Combo' {0} is cut to hundredths and pays nothing", v));
        if (number("Bonus_Ratio", v) && (v < 0 || v > 1)) m_P.Add(file, line, "'Bonus_Ratio' must be within 0..1");
        // The condition has set line to the row of this ratio, and the price rule reports there
        // because the ratio is the value to adjust.
        if (number("Sale_Cannon_Ratio", v)) CheckSalePrices(v, line);
    }

    // Selling must never pay more than building the cannon costs, or buy, merge and sell mints coins.
    void CheckSalePrices(float ratio, int ratioLine) {
        if (!m_Cannon.read || m_Cannon.byId.empty()) return;
        // Collects the highest sale bonus and the highest discount over all levels, so the rule
        // holds for a player who owns both at their best.
        float higher = 0, lower = 0;
        for (auto& r : m_Upgrade.rows) {
            float e = 0;
            // Some categories have effects that are not a single number. They are passed over
            // here, as are unreadable ones, which CheckUpgrades reports.
            if (!fw::DataRowReader::ParseFloat(r->Effect, e)) continue;
            if (r->Category == Category::HigherPrice) higher = std::max(higher, e);
            if (r->Category == Category::LowerCost) lower = std::max(lower, e);
        }
        // The bonus applies to the ratio itself. A ratio of 0.5 with a bonus of 0.25 gives 0.625,
        // cut to 62 percent; a discount of 0.25 leaves a buying price of 75 percent below.
        const int salePercent = TruncScaled(ratio + ratio * higher, 100.0f);
        const int buyPercent = 100 - TruncScaled(lower, 100.0f);
        BigInteger cheapest;  // coins to build the previous level from the cheapest purchases
        // 0 means that no level has been seen, so the first one takes its own price and cheapest
        // is not read before it has been set.
        int previous = 0;
        // The map gives the levels in rising order, which is needed because each build cost comes
        // from the level before.
        for (auto& [id, index] : m_Cannon.byId) {
            // Two cannons of one level merge into the next, so a level costs its own price or
            // twice the cheapest build of the level below, whichever is less. Prices of 100, 300
            // and 500 give build costs of 100, 200 and 400.
            const DRCannon& r = *m_Cannon.rows[index];
            // A missing level is reported on its own; it breaks the merge chain here.
            BigInteger build = id == previous + 1 && previous > 0 ? std::min(r.Cost, cheapest * BigInteger(2)) : r.Cost;
            previous = id;
            cheapest = build;
            // Both sides keep their percent factor, so no division cuts off coins before the
            // comparison. With 62 and 75 percent and the prices above, level 1 passes (6200
            // against 7500) and level 2 is reported (18600 against 15000). Equal sides pass.
            if (BigInteger(salePercent) * r.Cost > BigInteger(buyPercent) * build) {
                m_P.Add(m_Param.file, ratioLine,
                        Format("'Sale_Cannon_Ratio' with the best HigherPrice sells cannon level {0} for {1}% of {2} "
                               "while building it costs {3} ({4}:{5})",
                               id, salePercent, r.Cost.ToString(),
                               (BigInteger(buyPercent) * build / BigInteger(100)).ToString(), m_Cannon.file,
                               m_Cannon.lines[index]));
                // The first level that fails is enough to show the ratio is too high, so there is
                // at most one message for it.
                break;
            }
        }
    }

    // A copy, so the checker does not depend on the caller's object.
    DataCheckOptions m_Options;
    Problems m_P;
    // The tables are filled at the start of Run and only read after that, so row pointers taken
    // during the checks stay valid.
    Table<DREntity> m_Entity;
    Table<DRMusic> m_Music;
    Table<DRScene> m_Scene;
    Table<DRSound> m_Sound;
    Table<DRUIForm> m_Form;
    Table<DRParam> m_Param;
    Table<DRCannon> m_Cannon;
    Table<DRUpgrade> m_Upgrade;
    Table<DRChapter> m_Chapter;
    Table<DRFish> m_Fish;
    Table<DRTips> m_Tips;
};

}  // namespace

// An empty result means that no rule found a problem.
std::vector<std::string> CheckDataTables(const DataCheckOptions& options) {
    // Parsing the parameter table sets the small-fish scale; a check must not change the run.
    const float low = Global::SFScaleLow;
    const float high = Global::SFScaleHigh;
    // The checker and its tables are gone at the end of this statement; what remains are the
    // texts, which own their contents.
    auto problems = Checker(options).Run();
    // Has to come after Run, because that is where the parameter table is loaded and the two
    // values can change.
    Global::SFScaleLow = low;
    Global::SFScaleHigh = high;
    return problems;
}

}  // namespace tw::game
