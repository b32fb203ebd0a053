#pragma once
// The two text assets that ship with the game: the build information and the default
// localization dictionary, both read once at launch.
#include <optional>
#include <string>

#include "engine/Object.h"

namespace tw::game {

struct BuildInfo {
    std::string GameVersion;
    int InternalVersion = 0;
    // A version-check service; nothing in the startup chain calls it.
    std::string CheckVersionUrl;
};

class BuildDataComponent final : public Component {
public:
    // Asset names of the texts ("" = none).
    void SetBuildInfoTextAsset(std::string assetName) { m_BuildInfoTextAsset = std::move(assetName); }
    void SetDefaultDictionaryTextAsset(std::string assetName) { m_DefaultDictionaryTextAsset = std::move(assetName); }
    const std::string& BuildInfoTextAsset() const { return m_BuildInfoTextAsset; }
    const std::string& DefaultDictionaryTextAsset() const { return m_DefaultDictionaryTextAsset; }

    // The parsed build information, or nullptr.
    const tw::game::BuildInfo* BuildInfo() const { return m_BuildInfo ? &*m_BuildInfo : nullptr; }

    void InitBuildInfo();
    // Into the localization service bound in GameEntry.
    void InitDefaultDictionary();

    // JSON object text to BuildInfo; nullopt (with the reason in *error) when it is not one.
    static std::optional<tw::game::BuildInfo> ParseBuildInfo(const std::string& text, const std::string& file,
                                                             std::string* error);

    const char* TypeName() const override { return "BuildData"; }

private:
    std::string m_BuildInfoTextAsset;
    std::string m_DefaultDictionaryTextAsset;
    std::optional<tw::game::BuildInfo> m_BuildInfo;
};

}  // namespace tw::game
