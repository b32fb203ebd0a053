// Messages from the platform side into the running game: the first byte picks one of the
// bridge's methods (or a name it does not have), whether it is delivered at once or queued for
// the next frame, and whether a frame runs after it; the rest is the text argument.
#include <cstddef>
#include <cstdint>
#include <string>

#include "BootedGame.h"
#include "bridge/VellSDKManager.h"
#include "engine/Engine.h"
#include "engine/Message.h"

namespace {

constexpr const char* kMethods[] = {
    "OnRewardVideoCompleted", "OnVideoFailed",   "OnVideoReady",   "PauseGame",        "ResumeGame",
    "BackgroundBonus",        "OnProductBought", "OnBoughtFailed", "OnRestoreProduct",
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tw::fuzz::BootedGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    tw::test::GameRun& run = tw::fuzz::BootedGame();
    tw::MessageBus& bus = run.engine().messages();
    const std::uint8_t control = data[0];
    std::string arg(tw::fuzz::Text(data + 1, size - 1));
    std::string method;
    const std::size_t pick = control & 15;
    if (pick < std::size(kMethods)) {
        method = kMethods[pick];
    } else {
        // A method the bridge does not have: its name is the argument's first line.
        const std::size_t cut = arg.find('\n');
        method = arg.substr(0, cut);
        arg = cut == std::string::npos ? "" : arg.substr(cut + 1);
    }
    const char* object =
        (control & 0x40) && pick >= std::size(kMethods) ? "NoSuchObject" : tw::game::VellSDKManager::ObjectName;
    const bool known = bus.HasMethod(object, method);
    if (control & 0x10) {
        bus.Post(object, method, arg);
        TW_FUZZ_CHECK(run.Frame(), "the game ended after a queued message " + method);
    } else {
        TW_FUZZ_CHECK(bus.Send(object, method, arg) == known, "Send disagrees with HasMethod on " + method);
    }
    if (control & 0x20) TW_FUZZ_CHECK(run.Frame(), "the game ended after " + method);
    return 0;
}
