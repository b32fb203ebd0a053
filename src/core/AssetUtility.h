/*
 * Each path is a fixed folder, the given name and a fixed extension joined together, with no state
 * and no check that the file exists. The name goes in unchanged, so it must not bring its own
 * extension.
 */
#pragma once
// Turns the short asset names of tables and constants into paths under the asset root.
#include <string>

namespace tw::game {

class AssetUtility {
public:
    static std::string GetConfigAsset(const std::string& n) { return "Game/Configs/" + n + ".txt"; }
    static std::string GetDataTableAsset(const std::string& n) { return "Game/DataTables/" + n + ".txt"; }
    static std::string GetSceneAsset(const std::string& n) { return "Game/Scenes/" + n + ".json"; }
    static std::string GetMusicAsset(const std::string& n) { return "Game/Music/" + n + ".mp3"; }
    static std::string GetSoundAsset(const std::string& n) { return "Game/Sounds/" + n + ".mp3"; }
    static std::string GetEntityAsset(const std::string& n) { return "Game/Entities/" + n + ".json"; }
    static std::string GetUIFormAsset(const std::string& n) { return "Game/UI/UIForms/" + n + ".json"; }
    static std::string GetUIItemAssets(const std::string& n) { return "Game/UI/UIItems/" + n + ".json"; }
    static std::string GetEffectAssets(const std::string& n) { return "Game/Effect/" + n + ".json"; }
    // Cannon icons and cannon base icons both resolve here, so their names share one folder and
    // must differ if the pictures do.
    static std::string GetUITextureAssets(const std::string& n) { return "Game/Textures/UI/" + n + ".png"; }
    // For example, "S_Net2" becomes "Game/Textures/Scene/S_Net2.png".
    static std::string GetSceneTextureAssets(const std::string& n) { return "Game/Textures/Scene/" + n + ".png"; }
    static std::string GetFishTextureAssets(const std::string& n) { return "Game/Textures/Fish/" + n + ".png"; }
    // Ball pictures have a folder of their own, so a cannon row's BulletIcon does not resolve
    // through the UI texture path.
    static std::string GetCannonBallTextureAssets(const std::string& n) {
        return "Game/Textures/CannonBalls/" + n + ".png";
    }
    static std::string GetAnimationAssets(const std::string& n) { return "Game/Animations/" + n + ".json"; }
};

}  // namespace tw::game
