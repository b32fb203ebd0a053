/*
 * Collects frame times in two stores: a list of exact samples that is emptied each time it is
 * reported, and a fixed-size histogram that covers the whole run without growing. In both arrays
 * index 0 is the whole frame, 1 the logic and 2 the drawing, and the reports rely on that order.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tw::app {

namespace {
// The sample at the 99th percentile: the smallest value that at least 99% of frames stay within.
std::size_t P99Rank(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(std::ceil(0.99 * n)) - 1; }
}  // namespace

void FrameStats::Add(double logicSeconds, double renderSeconds) {
    const double ms[3] = {(logicSeconds + renderSeconds) * 1000, logicSeconds * 1000, renderSeconds * 1000};
    for (int i = 0; i < 3; ++i) {
        m_Window[i].window.push_back(static_cast<float>(ms[i]));
        m_Run[i].Add(ms[i]);
    }
}

// Summarizes the samples and then empties the list. An empty window returns zeros early, because
// the code below needs at least one element.
FrameStats::Summary FrameStats::Samples::TakeWindow() {
    Summary s;
    s.frames = static_cast<std::int64_t>(window.size());
    if (window.empty()) return s;
    double sum = 0;
    for (float v : window) sum += v;
    s.mean = sum / static_cast<double>(window.size());
    s.worst = *std::max_element(window.begin(), window.end());
    // The rank counts from zero: 10 frames give ceil(9.9) - 1 = 9, the slowest one. nth_element
    // reorders the samples, which is harmless as they are cleared next.
    auto rank = window.begin() + static_cast<std::ptrdiff_t>(P99Rank(window.size()));
    std::nth_element(window.begin(), rank, window.end());
    s.p99 = *rank;
    window.clear();  // keeps its capacity: no allocation once the first window is through
    return s;
}

void FrameStats::Histogram::Add(double ms) {
    ++frames;
    sum += ms;
    worst = std::max(worst, ms);
    // Rounds to the nearest 0.01 ms: 16.667 ms goes to bucket 1667. Times of a second or more
    // share the extra bucket at index kBuckets.
    long bucket = std::lround(std::max(0.0, ms) * 100);
    ++counts[static_cast<std::size_t>(std::min<long>(bucket, kBuckets))];
}

FrameStats::Summary FrameStats::Histogram::Get() const {
    Summary s;
    s.frames = frames;
    if (frames == 0) return s;
    s.mean = sum / static_cast<double>(frames);
    s.worst = worst;
    const std::uint64_t rank = P99Rank(static_cast<std::size_t>(frames));
    std::uint64_t seen = 0;
    for (int b = 0; b <= kBuckets; ++b) {
        seen += counts[static_cast<std::size_t>(b)];
        // The first bucket whose running total passes the rank holds the wanted sample. Rounding
        // can lift a bucket above the true time, hence the cap at worst: a single frame of 5.006
        // ms sits in bucket 501, but p99 reports 5.006, not 5.01.
        if (seen > rank) {
            // Past the last bucket only the worst frame is known exactly.
            s.p99 = b == kBuckets ? worst : std::min(worst, b / 100.0);
            break;
        }
    }
    return s;
}

// Empties all three windows together, so they keep covering the same frames.
FrameStats::Report FrameStats::TakeWindow() {
    return {m_Window[0].TakeWindow(), m_Window[1].TakeWindow(), m_Window[2].TakeWindow()};
}

FrameStats::Report FrameStats::Total() const { return {m_Run[0].Get(), m_Run[1].Get(), m_Run[2].Get()}; }

std::string FrameStats::Format(const Report& r) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "%lld frames: frame mean %.2f ms, p99 %.2f ms, worst %.2f ms "
                  "(logic mean %.2f, p99 %.2f, worst %.2f; render mean %.2f, p99 %.2f, worst %.2f)",
                  static_cast<long long>(r.frame.frames), r.frame.mean, r.frame.p99, r.frame.worst, r.logic.mean,
                  r.logic.p99, r.logic.worst, r.render.mean, r.render.p99, r.render.worst);
    return buf;
}

}  // namespace tw::app
