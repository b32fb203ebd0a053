#pragma once
#include <cstdint>

namespace tw {

// Frame time and scaled game time. The frame step is fixed (1/30 s by default) so that runs are
// the same at any speed; windowed play sleeps to keep the wall clock in step.
class Clock {
public:
    void SetFrameRate(int fps) { m_FrameRate = fps > 0 ? fps : 30; }
    int FrameRate() const { return m_FrameRate; }
    float UnscaledDeltaTime() const { return 1.0f / static_cast<float>(m_FrameRate); }
    float DeltaTime() const { return UnscaledDeltaTime() * m_TimeScale; }
    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float s) { m_TimeScale = s < 0 ? 0 : s; }
    double Time() const { return m_Time; }                  // scaled seconds since start
    double UnscaledTime() const { return m_UnscaledTime; }  // real game seconds since start
    std::int64_t FrameCount() const { return m_Frame; }
    // Called once at the start of each frame.
    void Advance() {
        ++m_Frame;
        m_UnscaledTime += UnscaledDeltaTime();
        m_Time += DeltaTime();
    }
    void Reset() { *this = Clock(); }

private:
    int m_FrameRate = 30;
    float m_TimeScale = 1.0f;
    double m_Time = 0;
    double m_UnscaledTime = 0;
    std::int64_t m_Frame = 0;
};

}  // namespace tw
