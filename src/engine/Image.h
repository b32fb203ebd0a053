#pragma once
// UI picture: a sprite (or plain colour) over the element's rect, optionally 9-sliced or filled.
#include "engine/Tween.h"
#include "engine/Graphic.h"
#include "engine/Sprite.h"

namespace tw {

class Image : public Graphic, public IFillable {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
    enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    SpritePtr sprite;  // nullptr: a plain colour rect
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // A plain colour rect whose sides at the canvas's sides carry on to the window's sides, over
    // the bands beside a portrait column on a wider window (a dialog's dim behind its panel).
    bool fillWindow = false;

    void SetSprite(SpritePtr s) { sprite = std::move(s); }
    float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float f) { m_FillAmount = Clamp01(f); }
    // Fill tweens drive the fill amount.
    void SetFill(float f) override { SetFillAmount(f); }
    float Fill() const override { return m_FillAmount; }
    // Rect size = the sprite's pixel size (at 100 canvas pixels per unit).
    void SetNativeSize();

    void Render(RenderContext& ctx) override;
    const char* TypeName() const override { return "Image"; }

    // The drawn area in local space after preserveAspect (the rect otherwise).
    Rect DrawRect() const;

private:
    float m_FillAmount = 1;
};

}  // namespace tw
