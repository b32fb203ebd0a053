#pragma once
// A chapter's sea backdrop: fades its sprites in on show and out before it leaves, so one sea
// blends into the next on a chapter change.
#include <map>
#include <vector>

#include "sea/Entity.h"

namespace tw {
class SpriteRenderer;
}

namespace tw::game {

class Sea : public Entity {
public:
    static constexpr float FadeDuration = 0.5f;

    const char* TypeName() const override { return "Sea"; }
    void OnInit(const fw::UserData& userData) override;
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    void OnUpdate(float dt, float realDt) override;

    // Fades every sprite to transparent, then hides the sea (which fires SeaHidden).
    void FadeOut();
    bool IsFadingOut() const { return m_FadingOut; }

private:
    Task FadeInCo();
    Task FadeOutCo();
    void SetAlphaAt(float t, bool fadingIn);
    // A taller screen shows more sea than the art's 10.8 x 19.2 units: stretch the backdrop over it.
    void CoverView();

    std::map<SpriteRenderer*, float> AlphaList;
    std::vector<SpriteRenderer*> SrList;
    bool m_FadingOut = false;
};

}  // namespace tw::game
