/*
 * Registers the offer dialogs by name, holds the answer-once logic they share and reads number
 * parameters for them. m_Answered is the gate: OnOpen clears it, while a watched video, CloseOffer
 * and OnClose set it. The button handlers and AdEvent test it before acting. The video button
 * passes the form to ShowRewardVideo as the ad source, and AdEvent takes the result.
 */
#include "forms/OfferForms.h"

#include "core/DataTables/DRParam.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Widgets.h"
#include "forms/ChapterForms.h"
#include "forms/DiamondExchangeForm.h"
#include "forms/DoubleBulletForm.h"
#include "forms/DoubleEarningForm.h"
#include "forms/MoreFishForm.h"
#include "forms/OfflineForm.h"
#include "forms/ReduceCDForm.h"
#include "forms/ReviewForm.h"
#include "forms/TreasureForm.h"
#include "framework/DataRow.h"
#include "framework/UIManager.h"

namespace tw::game {

void RegisterOfferForms(fw::UIManager& ui) {
    ui.RegisterLogic<DoubleEarningForm>("DoubleEarningForm");
    ui.RegisterLogic<MoreFishForm>("MoreFishForm");
    ui.RegisterLogic<DoubleBulletForm>("DoubleBulletForm");
    ui.RegisterLogic<DiamondExchangeForm>("DiamondExchangeForm");
    ui.RegisterLogic<ReduceCDForm>("ReduceCDForm");
    ui.RegisterLogic<TreasureForm>("TreasureForm");
    ui.RegisterLogic<OfflineForm>("OfflineForm");
    ui.RegisterLogic<ReviewForm>("ReviewForm");
}

void OfferFormBase::OnOpen(const fw::UserData& userData) {
    AnimateCloseFormBase::OnOpen(userData);
    AnimateOpen();
    // OnClose leaves the flag set, so without this reset a reopened dialog would ignore its
    // buttons.
    m_Answered = false;
}

void OfferFormBase::OnClose(bool isShutdown, const fw::UserData& userData) {
    m_Answered = true;
    // A video that ends after the dialog has gone pays nothing here.
    ChapterFormsShared::ForgetAdSource(this);
    AnimateCloseFormBase::OnClose(isShutdown, userData);
}

void OfferFormBase::BindOfferButtons(tw::Button* closeButton, tw::Button* videoButton) {
    AddButtonListener(closeButton, [this] {
        if (!m_Answered) CloseOffer();
    });
    AddButtonListener(videoButton, [this] {
        // Asking is not answering: after a failed video the flag is still clear, and the player
        // can try again or close.
        if (!m_Answered) ChapterFormsShared::ShowRewardVideo(this, m_AdType);
    });
}

void OfferFormBase::AdEvent(bool played, AdType adType) {
    if (!played || adType != m_AdType || m_Answered || !Available()) return;
    // Set before the reward is paid, so a repeated callback stops at the check above, even one
    // that arrives during OnVideoWatched.
    m_Answered = true;
    OnVideoWatched();
    AnimateClose();
}

void OfferFormBase::CloseOffer() {
    m_Answered = true;
    AnimateClose();
}

namespace OfferFormsShared {

// The optional keeps a parameter whose value is 0 apart from one that cannot be read; the caller
// picks the fallback.
std::optional<int> ParamInt(const char* name) {
    const DRParam* row = DRParam::Find(name);
    int value = 0;
    if (!row || !fw::DataRowReader::ParseInt(row->Value, value)) {
        Log::Warning(Format("Parameter '{0}' is missing or not a whole number.", name));
        return std::nullopt;
    }
    return value;
}

std::optional<float> ParamNumber(const char* name) {
    const DRParam* row = DRParam::Find(name);
    float value = 0;
    if (!row || !fw::DataRowReader::ParseFloat(row->Value, value)) {
        Log::Warning(Format("Parameter '{0}' is missing or not a number.", name));
        return std::nullopt;
    }
    return value;
}

}  // namespace OfferFormsShared

}  // namespace tw::game
