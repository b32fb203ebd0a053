/*
 * Shows a banner in one of two modes and reports the outcome as an event when the closing tween
 * completes. OnInit looks up the template's objects, then OnOpen turns the user data into Chapter,
 * whose null or non-null value selects the panel, sound and title tween. Finish reads the same
 * pointer again to select the event, so Chapter must stay unchanged between opening and closing.
 */
#include "forms/BossForm.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "core/AssetUtility.h"
#include "core/Constant.h"
#include "core/DataTables/DRChapter.h"
#include "core/DataTables/DRParam.h"
#include "core/LocalizedTextExtensions.h"
#include "engine/Format.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "forms/ChapterForms.h"

namespace tw::game {

using namespace ChapterFormsShared;

namespace {
void SetShown(GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
}  // namespace

int BossForm::CooldownMinutes() {
    const DRParam* p = DRParam::Find(kCooldownParam);
    if (!p) {
        Log::Error(Format("Parameter '{0}' is missing from the parameter table.", kCooldownParam));
        return 0;
    }
    // strtol sets errno on a range error but does not clear it on success, so an old ERANGE would
    // reject a good value.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(p->Value.c_str(), &end, 10);
    // Rejects text without digits, text with anything after the number, and values beyond int
    // where long is wider. "30" gives 30, while "" and "30m" give 0.
    if (end == p->Value.c_str() || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) {
        Log::Error(Format("Parameter '{0}' is not a whole number: '{1}'.", kCooldownParam, p->Value));
        return 0;
    }
    return static_cast<int>(v);
}

void BossForm::OnInit(const fw::UserData& userData) {
    UGuiForm::OnInit(userData);
    StartPanel = FieldObject("StartPanel");
    FailedPanel = FieldObject("FailedPanel");
    BossImage = FieldComponent<tw::Image>("BossImage");
    CDText = FieldComponent<tw::Text>("CDText");
}

void BossForm::OnOpen(const fw::UserData& userData) {
    UGuiForm::OnOpen(userData);
    Chapter = userData.Pointer<const DRChapter>();
    // The row may be handed over as a const or a non-const pointer, and the user data is asked for
    // each type separately.
    if (!Chapter) Chapter = userData.Pointer<DRChapter>();
    const bool failed = !Chapter;
    // Separates a null row pointer, which counts as a failed challenge, from a value of another
    // type, which closes the form without an event.
    const bool chapterPointer = userData.As<const DRChapter*>() || userData.As<DRChapter*>();
    if (failed && userData.HasValue() && !chapterPointer) {
        // Neither a start nor a failure: answering either would be a guess.
        Log::Warning("BossForm takes the boss level's chapter row, or nothing after a failed challenge.");
        Close(true);
        return;
    }

    GameObject* root = gameObject();
    TweenComponent* frameIn = TweenComponent::Find(root, "Frame_In");
    TweenComponent* frameClose = TweenComponent::Find(root, "Frame_Close");
    if (!frameClose) {
        // The banner covers the screen and nothing else would end it: answer at once.
        Log::Error(Format("Form '{0}' has no \"Frame_Close\" tween on its root.", root->name()));
        // Chapter is already set here, so this early answer sends the same event as the normal end
        // would.
        Finish();
        return;
    }
    // The tweens live on this form's objects, so the callbacks cannot outlive the form.
    frameClose->OnComplete.Set([this] {
        if (Available()) Finish();
    });

    SetShown(StartPanel, !failed);
    SetShown(FailedPanel, failed);
    if (!failed) {
        if (BossImage)
            if (SpritePtr boss = LoadSprite(AssetUtility::GetFishTextureAssets(Chapter->Icon)))
                BossImage->SetSprite(boss);
        if (frameIn)
            frameIn->OnComplete.Set([this] {
                if (!Available()) return;
                PlaySound(Constant::Sound::BossIn);
                TweenComponent::PlayById(StartPanel, "Title_Show");
            });
    } else {
        LocalizedTextExtensions::SetParameterValueInt(CDText, CooldownMinutes());
        if (frameIn)
            frameIn->OnComplete.Set([this] {
                if (!Available()) return;
                PlaySound(Constant::Sound::BossFailed);
                TweenComponent::PlayById(FailedPanel, "TitleFail_Show");
            });
    }

    PlaySound(Constant::Sound::FormOpen);
    // Started last: the panels and both completion callbacks are in place before the first frame
    // moves.
    if (frameIn) frameIn->Play();
    else Log::Error(Format("Form '{0}' has no \"Frame_In\" tween on its root.", root->name()));
}

void BossForm::Finish() {
    // The event's std::any holds a const DRChapter*, so a receiver has to cast to exactly that
    // type.
    if (Chapter) FireBackground(this, BgCommonEventType::BossChallengeStart, Chapter);
    else FireGameForm(this, GameFormEvent::GameFormEventType::BossFormFailed);
    PlaySound(Constant::Sound::FormClose);
    Close();
}

void BossForm::OnClose(bool isShutdown, const fw::UserData& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    TweenComponent::RewindAll(gameObject());
}

}  // namespace tw::game
