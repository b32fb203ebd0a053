/*
 * Checks that a BaseService drives the Clock handed to Init: speed and frame rate are read back
 * from the clock, a pause is a time scale of zero, and refused values leave both unchanged.
 */
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "framework/BaseService.h"
#include "FrameworkTestUtil.h"

namespace tw::fw {
namespace {

TEST(BaseService, PauseRestoresThePreviousSpeed) {
    Clock clock;
    BaseService base;
    base.Init(&clock);
    base.SetFrameRate(30);
    EXPECT_EQ(clock.FrameRate(), 30);
    base.SetGameSpeed(2.0f);
    EXPECT_FLOAT_EQ(clock.TimeScale(), 2.0f);
    base.Pause();
    EXPECT_TRUE(base.IsPaused());
    EXPECT_FLOAT_EQ(clock.TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(base.GameSpeed(), 0.0f);
    base.Resume();
    EXPECT_FLOAT_EQ(clock.TimeScale(), 2.0f);

    // A speed set while paused waits for the resume.
    base.Pause();
    base.SetGameSpeed(0.5f);
    EXPECT_FLOAT_EQ(clock.TimeScale(), 0.0f);
    base.Resume();
    EXPECT_FLOAT_EQ(clock.TimeScale(), 0.5f);

    // The reset is made while paused, so it must end the pause as well as set the scale to 1, and
    // the 0.5 from before must not return.
    base.Pause();
    base.ResetNormalGameSpeed();
    EXPECT_FALSE(base.IsPaused());
    EXPECT_TRUE(base.IsNormalGameSpeed());
    EXPECT_FLOAT_EQ(clock.TimeScale(), 1.0f);
}

TEST(BaseService, InvalidValuesAreRefused) {
    Clock clock;
    BaseService base;
    base.Init(&clock);
    fwtest::LogCapture log;
    base.SetGameSpeed(-1.0f);
    base.SetFrameRate(0);
    EXPECT_FLOAT_EQ(clock.TimeScale(), 1.0f);
    // No valid rate was set in this test, so 30 is also the service's default.
    EXPECT_EQ(base.FrameRate(), 30);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Game speed '-1' is invalid."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Frame rate '0' is invalid."));
    base.SetQualityLevel(2);
    base.SetVSyncCount(-3);
    EXPECT_EQ(base.QualityLevel(), 2);
    EXPECT_EQ(base.VSyncCount(), 0);
}

}  // namespace
}  // namespace tw::fw
