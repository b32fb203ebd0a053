#pragma once
// The tutorial's dark mask (form 18) over the main screen for its first steps: four dark bands
// leave a hole over the control to use, and only touches inside that hole reach the screen below.
#include <optional>

#include "core/GuideStep.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "mainscreen/IPxLayout.h"

namespace tw {
class GameObject;
}
namespace tw::fw {
class UIManager;
}

namespace tw::game {

class GameForm;

class GuideMaskForm final : public IPxLayout, public IHitTestFilter {
public:
    const char* TypeName() const override { return "GuideMaskForm"; }

    GameObject* MaskImage = nullptr;
    GameForm* gameForm = nullptr;
    GameObject* canvas = nullptr;  // the scene's "Canvas", when there is one
    // Canvas-space rectangle touches pass through; none: every touch is blocked.
    std::optional<Rect> ClickRect;

    void Guide(GuideStep step);
    // The hole over this object's rectangle.
    void HitRect(GameObject* target);
    // Fades the mask out, then closes.
    void CloseAnimation();
    bool IsRaycastLocationValid(Vec2 canvasPoint) const override;

    void OnInit(const fw::UserData& userData) override;
    void OnOpen(const fw::UserData& userData) override;
    void OnClose(bool isShutdown, const fw::UserData& userData) override;
    // A dialog over the main screen (a new cannon, an offer) takes the touches: the mask and the
    // hand step aside until it closes.
    void OnUpdate(float dt, float realDt) override;

private:
    void LayoutHole();
    GameObject* m_Bands[4] = {};  // top, bottom, left, right
    GameObject* m_Frame = nullptr;
    bool m_Closing = false;
};

void RegisterGuideForms(fw::UIManager& ui);

}  // namespace tw::game
