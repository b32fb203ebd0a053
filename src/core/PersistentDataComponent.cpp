// The generic store operations, the caches and what happens to values that cannot be read.
#include "core/PersistentDataComponent.h"

#include <algorithm>

#include "core/DataTables/DRParam.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace tw::game {

PersistentDataComponent::PersistentDataComponent() = default;
// The given store is only pointed to, not owned, so it must outlive this component.
PersistentDataComponent::PersistentDataComponent(KeyValueStore& store) : m_Store(&store) {}
PersistentDataComponent::~PersistentDataComponent() = default;

// A store given at construction wins, then the running engine's, then one in memory. The fallback
// is made once, so its error is logged once and values written to it can be read back later.
KeyValueStore& PersistentDataComponent::Store() {
    if (m_Store) return *m_Store;
    // Looked up each time: a test run may bring up a new engine under a live component.
    if (Engine* e = Engine::Current()) return e->storage().Prefs();
    if (!m_Fallback) {
        Log::Error("The save store has no preference store to use; progress is kept in memory only.");
        m_Fallback = std::make_unique<Storage>();
    }
    return m_Fallback->Prefs();
}

// The cache answers before the store. The default is cached too when the key is absent: after a
// first read with default 5, a second read with default 0 still returns 5.
int PersistentDataComponent::GetIntValue(std::string_view key, int defaultValue) {
    if (auto it = m_CachedIntData.find(key); it != m_CachedIntData.end()) return it->second;
    std::string k(key);
    int v = Store().GetInt(k, defaultValue);
    m_CachedIntData.emplace(std::move(k), v);
    return v;
}

bool PersistentDataComponent::GetBoolValue(std::string_view key, bool defaultValue) {
    if (auto it = m_CachedBoolData.find(key); it != m_CachedBoolData.end()) return it->second;
    std::string k(key);
    // Flags are stored as the integers 1 and 0; any other non-zero number also reads as true.
    bool v = Store().GetInt(k, defaultValue ? 1 : 0) != 0;
    m_CachedBoolData.emplace(std::move(k), v);
    return v;
}

float PersistentDataComponent::GetFloatValue(std::string_view key, float defaultValue) {
    if (auto it = m_CachedFloatData.find(key); it != m_CachedFloatData.end()) return it->second;
    std::string k(key);
    float v = Store().GetFloat(k, defaultValue);
    m_CachedFloatData.emplace(std::move(k), v);
    return v;
}

// An absent key gives nullopt, which keeps it apart from a stored empty text. Unlike the numeric
// getters, absence is not cached, so the next call asks the store again.
std::optional<std::string> PersistentDataComponent::GetStringValue(std::string_view key) {
    if (auto it = m_CachedStringData.find(key); it != m_CachedStringData.end()) return it->second;
    std::string k(key);
    KeyValueStore& store = Store();
    if (!store.HasKey(k)) return std::nullopt;
    std::string v = store.GetString(k);
    m_CachedStringData.emplace(std::move(k), v);
    return v;
}

namespace {
// Returns true when the key was not marked before (and marks it).
bool MarkInMemory(std::vector<std::string>& keys, std::string_view key) {
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return false;
    keys.emplace_back(key);
    return true;
}

template <class Map, class V>
void Put(Map& cache, std::string_view key, V value) {
    // The existing entry is assigned because emplace on a present key would keep the old value.
    if (auto it = cache.find(key); it != cache.end()) it->second = std::move(value);
    else cache.emplace(std::string(key), std::move(value));
}
}  // namespace

// The cache is updated in both modes, so the next read sees the value at once. With onlyInMemory
// the store is not touched, and a value saved there earlier stays as it was. The other setters
// work the same way.
void PersistentDataComponent::SetIntValue(std::string_view key, int value, bool onlyInMemory) {
    Put(m_CachedIntData, key, value);
    if (onlyInMemory) MarkInMemory(m_OnlyInMemoryKeys, key);
    else Store().SetInt(std::string(key), value);
}

void PersistentDataComponent::SetBoolValue(std::string_view key, bool value, bool onlyInMemory) {
    Put(m_CachedBoolData, key, value);
    if (onlyInMemory) MarkInMemory(m_OnlyInMemoryKeys, key);
    else Store().SetInt(std::string(key), value ? 1 : 0);
}

