/*
 * Runs a countdown in place of a real video and posts one outcome, completed or failed, to the
 * object named in the request. The countdown, the close button and a close from outside all lead
 * to an outcome, and a done flag keeps a second one from being posted. A close during shutdown
 * posts none.
 */
#include "bridge/RewardedVideoForm.h"

#include <cmath>

#include "bridge/DesktopGameActivity.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Message.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/Widgets.h"
#include "core/GameEntry.h"

namespace tw::game {

namespace {
template <class T>
T* Bound(GameObject* root, const char* member) {
    // A missing binding is logged and gives null. The callers test for that, so the countdown
    // still runs and reports with parts of the template absent.
    auto* fields = root ? root->GetComponent<FieldBindings>() : nullptr;
    GameObject* obj = fields ? fields->Resolve(member) : nullptr;
    T* c = obj ? obj->GetComponent<T>() : nullptr;
    if (!c) Log::Error(std::string("RewardedVideoForm: the template binds no '") + member + "'.");
    return c;
}
}  // namespace

void RewardedVideoForm::OnInit(const fw::UserData& userData) {
    fw::UIFormLogic::OnInit(userData);
    m_CountdownText = Bound<Text>(CachedObject(), "CountdownText");
    m_ProgressFill = Bound<Image>(CachedObject(), "ProgressFill");
    m_CloseButton = Bound<Button>(CachedObject(), "CloseButton");
}

// The state is reset on every opening, not in OnInit, so a form opened again starts with a full
// countdown. Without a request in the user data the default names are used.
void RewardedVideoForm::OnOpen(const fw::UserData& userData) {
    fw::UIFormLogic::OnOpen(userData);
    m_Request = userData.As<RewardedVideoRequest>() ? *userData.As<RewardedVideoRequest>() : RewardedVideoRequest{};
    m_Remaining = Duration;
    m_Done = false;
    if (m_CloseButton) m_CloseListener = m_CloseButton->onClick.AddListener([this] { CloseEarly(); });
    Refresh();
}

void RewardedVideoForm::OnClose(bool isShutdown, const fw::UserData& userData) {
    // Without this, opening the same form again would leave two listeners on the button.
    if (m_CloseButton) m_CloseButton->onClick.RemoveListener(m_CloseListener);
    m_CloseListener = 0;
    // Closed from outside while playing (the app quits): the asker hears of a failed video.
    if (!m_Done && !isShutdown) {
        m_Done = true;
        if (Engine* e = Engine::Current())
            e->messages().Post(m_Request.Object, m_Request.FailedMethod, std::string(kClosedEarly));
    }
    fw::UIFormLogic::OnClose(isShutdown, userData);
}

void RewardedVideoForm::OnUpdate(float dt, float realDt) {
    fw::UIFormLogic::OnUpdate(dt, realDt);
    if (m_Done) return;
    // A paused game does not stop the video; an app in the background does.
    DesktopGameActivity* activity = CurrentDesktopActivity();
    if (activity && activity->Away()) return;
    m_Remaining -= realDt;
    if (m_Remaining <= 0.0f) {
        // Overshoot is cut to zero so that the last refresh shows 0 and a full bar.
        m_Remaining = 0.0f;
        Refresh();
        Finish(m_Request.CompletedMethod);
        return;
    }
    Refresh();
}

void RewardedVideoForm::CloseEarly() {
    if (m_Done) return;
    Finish(m_Request.FailedMethod, std::string(kClosedEarly));
}

void RewardedVideoForm::Finish(const std::string& method, const std::string& arg) {
    // Set before closing, because OnClose would otherwise take this for an unfinished video and
    // post a failure as well.
    m_Done = true;
    if (Engine* e = Engine::Current()) e->messages().Post(m_Request.Object, method, arg);
    if (fw::UIManager* ui = GameEntry::UI; ui && Available()) ui->CloseUIForm(this);
}

void RewardedVideoForm::Refresh() {
    if (m_CountdownText) {
        // Rounded up, so 0 appears only at the end. With 4.2 of 5 seconds left the text is 5 and
        // the bar is filled to 0.16.
        m_CountdownText->SetParameter("Int", std::to_string(static_cast<int>(std::ceil(m_Remaining))));
    }
    if (m_ProgressFill) m_ProgressFill->SetFillAmount(1.0f - m_Remaining / Duration);
}

void RegisterRewardedVideoForm(fw::UIManager& ui) { ui.RegisterLogic<RewardedVideoForm>("RewardedVideoForm"); }

}  // namespace tw::game
