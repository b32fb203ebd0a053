#include "mainscreen/AnimateCloseFormBase.h"

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "mainscreen/UIExtension.h"
#include "core/Constant.h"
#include "core/GameEntry.h"

namespace tw::game {

void AnimateCloseFormBase::AnimateOpen() {
    PlaySound(Constant::Sound::FormOpen);
    if (TweenComponent* in = TweenComponent::Find(gameObject(), "BG_In")) in->Play();
    else Log::Error(Format("Form '{0}' has no \"BG_In\" tween on its root.", gameObject()->name()));
}

void AnimateCloseFormBase::AnimateClose() {
    PlaySound(Constant::Sound::FormClose);
    TweenComponent* frameOut = TweenComponent::FindInChildren(gameObject(), "Frame_Out");
    TweenComponent* bgOut = TweenComponent::Find(gameObject(), "BG_Out");
    if (!frameOut || !bgOut) {
        // Without the tweens the form would never close; close it at once instead of sticking.
        Log::Error(
            Format("Form '{0}' needs a \"Frame_Out\" tween and a \"BG_Out\" tween on its root.", gameObject()->name()));
        Close(true);
        return;
    }
    // The tween lives on this form's object, so the callback cannot outlive the form.
    bgOut->OnComplete.Set([this] {
        if (Available()) Close(true);
    });
    frameOut->Play();
}

void AnimateCloseFormBase::OnClose(bool isShutdown, const fw::UserData& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    TweenComponent::RewindAll(gameObject());
}

}  // namespace tw::game
