/*
 * Moves a whole save between the game's store and a JSON text file. Export reads the store, turns
 * it into text and puts the file in place by a rename. Import works in a fixed order: read the
 * file, parse it, check the values of the keys the game knows, open the store, back up what it
 * holds, and only then replace everything. A failure at any step returns false with a message, and
 * the steps before the replacement leave the stored progress as it was.
 */
#include "core/SaveTransfer.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "core/BigInteger.h"
#include "core/DateTime.h"
#include "core/PersistentDataComponent.h"
#include "engine/SaveFile.h"

namespace tw::game {

namespace fs = std::filesystem;

namespace {

using PD = PersistentDataComponent;
// The form a value must have to be usable by the typed getters. Flags count as Int, since they are
// stored as 1 or 0.
enum class Expect { Int, BigNumber, Date };

// A key the game reads: exact, or a prefix followed by a slot or level number.
struct KnownKey {
    const char* name;
    bool prefix;
    Expect expect;
};

// A key missing from this table is imported unchecked, so a new key in PersistentDataComponent
// needs a row here. The prefix flag has to be true for the keys that are built with an index.
constexpr KnownKey kKnownKeys[] = {
    {PD::kCoinCount, false, Expect::BigNumber},
    {PD::kTotalScore, false, Expect::BigNumber},
    {PD::kDiamondCount, false, Expect::Int},
    {PD::kCurrentLevel, false, Expect::Int},
    {PD::kSubLevel, false, Expect::Int},
    {PD::kPlayerLevel, false, Expect::Int},
    {PD::kDiamondBonusTime, false, Expect::Date},
    {PD::kDoubleBulletSetTime, false, Expect::Date},
    {PD::kEarningSetTime, false, Expect::Date},
    {PD::kMoreFishSetTime, false, Expect::Date},
    {PD::kAutoComTime, false, Expect::Date},
    {PD::kElecNetSetTime, false, Expect::Date},
    {PD::kLaserSetTime, false, Expect::Date},
    {PD::kWeakSetTime, false, Expect::Date},
    {PD::kChapterFailedTime, true, Expect::Date},
    {PD::kGameReviewed, false, Expect::Int},
    {PD::kSlotIsUnlock, true, Expect::Int},
    {PD::kCannonLevel, true, Expect::Int},
    {PD::kSlotCannonLevel, true, Expect::Int},
    {PD::kSceneCannonIsUnlock, true, Expect::Int},
    {PD::kDefaultCannonLevel, false, Expect::Int},
    {PD::kCannonMaxLevel, false, Expect::Int},
    {PD::kHurtLevel, false, Expect::Int},
    {PD::kSFEarningLevel, false, Expect::Int},
    {PD::kMFEarningLevel, false, Expect::Int},
    {PD::kBFEarningLevel, false, Expect::Int},
    {PD::kNetProbabilityLevel, false, Expect::Int},
    {PD::kNetRangeLevel, false, Expect::Int},
    {PD::kLowerCostLevel, false, Expect::Int},
    {PD::kHigherPriceLevel, false, Expect::Int},
    {PD::kFireVelocityLevel, false, Expect::Int},
    {PD::kCriticalProbabilityLevel, false, Expect::Int},
    {PD::kBoundsLevel, false, Expect::Int},
    {PD::kElectrifiedLevel, false, Expect::Int},
    {PD::kLaserLevel, false, Expect::Int},
    {PD::kPolluteWeakLevel, false, Expect::Int},
    {PD::kSaleTipTimes, false, Expect::Int},
    {PD::kVibrateOn, false, Expect::Int},
    {PD::kSlotAdTimes, true, Expect::Int},
    {PD::kFireSlotAdTimes, true, Expect::Int},
    {PD::kSeqGuideNumber, false, Expect::Int},
};

// Returns null for a key the game does not know. "CannonLevel_12" matches its prefix row, while
// "CannonLevel_x" does not, because the rest must be digits only. "SlotCannonLevel_3" cannot be
// taken for "CannonLevel_", as the prefix is compared from the start of the key.
const KnownKey* Find(std::string_view key) {
    for (const KnownKey& k : kKnownKeys) {
        const std::string_view name = k.name;
        if (!k.prefix) {
            if (key == name) return &k;
            continue;
        }
        // The size test also rejects the bare prefix: its empty rest contains no non-digit and
        // would otherwise pass the check below.
        if (key.size() <= name.size() || key.substr(0, name.size()) != name) continue;
        const std::string_view rest = key.substr(name.size());
        if (rest.find_first_not_of("0123456789") == std::string_view::npos) return &k;
    }
    return nullptr;
}

// Keeps messages short when a value is huge: 61 characters or more are cut to 60 and followed by
// dots.
std::string Shown(const std::string& s) {
    constexpr std::size_t kShown = 60;
    return "'" + (s.size() > kShown ? s.substr(0, kShown) + "..." : s) + "'";
}

// Returns an empty string when the value fits, otherwise the end of a sentence that CheckGameKeys
// starts with the key's name.
std::string Problem(const KnownKey& k, const KeyValueStore::Value& v) {
    const auto* i = std::get_if<std::int64_t>(&v);
    const auto* s = std::get_if<std::string>(&v);
    switch (k.expect) {
        case Expect::Int:
            if (!i) return "must be an integer row";
            // Integer rows hold 64 bits but the getters return int, so 3000000000 is refused here.
            if (*i < INT_MIN || *i > INT_MAX)
                return "is " + std::to_string(*i) + ", outside the range of a whole number";
            return {};
        case Expect::BigNumber:
            // A big number may also arrive as an integer row, so both 500 and "500" are accepted.
            if (i) return *i >= 0 ? std::string() : "is negative";
            if (!s) return "must be a text row holding a whole number";
            try {
                // Constructing the number is the test itself; the exception reports text that does
                // not parse.
                BigInteger parsed(*s);
                (void)parsed;
            } catch (const BigIntegerException&) {
                return "is " + Shown(*s) + ", which is not a whole number";
            }
            return {};
        case Expect::Date:
            if (!s) return "must be a text row holding a date and time";
            if (!DateTime::Parse(*s)) return "is " + Shown(*s) + ", which is not a date and time";
            return {};
    }
    return {};
}

bool ReadText(const std::string& file, std::string& out, std::string* error) {
    std::error_code ec;
    // With the error_code overload a missing path or a directory gives false and no exception.
    if (!fs::is_regular_file(file, ec)) {
        if (error) *error = file + ": not a file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // Copying through rdbuf leaves the flags of in alone, so what shows here is a failed open. An
    // empty file passes and is left to the JSON parser.
    if (!in && !in.eof()) {
        if (error) *error = file + ": cannot be read";
        return false;
    }
    out = ss.str();
    return true;
}

}  // namespace

std::vector<std::string> CheckGameKeys(const SaveData& data) {
    std::vector<std::string> problems;
    for (const auto& [key, value] : data.prefs) {
        const KnownKey* k = Find(key);
        // Unknown keys are not a problem, so they never block an import.
        if (!k) continue;
        std::string what = Problem(*k, value);
        if (!what.empty()) problems.push_back("prefs key '" + key + "' " + what);
    }
    return problems;
}

// out is assigned only after every check has passed, so a caller's data survives a failed parse.
bool ParseSaveImport(const std::string& text, const std::string& fileName, SaveData& out, std::string* error) {
    SaveData data;
    if (!SaveFromJson(text, fileName, data, error)) return false;
    std::vector<std::string> problems = CheckGameKeys(data);
    if (!problems.empty()) {
        if (error) {
            *error = fileName + ": " + problems.front();
            // With three problems the message shows the first and adds "(and 2 more)".
            if (problems.size() > 1) *error += " (and " + std::to_string(problems.size() - 1) + " more)";
        }
        return false;
    }
    out = std::move(data);
    return true;
}

bool ExportSave(const std::string& dataDir, const std::string& file, std::string* error) {
    const std::string store = (fs::path(dataDir) / "save.db").string();
    SaveData data;
    std::string why;
    int schema = 0;
    std::error_code ec;
    if (!fs::exists(store, ec)) {
        if (error) *error = "There is no save to export: '" + store + "' does not exist";
        return false;
    }
    if (!Storage::ReadFile(store, data, &why, &schema)) {
        if (error) *error = "The save '" + store + "' cannot be exported: " + why;
        return false;
    }
    // A readable file can still have a newer layout, so this is checked apart from the read; an
    // equal or older layout goes through.
    if (schema > Storage::kSchemaVersion) {
        if (error)
            *error = "The save '" + store + "' was written by a newer version of the game (layout " +
                     std::to_string(schema) + "); this version cannot export it";
        return false;
    }
    const std::string text = SaveToJson(data);
    // Written beside the target and renamed, so a failed write never leaves half a file under its name.
    const std::string part = file + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing brings buffered write errors, such as a full disk, into the stream state before
        // it is tested.
        out.flush();
        if (!out) {
            fs::remove(part, ec);
            if (error) *error = file + ": cannot be written";
            return false;
        }
    }
    // The stream was closed at the end of the block above, which matters on Windows, where an open
    // file usually cannot be renamed. An existing target file is replaced.
    fs::rename(part, file, ec);
    if (ec) {
        fs::remove(part, ec);
        if (error) *error = file + ": cannot be written (" + ec.message() + ")";
        return false;
    }
    return true;
}

bool ImportSave(const std::string& dataDir, const std::string& file, std::string* error, std::string* backup) {
    // An empty string after success tells the caller that there was nothing to back up.
    if (backup) backup->clear();
    std::string text;
    if (!ReadText(file, text, error)) return false;
    SaveData data;
    // The file is fully checked before the store is opened, so a bad file never touches the save.
    if (!ParseSaveImport(text, file, data, error)) return false;

    // Declared before storage because the callback refers to it: locals are destroyed in reverse
    // order, so the list outlives the store.
    std::vector<std::string> reports;
    Storage storage;
    const std::string backupDir = (fs::path(dataDir) / "backups").string();
    // The backup is made here rather than by the open, so that a failed one stops the import.
    const bool open =
        storage.Open((fs::path(dataDir) / "save.db").string(), [&](const std::string& m) { reports.push_back(m); },
                     StorageOptions{backupDir, 3, false});
    // Joins at the time of the call, so messages added after the open, for instance by a failed
    // backup, are included.
    auto joined = [&]() {
        std::string all;
        for (const std::string& r : reports) all += (all.empty() ? "" : "; ") + r;
        return all;
    };
    if (!open) {
        if (error) *error = "The save of '" + dataDir + "' cannot be replaced: " + joined();
        return false;
    }
    const SaveData before = storage.Snapshot();
    // Settings alone are enough to require a backup; only a completely empty store skips it.
    if (!(before.prefs.empty() && before.settings.empty())) {
        if (!storage.MakeBackup()) {
            if (error)
                *error = "No backup of the save in '" + dataDir + "' could be made, so it is not replaced: " + joined();
            return false;
        }
        // Takes the first entry as the backup just made, so it relies on the list starting with
        // the newest.
        if (backup) *backup = storage.Backups().front().path;
    }
    std::string why;
    if (!storage.ReplaceAll(data, &why)) {
        if (error) *error = "The save of '" + dataDir + "' could not be replaced (" + why + "); it is unchanged";
        return false;
    }
    storage.Close();
    return true;
}

}  // namespace tw::game
