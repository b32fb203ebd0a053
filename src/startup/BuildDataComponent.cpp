/*
 * Turns two named text assets into startup data: one is parsed as JSON into the build information
 * kept here, the other goes as text to the localization service in GameEntry. Both Init methods
 * log a failure and return, so the caller gets no error from them. The asset names have to be set
 * before the Init calls, since an empty name reads as an empty text.
 */
#include "startup/BuildDataComponent.h"

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/Template.h"
#include "engine/Log.h"
#include "framework/LocalizationService.h"
#include "core/GameEntry.h"

namespace tw::game {

namespace {
// The asset's text, or "" when it is not named, missing or unreadable.
std::string ReadAssetText(const std::string& assetName) {
    std::string text;
    if (assetName.empty() || !Assets::ReadText(assetName, text)) return {};
    return text;
}

}  // namespace

std::optional<tw::game::BuildInfo> BuildDataComponent::ParseBuildInfo(const std::string& text, const std::string& file,
                                                                      std::string* error) {
    using nlohmann::json;
    json j;
    if (!tw::ParseJson(text, file, j, error)) return std::nullopt;
    if (!j.is_object()) {
        if (error) *error = file + ":1: expected a JSON object";
        return std::nullopt;
    }
    tw::game::BuildInfo info;
    // Tests the type before the conversion, so a value of the wrong kind ends in a message rather
    // than in get. For example, an InternalVersion written as "7" fails is_number_integer and is
    // reported as having to be an integer.
    auto field = [&](const char* key, auto& out, bool (json::*is)() const noexcept, const char* what) {
        auto it = j.find(key);
        if (it == j.end()) return true;  // absent keys keep their defaults
        if (!((*it).*is)()) {
            if (error) *error = file + ": '" + key + "' must be " + what;
            return false;
        }
        out = it->get<std::decay_t<decltype(out)>>();
        return true;
    };
    if (!field("GameVersion", info.GameVersion, &json::is_string, "a string")) return std::nullopt;
    if (!field("InternalVersion", info.InternalVersion, &json::is_number_integer, "an integer")) return std::nullopt;
    if (!field("CheckVersionUrl", info.CheckVersionUrl, &json::is_string, "a string")) return std::nullopt;
    return info;
}

void BuildDataComponent::InitBuildInfo() {
    std::string text = ReadAssetText(m_BuildInfoTextAsset);
    if (text.empty()) {
        Log::Info("Build info can not be found or empty.");
        return;
    }
    std::string error;
    // A failed parse clears an earlier result here, while the return above for an empty text
    // leaves it in place.
    m_BuildInfo = ParseBuildInfo(text, m_BuildInfoTextAsset, &error);
    if (!m_BuildInfo) {
        Log::Warning("Parse build info failure.");
        Log::Warning(error);
    }
}

void BuildDataComponent::InitDefaultDictionary() {
    std::string text = ReadAssetText(m_DefaultDictionaryTextAsset);
    if (text.empty()) {
        Log::Info("Default dictionary can not be found or empty.");
        return;
    }
    // The service must be bound by now; without one the text is dropped with the same warning as
    // one that does not parse.
    if (!GameEntry::Localization || !GameEntry::Localization->ParseDictionary(text))
        Log::Warning("Parse default dictionary failure.");
}

}  // namespace tw::game
