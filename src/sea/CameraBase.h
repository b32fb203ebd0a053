#pragma once
// On the main camera: fits the view so the full 1080-wide design stays visible on taller screens,
// and shakes while a tool or a dying boss asks for it.
#include "engine/Math.h"
#include "engine/Object.h"

namespace tw {
class Camera;
}

namespace tw::game {

class CameraBase : public Component {
public:
    float standard_width = 1080;
    float standard_height = 1920;

    const char* TypeName() const override { return "CameraBase"; }
    void Awake() override;
    void Update(float dt) override;
    bool WantsUpdate() const override { return true; }

    void Shake() { ShakeFlag = true; }
    void StopShake() { ShakeFlag = false; }
    bool IsShaking() const { return ShakeFlag; }
    void SetCameraSize();
    // The orthographic size for a screen: grown by standard aspect / screen aspect on taller screens.
    static float FittedSize(float baseSize, float screenWidth, float screenHeight, float standardWidth,
                            float standardHeight);
    Vec3 GetDeltaPos() const { return deltaPos; }

    // The main camera's CameraBase (created on first use), or nullptr without an engine.
    static CameraBase* Main();

private:
    float device_width = 1080;
    float device_height = 1920;
    Vec3 deltaPos{};
    bool ShakeFlag = false;
    float m_BaseSize = 0;
};

void RegisterCameraBaseComponent();

}  // namespace tw::game
