/*
 * Darkens the main screen during the tutorial and leaves one control open to touches. Opening
 * picks a step, Guide turns it into a rectangle in ClickRect, and LayoutHole fits four bands and a
 * frame around it; the hit test reads the same rectangle. Each frame, the mask and the hands of
 * three steps hide while the popup group holds a form. The manual-fire step has no hole and starts
 * the fade-out that ends in closing.
 */
#include "mainscreen/GuideMaskForm.h"

#include <algorithm>

#include "core/GameEntry.h"
#include "core/UIForms.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "framework/UIManager.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/GuideHelper.h"

namespace tw::game {

namespace {

// A band of the mask at a canvas-space rectangle, given relative to the mask's own corner.
void Place(GameObject* band, const Rect& r) {
    if (!band) return;
    RectTransform& rt = band->rect();
    // With anchors and pivot at the lower-left corner, the position is the band's own corner
    // measured from its parent's, and sizeDelta is its full size.
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.anchoredPosition = {r.x, r.y};
    rt.sizeDelta = {std::max(0.0f, r.w), std::max(0.0f, r.h)};
}

}  // namespace

void GuideMaskForm::OnInit(const fw::UserData& userData) {
    IPxLayout::OnInit(userData);
    MaskImage = FieldObject("MaskImage");
    static constexpr const char* kBands[] = {"Band_Top", "Band_Bottom", "Band_Left", "Band_Right"};
    for (int i = 0; i < 4; ++i) m_Bands[i] = MaskImage ? MaskImage->Find(kBands[i]) : nullptr;
    m_Frame = MaskImage ? MaskImage->Find("Hole_Frame") : nullptr;
}

void GuideMaskForm::OnOpen(const fw::UserData& userData) {
    IPxLayout::OnOpen(userData);
    m_Closing = false;
    Engine* engine = Engine::Current();
    canvas = engine ? engine->world().Find("Canvas") : nullptr;
    if (MaskImage) TweenComponent::RestartById(MaskImage, "GuideMask_In");
    fw::UIForm* main = GameEntry::UI ? UIForms::Find(*GameEntry::UI, UIFormId::GameForm) : nullptr;
    gameForm = main ? dynamic_cast<GameForm*>(main->Logic()) : nullptr;
    // A later step asked for while this form was on its way wins over the one it was opened with.
    GuideStep step = GuideHelper::Instance().PendingMaskStep();
    // The opening data counts only when the helper holds no step. If neither names one, Guide
    // takes its default case and the mask has no hole.
    if (step == GuideStep::UnKnown)
        if (const GuideStep* s = userData.As<GuideStep>()) step = *s;
    Guide(step);
}

void GuideMaskForm::OnClose(bool isShutdown, const fw::UserData& userData) {
    if (MaskImage) TweenComponent::RewindAll(MaskImage);
    ClickRect.reset();
    gameForm = nullptr;
    m_Closing = false;
    IPxLayout::OnClose(isShutdown, userData);
}

void GuideMaskForm::OnUpdate(float dt, float realDt) {
    IPxLayout::OnUpdate(dt, realDt);
    fw::UIGroup* popups = GameEntry::UI ? GameEntry::UI->GetUIGroup("Popup") : nullptr;
    const bool covered = popups && popups->FormCount() > 0;
    if (MaskImage && MaskImage->activeSelf() == covered) MaskImage->SetActive(!covered);
    GuideHelper& guide = GuideHelper::Instance();
    for (GuideStep s : {GuideStep::BuyCannon, GuideStep::CannonCompound, GuideStep::PutCannon})
        if (GameObject* hand = guide.Hand(s))
            if (hand->activeSelf() == covered) hand->SetActive(!covered);
}

void GuideMaskForm::Guide(GuideStep step) {
    // Cleared first, so a step whose control is missing blocks every touch instead of keeping the
    // previous step's hole.
    ClickRect.reset();
    switch (step) {
        case GuideStep::BuyCannon: HitRect(gameForm ? gameForm->GetBuyButton() : nullptr); break;
        case GuideStep::CannonCompound: HitRect(gameForm ? gameForm->GetCompoundGuideObject() : nullptr); break;
        case GuideStep::PutCannon: HitRect(gameForm ? gameForm->GetPutFireGuideObject() : nullptr); break;
        case GuideStep::ManualFire: CloseAnimation(); break;
        default: break;
    }
    LayoutHole();
}

// Takes the rectangle once and moves no band: LayoutHole must follow, and a control that moves
// later needs another Guide call.
void GuideMaskForm::HitRect(GameObject* target) {
    if (!target) return;
    // Both rectangles are in the root canvas's reference pixels.
    ClickRect = target->WorldRect();
}

void GuideMaskForm::LayoutHole() {
    if (!MaskImage) return;
    const Rect m = MaskImage->WorldRect();
    if (!ClickRect) {
        // Without a hole the first band alone covers the whole mask and the other three shrink to
        // nothing.
        Place(m_Bands[0], {0, 0, m.w, m.h});
        for (int i = 1; i < 4; ++i) Place(m_Bands[i], {});
        if (m_Frame) m_Frame->SetActive(false);
        return;
    }
    // The hole in the mask's own coordinates, kept inside it.
    const float x0 = std::clamp(ClickRect->x - m.x, 0.0f, m.w), x1 = std::clamp(ClickRect->x + ClickRect->w - m.x, 0.0f, m.w);
    const float y0 = std::clamp(ClickRect->y - m.y, 0.0f, m.h), y1 = std::clamp(ClickRect->y + ClickRect->h - m.y, 0.0f, m.h);
    // Top and bottom bands span the full width; left and right fill only the hole's height, so no
    // two overlap and darken twice. For a 1000 x 2000 mask and a hole from (300, 200) to (500,
    // 300): top 1000 x 1700 from y 300, bottom 1000 x 200, left 300 x 100, right 500 x 100 from x
    // 500.
    Place(m_Bands[0], {0, y1, m.w, m.h - y1});
    Place(m_Bands[1], {0, 0, m.w, y0});
    Place(m_Bands[2], {0, y0, x0, y1 - y0});
    Place(m_Bands[3], {x1, y0, m.w - x1, y1 - y0});
    if (m_Frame) {
        constexpr float kRim = 10;
        m_Frame->SetActive(true);
        Place(m_Frame, {x0 - kRim, y0 - kRim, x1 - x0 + 2 * kRim, y1 - y0 + 2 * kRim});
    }
}

void GuideMaskForm::CloseAnimation() {
    if (m_Closing) return;
    m_Closing = true;
    TweenComponent* out = MaskImage ? TweenComponent::Find(MaskImage, "GuideMask_Out") : nullptr;
    if (!out) {
        Close();
        return;
    }
    // The tween may finish after this form is gone, so the callback keeps the id and looks the
    // form up again instead of holding a pointer.
    const InstanceId self = GetInstanceId();
    out->OnComplete.Set([self] {
        if (auto* form = dynamic_cast<GuideMaskForm*>(GameObject::ComponentFromId(self)))
            if (form->Available()) form->Close();
    });
    out->Restart();
}

bool GuideMaskForm::IsRaycastLocationValid(Vec2 canvasPoint) const {
    // The mask catches the touch unless it falls in the hole.
    return !(ClickRect && ClickRect->Contains(canvasPoint));
}

void RegisterGuideForms(fw::UIManager& ui) { ui.RegisterLogic<GuideMaskForm>("GuideMaskForm"); }

}  // namespace tw::game
