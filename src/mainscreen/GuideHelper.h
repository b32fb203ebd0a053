#pragma once
// The first-run tutorial: which step is current, the pointing hands on the main screen, the dark
// mask over it for the first four steps. The screens that own the controls pass and guide steps;
// progress is one stored number, so the tutorial resumes where it stopped.
#include <map>
#include <vector>
#include <string>

#include "core/GuideStep.h"
#include "core/IGuideHelper.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace tw::game {

class GameForm;

class GuideHelper final : public IGuideHelper {
public:
    static constexpr const char* SeqGuideKey = "SeqGuideNumber";
    static constexpr const char* kHandAsset = "Guide_Hand";
    static constexpr const char* kCircleAsset = "Image_Ring";
    // Node paths inside the main screen's template.
    static constexpr const char* kBuyPath = "Panel_Bottom/Image_CombineBG/Panel_Function/Button_Buy";
    static constexpr const char* kBoard1Path = "Panel_Bottom/Image_CombineBG/Panel_Combine/Image_CombineBoard1";
    static constexpr const char* kBoard2Path = "Panel_Bottom/Image_CombineBG/Panel_Combine/Image_CombineBoard2";
    static constexpr const char* kLevelButtonPath = "Panel_Title/Panel_Source/Image_Button";
    static constexpr const char* kElecToolPath = "Item/Image_ItemBase1/Image_Item1";
    // The aiming hand and its ring sit this far above the middle of the main screen.
    static constexpr Vec3 kAimOffset{0, 500, 0};

    // The one of the running engine: made on first use, gone with the run.
    static GuideHelper& Instance();
    GuideHelper();
    ~GuideHelper() override;
    GuideHelper(const GuideHelper&) = delete;
    GuideHelper& operator=(const GuideHelper&) = delete;

    // Steps to their hands (instance ids; a destroyed hand resolves to nothing).
    std::map<GuideStep, InstanceId> StepHands;
    // Template asset paths, empty until loaded.
    std::string HandTemplate;
    std::string CircleTemplate;
    InstanceId CircleObj = 0;
    // The main screen's form serial id; 0 until Start.
    int GameFormSerial = 0;
    GuideStep DelayGuide = GuideStep::UnKnown;

    // Called last by the main screen's open.
    void Start(GameForm* gameForm);
    GuideStep GetCurrentStep() const override;
    bool HasPassGuide(GuideStep step) const;
    void PassGuide(GuideStep step) override;
    void Guide(GuideStep step);
    // The electric net was pressed during its step: the hand's tip tells to touch the sea.
    void GuideToolTip();
    // Stores the step; the flag is not used.
    void SetGuideState(GuideStep step, bool hasPass);
    GameObject* CreateGuideHandFormUI(GuideStep step, int uiFormId, const std::string& nodeName, Vec3 offset,
                                      int animFlag, bool toNodeChild);
    void CreateManualFireGuideHand();
    void DestoryGuideHand(GuideStep step);

    // The live hand of a step, or nullptr.
    GameObject* Hand(GuideStep step) const;
    // Each frame of the main screen: the hands of the steps without a mask (and the aiming ring)
    // step aside while a dialog is open, so they never sit on the dialog's own controls.
    void StepAsideForDialogs();
    GameObject* Circle() const { return GameObject::FromId(CircleObj); }
    // The open main screen this tutorial started with, or nullptr.
    GameForm* GetGameForm() const;
    // The step the mask should show when it opens (the latest asked for).
    GuideStep PendingMaskStep() const { return m_MaskStep; }
    // The short tip term shown with each step's hand.
    static const char* TipTerm(GuideStep step);

private:
    void OnHandTemplate(int storedStep);
    void OnCircleTemplate(int storedStep);
    static void SetTip(GameObject* hand, const std::string& term);
    static void KeepTipOnScreen(GameObject* hand);
    // What a step's tip must not cover: the control, and what belongs to it on screen.
    Rect TipKeepOut(GuideStep step, GameObject& node) const;
    // Moves the tip away from the hand, past `area`, on the side it already sits.
    static void KeepTipClearOf(GameObject* hand, const Rect& area);
    std::vector<InstanceId> m_HiddenForDialog;  // what StepAsideForDialogs hid, to show again
    int m_MaskSerial = 0;
    GuideStep m_MaskStep = GuideStep::UnKnown;
};

}  // namespace tw::game