void PersistentDataComponent::SetFloatValue(std::string_view key, float value, bool onlyInMemory) {
    Put(m_CachedFloatData, key, value);
    if (onlyInMemory) MarkInMemory(m_OnlyInMemoryKeys, key);
    else Store().SetFloat(std::string(key), value);
}

void PersistentDataComponent::SetStringValue(std::string_view key, const std::string& value, bool onlyInMemory) {
    Put(m_CachedStringData, key, value);
    if (onlyInMemory) MarkInMemory(m_OnlyInMemoryKeys, key);
    else Store().SetString(std::string(key), value);
}

bool PersistentDataComponent::OnlyCachedInMemory(std::string_view key) const {
    return std::find(m_OnlyInMemoryKeys.begin(), m_OnlyInMemoryKeys.end(), key) != m_OnlyInMemoryKeys.end();
}

void PersistentDataComponent::Remove(std::string_view key) {
    // The key alone does not tell which type it was used with, and each type has its own cache, so
    // all four are cleared. An entry left behind would still answer reads after the stored row is
    // gone.
    auto drop = [key](auto& cache) {
        if (auto it = cache.find(key); it != cache.end()) cache.erase(it);
    };
    drop(m_CachedIntData);
    drop(m_CachedBoolData);
    drop(m_CachedFloatData);
    drop(m_CachedStringData);
    m_OnlyInMemoryKeys.erase(std::remove(m_OnlyInMemoryKeys.begin(), m_OnlyInMemoryKeys.end(), key),
                             m_OnlyInMemoryKeys.end());
    std::string k(key);
    KeyValueStore& store = Store();
    if (store.HasKey(k)) store.DeleteKey(k);
}

// Every start would fail on such a value and the player could never play again: keep it for a
// look later, and go on with the default.
// The stored row is kept as it was (type and all) under the backup key; only the message shows it
// as text, cut short so a huge value does not make a huge log line.
void PersistentDataComponent::SetAside(std::string_view key, const std::string& badValue, const char* expected,
                                       const std::string& instead) {
    KeyValueStore& store = Store();
    const DateTime now = DateTime::Now();
    std::string stamp = Format("{0}{1:D2}{2:D2}-{3:D2}{4:D2}{5:D2}", now.Year(), now.Month(), now.Day(), now.Hour(),
                               now.Minute(), now.Second());
    // The key "Gold" set aside on 5 March 2024 at 07:08:09 becomes "Gold.corrupt-20240305-070809".
    std::string backup = std::string(key) + ".corrupt-" + stamp;
    // A second value of the same key within one second gets the suffix "-2", the next "-3", so no
    // earlier copy is overwritten.
    for (int n = 2; store.HasKey(backup); ++n)
        backup = std::string(key) + ".corrupt-" + stamp + "-" + std::to_string(n);
    const std::string k(key);
    // Copying the row keeps its type. The text is written only when the store has no such row, for
    // example when the value was set in memory only.
    if (store.HasKey(k)) store.CopyValue(k, backup);
    else store.SetString(backup, badValue);
    // Must follow the copy, since it deletes the row. It also drops the cached bad text, which
    // would otherwise be returned again on the next read.
    Remove(key);
    constexpr std::size_t kShown = 200;
    std::string shown = badValue.size() > kShown ? badValue.substr(0, kShown) + "..." : badValue;
    Log::Error(Format("Saved value '{0}' is '{1}', which is not {2}; kept it as '{3}' and {4}.", key, shown, expected,
                      backup, instead));
}

// Both an absent and an unreadable date give MinValue, but only the unreadable one is set aside
// and logged. As that removes the key, the next call finds nothing and does not log again.
DateTime PersistentDataComponent::GetDate(std::string_view key) {
    std::optional<std::string> text = GetStringValue(key);
    if (!text) return DateTime::MinValue;
    if (std::optional<DateTime> dt = DateTime::Parse(*text)) return *dt;
    SetAside(key, *text, "a date and time");
    return DateTime::MinValue;
}

void PersistentDataComponent::SetDate(std::string_view key, const DateTime& dt) { SetStringValue(key, dt.ToString()); }

