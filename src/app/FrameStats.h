#pragma once
// Frame times for --stats: the work of each frame (not the sleep to the frame budget), split into
// logic and drawing, summed up as mean, 99th percentile and worst, for the last few seconds and
// for the whole run.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tw::app {

class FrameStats {
public:
    struct Summary {
        std::int64_t frames = 0;
        double mean = 0, p99 = 0, worst = 0;  // milliseconds
    };

    // One frame: its logic and its drawing, in seconds.
    void Add(double logicSeconds, double renderSeconds);
    // The frames added since the last call (then starts a new window), and the whole run.
    // Over the window the figures are exact; over the run, p99 is to 0.01 ms (up to 1 s).
    struct Report {
        Summary frame, logic, render;
    };
    Report TakeWindow();
    Report Total() const;
    // "frame mean 3.20 ms, p99 5.10 ms, worst 7.80 ms (logic ..., render ...)".
    static std::string Format(const Report& r);

private:
    struct Samples {
        std::vector<float> window;  // milliseconds
        Summary TakeWindow();
    };
    struct Histogram {
        static constexpr int kBuckets = 100000;  // 0.01 ms each
        std::vector<std::uint32_t> counts = std::vector<std::uint32_t>(kBuckets + 1, 0);
        std::int64_t frames = 0;
        double sum = 0, worst = 0;
        void Add(double ms);
        Summary Get() const;
    };
    std::array<Samples, 3> m_Window;  // frame, logic, render
    std::array<Histogram, 3> m_Run;
};

}  // namespace tw::app
