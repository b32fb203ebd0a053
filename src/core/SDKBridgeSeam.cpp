/*
 * Passes each analytics send, and the set-up of the bridge object, to the hook installed for it,
 * and writes a debug line when it cannot. The hooks sit in one shared record that the bridge fills
 * through Hooks().
 */
#include "core/SDKBridgeSeam.h"

#include "core/Global.h"
#include "engine/Format.h"
#include "engine/Log.h"

namespace tw::game {

SDKBridgeHooks& SDKBridgeSeam::Hooks() {
    // Built on the first call, so a hook can be installed even during static initialisation.
    static SDKBridgeHooks hooks;
    return hooks;
}

void SDKBridgeSeam::AttachBridge(GameObject& sdkManager) {
    if (Hooks().AttachBridge) Hooks().AttachBridge(sdkManager);
    else Log::Debug("No platform bridge yet: the SDKManager object is empty.");
}

void SDKBridgeSeam::SendCannonUnlock(int level, const std::string& chapter) {
    GameObject* sdk = Global::SDKManager();
    // Both tests matter: the hook takes the object by reference, and calling an empty
    // std::function throws.
    if (sdk && Hooks().SendCannonUnlock) Hooks().SendCannonUnlock(*sdk, level, chapter);
    else
        Log::Debug(
            Format("Analytics TW_cannon_unlock TW_Lv={0} TW_Chap={1} (no platform bridge yet).", level, chapter));
}

void SDKBridgeSeam::SendOfflineReward(int seconds, int playerLevel) {
    GameObject* sdk = Global::SDKManager();
    if (sdk && Hooks().SendOfflineReward) Hooks().SendOfflineReward(*sdk, seconds, playerLevel);
    else
        Log::Debug(Format("Analytics TW_offline_reward TW_time={0} TW_level={1} (no platform bridge yet).", seconds,
                          playerLevel));
}

void SDKBridgeSeam::SendGuide(int step) {
    GameObject* sdk = Global::SDKManager();
    if (sdk && Hooks().SendGuide) Hooks().SendGuide(*sdk, step);
    else Log::Debug(Format("Analytics TW_Guide TW_Step={0} (no platform bridge yet).", step));
}

}  // namespace tw::game
