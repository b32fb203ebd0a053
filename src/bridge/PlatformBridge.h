#pragma once
// Puts the platform bridge into a run: the core's seam, the fish's vibration, the simulated video
// form and the desktop stand-in for the Java side.
#include <string>

#include "bridge/DesktopGameActivity.h"

namespace tw {
class MessageBus;
}
namespace tw::fw {
class UIManager;
}

namespace tw::game {

DesktopGameActivity& StartPlatformBridge(fw::UIManager& ui, MessageBus& bus, const std::string& dataDir,
                                         DesktopAdsAnswer answer);
// The run ends: the stand-in notes the time (for the next start's background bonus) and goes.
void StopPlatformBridge();

}  // namespace tw::game
