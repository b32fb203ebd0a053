#pragma once
// Frame rate, game speed, pause, and the quality values the renderer applies.
namespace tw {
class Clock;
}

namespace tw::fw {

class BaseService {
public:
    // The engine clock that frame rate and game speed drive; may be null (values are then only
    // kept here).
    void Init(Clock* clock);

    int FrameRate() const { return m_FrameRate; }
    // Values below 1 are refused with a warning.
    void SetFrameRate(int fps);

    // Game speed is the clock's time scale. Negative speeds are refused with a warning. While
    // paused the new speed is remembered and takes effect on Resume().
    float GameSpeed() const { return m_Paused ? 0.0f : m_GameSpeed; }
    void SetGameSpeed(float speed);
    bool IsNormalGameSpeed() const { return !m_Paused && m_GameSpeed == 1.0f; }
    // Back to 1 and no longer paused.
    void ResetNormalGameSpeed();

    // Time scale 0 until Resume(), which restores the speed in force before.
    void Pause();
    void Resume();
    bool IsPaused() const { return m_Paused; }

    int QualityLevel() const { return m_QualityLevel; }
    void SetQualityLevel(int level) { m_QualityLevel = level; }
    // 0 = off; the renderer reads it (tests and headless runs never sync).
    int VSyncCount() const { return m_VSyncCount; }
    void SetVSyncCount(int count) { m_VSyncCount = count < 0 ? 0 : count; }

private:
    void Apply();
    Clock* m_Clock = nullptr;
    int m_FrameRate = 30;
    float m_GameSpeed = 1.0f;
    bool m_Paused = false;
    int m_QualityLevel = 5;
    int m_VSyncCount = 0;
};

}  // namespace tw::fw
