// The desktop stand-in's note of when the run was last alive, which the next start's offline
// bonus counts from: a run that is killed must not be paid again for the time it was played.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bridge/DesktopGameActivity.h"
#include "engine/Message.h"
#include "support/TempDir.h"

namespace tw::game {
namespace {

TEST(DesktopStamp, MovesEveryHalfMinuteWhileThePlayerIsHereAndStaysWhileAway) {
    tw::test::TempDir data("stamp");
    MessageBus bus;
    DesktopGameActivity activity(bus, data.str(), DesktopAdsAnswer::Complete);
    std::int64_t now = 1000;
    activity.Now = [&] { return now; };
    auto stamp = [&]() -> std::string {
        const auto lines = tw::test::ReadLines(data / DesktopGameActivity::LastExitFile);
        return lines.size() == 1 ? lines[0] : "<" + std::to_string(lines.size()) + " lines>";
    };
    struct Step {
        std::int64_t at;
        int minimize;  // 1 minimise, -1 restore, 0 neither, before the frame's Update
        const char* expected;
    };
    const std::vector<Step> steps = {
        {1000, 0, "1000"},   // the first frame notes the start
        {1029, 0, "1000"},   // not yet half a minute
        {1030, 0, "1030"},
        {1031, 1, "1030"},   // minimised: the time away is the bonus's to count
        {1500, 0, "1030"},
        {1600, -1, "1600"},  // back: noted at once, the time away was paid on restore
        {1610, 0, "1600"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        now = s.at;
        if (s.minimize) activity.OnMinimized(s.minimize > 0);
        activity.Update();
        EXPECT_EQ(stamp(), s.expected);
    }
    now = 1615;
    activity.Shutdown();
    EXPECT_EQ(stamp(), "1615");
    // Only the stamp itself is left in the folder.
    EXPECT_FALSE(std::filesystem::exists(data / (std::string(DesktopGameActivity::LastExitFile) + ".part")));
}

}  // namespace
}  // namespace tw::game
