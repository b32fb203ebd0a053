/*
 * Keeps frame rate, speed and pause as its own state and pushes the results to the clock. Speed
 * and pause changes both go through Apply(), which sends 0 while paused, so pausing leaves the
 * stored speed intact.
 */
#include "framework/BaseService.h"

#include <cmath>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace tw::fw {

void BaseService::Init(Clock* clock) {
    m_Clock = clock;
    if (m_Clock) m_Clock->SetFrameRate(m_FrameRate);
    Apply();
}

void BaseService::Apply() {
    if (m_Clock) m_Clock->SetTimeScale(GameSpeed());
}

void BaseService::SetFrameRate(int fps) {
    if (fps < 1) {
        Log::Warning(Format("Frame rate '{0}' is invalid.", fps));
        return;
    }
    m_FrameRate = fps;
    if (m_Clock) m_Clock->SetFrameRate(fps);
}

void BaseService::SetGameSpeed(float speed) {
    // NaN fails every comparison, so the negated test catches it along with negatives; isfinite()
    // rejects infinity.
    if (!(speed >= 0) || !std::isfinite(speed)) {
        Log::Warning(Format("Game speed '{0}' is invalid.", speed));
        return;
    }
    m_GameSpeed = speed;
    Apply();
}

void BaseService::ResetNormalGameSpeed() {
    m_Paused = false;
    m_GameSpeed = 1.0f;
    Apply();
}

void BaseService::Pause() {
    m_Paused = true;
    Apply();
}

void BaseService::Resume() {
    m_Paused = false;
    Apply();
}

}  // namespace tw::fw