std::optional<BigInteger> PersistentDataComponent::GetBigInteger(std::string_view key) {
    // Big numbers are kept as text. A row of another type was written by something else: a whole
    // count stored as INTEGER is still that count; anything else is set aside like bad text.
    if (m_CachedStringData.find(key) == m_CachedStringData.end()) {
        const std::string k(key);
        KeyValueStore& store = Store();
        // Checked only while no text is cached, because a cached entry is already text. An absent
        // key passes through as well and ends as nullopt below.
        switch (store.TypeOf(k)) {
            case KeyValueStore::StoredType::None:
            case KeyValueStore::StoredType::Text: break;
            case KeyValueStore::StoredType::Integer: {
                std::int64_t n = 0;
                // The count is returned without being cached or rewritten, so the row stays an
                // integer until something sets it as text. A negative one falls through and is
                // treated as unreadable.
                if (store.GetInt64(k, n) && n >= 0) return BigInteger(n);
                [[fallthrough]];
            }
            default: return SetAsideBigInteger(key, store.Describe(k));
        }
    }
    std::optional<std::string> text = GetStringValue(key);
    if (!text) return std::nullopt;
    try {
        // The constructor throws on text that is not a number; the exception is turned into a
        // recovery attempt so that it does not reach the caller.
        return BigInteger(*text);
    } catch (const BigIntegerException&) {
        return SetAsideBigInteger(key, *text);
    }
}

// Replaces an unreadable number with the newest usable one from the backups. The bad value is kept
// under its backup key whether or not one is found.
std::optional<BigInteger> PersistentDataComponent::SetAsideBigInteger(std::string_view key,
                                                                      const std::string& badValue) {
    const std::string k(key);
    // Newest first: the last start's copy loses the least.
    for (const BackupInfo& backup : Store().Owner().Backups()) {
        SaveData data;
        std::string why;
        if (!Storage::ReadFile(backup.path, data, &why)) {
            Log::Warning(
                Format("Backup '{0}' cannot be read ({1}); looking for '{2}' in an older one.", backup.path, why, key));
            continue;
        }
        auto it = data.prefs.find(k);
        if (it == data.prefs.end()) continue;
        std::optional<BigInteger> found;
        // The same forms count as in GetBigInteger: a non-negative integer or text that parses.
        // Another type leaves found empty.
        if (const auto* n = std::get_if<std::int64_t>(&it->second); n && *n >= 0) {
            found = BigInteger(*n);
        } else if (const auto* text = std::get_if<std::string>(&it->second)) {
            try {
                found = BigInteger(*text);
            } catch (const BigIntegerException&) {}
        }
        // This backup holds the key but no usable value, so the search goes on with the next older
        // one.
        if (!found) continue;
        const std::string value = found->ToString();
        // The order matters: SetAside copies the current row and then removes the key, so the
        // recovered value has to be written afterwards. Written first, it would be copied as the
        // bad value and then deleted.
        SetAside(key, badValue, "a whole number", Format("recovered '{0}' from the backup '{1}'", value, backup.path));
        SetStringValue(key, value);
        return found;
    }
    // The key is gone after this, so the caller's default applies and later reads see an absent
    // value.
    SetAside(key, badValue, "a whole number", "no backup holds a valid value, so it used the default");
    return std::nullopt;
}

std::optional<Pair<int, int>> PersistentDataComponent::DefaultResource() {
    // Remembers the outcome, including nullopt for a malformed row, so the parameter is parsed and
    // its error logged once.
    if (m_DefaultResourceRead) return m_DefaultResource;
    // Tables may not be loaded yet: only a row that was found is remembered.
    const DRParam* row = DRParam::Find(kDefaultResourceParam);
    if (!row) return std::nullopt;
    // Set before the check below so that a malformed row counts as read too.
    m_DefaultResourceRead = true;
    const auto& items = row->Items;
    // Only the first number of the first two items is used; further items are ignored.
    if (items.size() < 2 || !items[0].Ok || !items[1].Ok) {
        Log::Error(
            Format("Parameter '{0}' is '{1}', not coins and diamonds joined by ','; a new player starts with "
                   "0 coins and -1 diamonds.",
                   kDefaultResourceParam, row->Value));
        return m_DefaultResource = std::nullopt;
    }
    return m_DefaultResource = Pair<int, int>(items[0].First, items[1].First);
}

}  // namespace tw::game
