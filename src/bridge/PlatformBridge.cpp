/*
 * Starts the bridge hooks, the video form and the desktop activity, in that order, and takes the
 * activity down again at the end.
 */
#include "bridge/PlatformBridge.h"

#include "bridge/RewardedVideoForm.h"
#include "bridge/VellSDKManager.h"
#include "framework/UIManager.h"

namespace tw::game {

DesktopGameActivity& StartPlatformBridge(fw::UIManager& ui, MessageBus& bus, const std::string& dataDir,
                                         DesktopAdsAnswer answer) {
    InstallSDKBridge();
    RegisterRewardedVideoForm(ui);
    return InstallDesktopPlatform(bus, dataDir, answer);
}

// The stamp is written first, while the activity still exists; without one nothing is stamped.
void StopPlatformBridge() {
    if (DesktopGameActivity* activity = CurrentDesktopActivity()) activity->Shutdown();
    UninstallDesktopPlatform();
}

}  // namespace tw::game
