#include <gtest/gtest.h>

#include "app/FrameStats.h"

using tw::app::FrameStats;

// 200 frames: the p99 is the 198th fastest, so the two slowest stay out of it and the third is it.
TEST(FrameStats, MeanP99AndWorstOverTheWindowAndTheRun) {
    FrameStats stats;
    for (int i = 0; i < 197; ++i) stats.Add(0.001, 0.002);  // 3 ms frames
    stats.Add(0.010, 0.002);
    stats.Add(0.030, 0.020);
    stats.Add(0.001, 0.0025);
    FrameStats::Report w = stats.TakeWindow();
    EXPECT_EQ(w.frame.frames, 200);
    EXPECT_NEAR(w.frame.mean, (197 * 3 + 12 + 50 + 3.5) / 200.0, 1e-6);
    EXPECT_NEAR(w.frame.p99, 3.5, 1e-6);
    EXPECT_NEAR(w.frame.worst, 50, 1e-6);
    EXPECT_NEAR(w.logic.p99, 1, 1e-6);
    EXPECT_NEAR(w.logic.worst, 30, 1e-6);
    EXPECT_NEAR(w.render.p99, 2, 1e-6);
    EXPECT_NEAR(w.render.worst, 20, 1e-6);

    // A new window starts empty; the run keeps everything (p99 to 0.01 ms).
    stats.Add(0.002, 0.001);
    EXPECT_EQ(stats.TakeWindow().frame.frames, 1);
    FrameStats::Report run = stats.Total();
    EXPECT_EQ(run.frame.frames, 201);
    EXPECT_NEAR(run.frame.worst, 50, 1e-6);
    EXPECT_NEAR(run.frame.mean, (198 * 3 + 3.5 + 12 + 50) / 201.0, 1e-6);
    EXPECT_NEAR(run.frame.p99, 3.5, 0.006);
    EXPECT_NEAR(run.logic.p99, 2, 0.006);
}

TEST(FrameStats, EmptyAndOverlongFrames) {
    FrameStats stats;
    FrameStats::Report none = stats.TakeWindow();
    EXPECT_EQ(none.frame.frames, 0);
    EXPECT_EQ(none.frame.worst, 0);
    // Beyond the run histogram's second: the worst frame is still exact.
    stats.Add(2.5, 0);
    FrameStats::Report run = stats.Total();
    EXPECT_NEAR(run.frame.p99, 2500, 1e-6);
    EXPECT_NEAR(run.frame.worst, 2500, 1e-6);
    EXPECT_NE(FrameStats::Format(run).find("p99 2500.00 ms"), std::string::npos) << FrameStats::Format(run);
}
