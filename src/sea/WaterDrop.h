#pragma once
// A splash: plays "WaterDrop_Scale" and hides when "WaterDrop_Fade" completes.
#include "sea/Entity.h"

namespace tw {
class TweenComponent;
}

namespace tw::game {

class WaterDrop : public Entity {
public:
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    const char* TypeName() const override { return "WaterDrop"; }

private:
    TweenComponent* m_FadeTween = nullptr;
    int m_FadeHook = 0;
};

}  // namespace tw::game
