/*
 * Turns config text into a map of name to text value and converts a value each time it is read.
 * LoadConfig() only queues a request; Update() takes the whole queue, reads each asset, hands its
 * text to ParseConfig() and reports the outcome as an event, or in the log when there is no event
 * pool. ParseConfig() can also be called directly and follows the same all-or-nothing rule. The
 * getters share one pattern: look up, convert, fall back to the default.
 */
#include "framework/ConfigService.h"
#include "framework/LoadClock.h"

#include <algorithm>
#include <chrono>

#include "engine/Assets.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/DataRow.h"
#include "framework/Events.h"
#include "framework/TextLines.h"

namespace tw::fw {

namespace {}  // namespace

bool ConfigService::AddConfig(const std::string& name, const std::string& value) {
    // An existing value is never overwritten; to change one, call RemoveConfig() first.
    if (name.empty() || m_Values.count(name)) return false;
    m_Values.emplace(name, value);
    return true;
}

bool ConfigService::ParseConfig(const std::string& text, const std::string& file, std::string& error) {
    // Rows collect here, not in m_Values, so an error on a late line leaves the live configs
    // untouched. lineOf remembers where each name was first seen, for the duplicate message.
    std::map<std::string, std::string> parsed;
    std::map<std::string, int> lineOf;
    bool ok = ForEachTextLine(text, [&](std::string_view line, int lineNo) {
        if (line.empty() || line.front() == '#') return true;
        auto fields = DataRowReader::SplitFields(line);
        // Splitting "\tScene.Main\t3" gives "", "Scene.Main" and "3", so the name is field 1 and a
        // row with a value has at least three fields. An empty third field is accepted as an empty
        // value.
        if (fields.size() < 2 || fields[1].empty()) {
            error = Format("{0}:{1}: column 1: config name is missing", file, lineNo);
            return false;
        }
        const std::string& name = fields[1];
        if (fields.size() < 3) {
            error = Format("{0}:{1}: column 2: value of config '{2}' is missing", file, lineNo, name);
            return false;
        }
        if (auto it = lineOf.find(name); it != lineOf.end()) {
            error = Format("{0}:{1}: column 1: config '{2}' is already defined on line {3}", file, lineNo, name,
                           it->second);
            return false;
        }
        if (m_Values.count(name)) {
            error = Format("{0}:{1}: column 1: config '{2}' already exists", file, lineNo, name);
            return false;
        }
        lineOf[name] = lineNo;
        parsed[name] = fields[2];
        return true;
    });
    if (!ok) return false;
    // merge() skips keys the target already holds, but each name was checked against m_Values
    // above, so no entry is dropped here.
    m_Values.merge(parsed);
    return true;
}

void ConfigService::LoadConfig(const std::string& configName, const std::string& assetName, int priority,
                               UserData userData) {
    // The time is stamped at the request, so the reported duration includes the wait in the queue.
    m_Pending.push_back(Pending{configName, assetName, priority, std::move(userData), LoadClockSeconds()});
}

void ConfigService::Update() {
    if (m_Pending.empty()) return;
    std::vector<Pending> batch;
    // Swapping empties m_Pending before the loop, so a LoadConfig() made while the batch runs
    // cannot disturb the iteration and waits for the next Update().
    batch.swap(m_Pending);
    // Higher priority goes first and a stable sort keeps request order among equals: priorities 0,
    // 100, 0 run as second, first, third. Order matters when two files define the same name,
    // because the later one fails.
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Pending& a, const Pending& b) { return a.priority > b.priority; });
    for (auto& p : batch) {
        std::string error;
        std::string text;
        bool ok = false;
        if (p.assetName.empty()) {
            error = "Config asset name is invalid.";
        } else if (std::string readError; !Assets::ReadText(p.assetName, text, &readError)) {
            // The read error already names the asset.
            error = readError.empty() ? Format("Can not read '{0}'.", p.assetName) : readError;
        } else {
            ok = ParseConfig(text, p.assetName, error);
        }
        float duration = static_cast<float>(LoadClockSeconds() - p.requestTime);
        if (!m_Events) {
            // Without an event pool a success passes silently and only failures leave a trace.
            if (!ok) Log::Error(Format("Load config '{0}' failure: {1}", p.configName, error));
            continue;
        }
        if (ok) {
            auto e = m_Events->Acquire<LoadConfigSuccessEventArgs>();
            e->ConfigName = p.configName;
            e->ConfigAssetName = p.assetName;
            e->Duration = duration;
            e->UserData = std::move(p.userData);
            m_Events->Fire(this, std::move(e));
        } else {
            auto e = m_Events->Acquire<LoadConfigFailureEventArgs>();
            e->ConfigName = p.configName;
            e->ConfigAssetName = p.assetName;
            e->ErrorMessage = error;
            e->UserData = std::move(p.userData);
            m_Events->Fire(this, std::move(e));
        }
    }
}

bool ConfigService::GetBool(const std::string& name, bool defaultValue) const {
    auto it = m_Values.find(name);
    if (it == m_Values.end()) return defaultValue;
    bool v = defaultValue;
    if (DataRowReader::ParseBool(it->second, v)) return v;
    Log::Warning(Format("Config '{0}' value '{1}' is not a bool.", name, it->second));
    return defaultValue;
}

int ConfigService::GetInt(const std::string& name, int defaultValue) const {
    auto it = m_Values.find(name);
    if (it == m_Values.end()) return defaultValue;
    // Conversion must consume the whole text: "42" gives 42, while "4.2" stops at the dot, logs
    // the warning and returns the default.
    int v = defaultValue;
    if (DataRowReader::ParseInt(it->second, v)) return v;
    Log::Warning(Format("Config '{0}' value '{1}' is not an int.", name, it->second));
    return defaultValue;
}

float ConfigService::GetFloat(const std::string& name, float defaultValue) const {
    auto it = m_Values.find(name);
    if (it == m_Values.end()) return defaultValue;
    float v = defaultValue;
    if (DataRowReader::ParseFloat(it->second, v)) return v;
    Log::Warning(Format("Config '{0}' value '{1}' is not a number.", name, it->second));
    return defaultValue;
}

std::string ConfigService::GetString(const std::string& name, const std::string& defaultValue) const {
    auto it = m_Values.find(name);
    return it == m_Values.end() ? defaultValue : it->second;
}

}  // namespace tw::fw
