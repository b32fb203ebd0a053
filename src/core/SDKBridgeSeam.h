#pragma once
// How the core layer reaches the platform bridge, which sits in a layer above it.
//
// The bridge fills the hooks when it is installed: AttachBridge adds its component to the freshly
// made "SDKManager" object and runs its Init; each Send fills the matching analytics record of
// that component and sends it. The senders below create the bridge object first
// (Global::SDKManager), so the object's life is the same with or without the bridge. Without a
// hook (core on its own, in tests) a send is only logged (debug).
#include <functional>
#include <string>

namespace tw {
class GameObject;
}

namespace tw::game {

struct SDKBridgeHooks {
    std::function<void(GameObject& sdkManager)> AttachBridge;
    // CannonUnlock record: TW_Lv, TW_Chap.
    std::function<void(GameObject& sdkManager, int level, const std::string& chapter)> SendCannonUnlock;
    // OfflineReward record: TW_time (seconds away), TW_level (saved player level).
    std::function<void(GameObject& sdkManager, int seconds, int playerLevel)> SendOfflineReward;
    // PGuide record: TW_Step.
    std::function<void(GameObject& sdkManager, int step)> SendGuide;
};

class SDKBridgeSeam {
public:
    SDKBridgeSeam() = delete;

    static SDKBridgeHooks& Hooks();

    // Called by Global::SDKManager on the new object, before it is named.
    static void AttachBridge(GameObject& sdkManager);
    static void SendCannonUnlock(int level, const std::string& chapter);
    static void SendOfflineReward(int seconds, int playerLevel);
    static void SendGuide(int step);
};

}  // namespace tw::game
