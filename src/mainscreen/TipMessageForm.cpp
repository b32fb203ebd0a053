/*
 * Shows one short message whose layout depends on the type held in the user data, then closes when
 * its closing tween ends. Opening tries the accepted types in turn, fills either the localized
 * text or the resource text, and then hooks the tween. Closing rewinds the tweens, so the same
 * object can play them again at its next opening.
 */
#include "mainscreen/TipMessageForm.h"

#include <string>

#include "core/Pair.h"
#include "engine/Format.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "core/LocalizedTextExtensions.h"

namespace tw::game {

namespace {
void Show(Component* c, bool show) {
    if (c && c->gameObject()) c->gameObject()->SetActive(show);
}
}  // namespace

void TipMessageForm::OnInit(const fw::UserData& userData) {
    BaseDialogForm::OnInit(userData);
    TextTip = FieldComponent<tw::Text>("TextTip");
    TextResource = FieldComponent<tw::Text>("TextResource");
    ImgDiamond = FieldComponent<tw::Image>("ImgDiamond");
}

void TipMessageForm::OnOpen(const fw::UserData& userData) {
    BaseDialogForm::OnOpen(userData);

    const std::string* term = userData.As<std::string>();
    std::string literal;
    // A plain C string is accepted too. It is copied into a local that outlives the branches
    // below, so term can point to it like a stored string.
    if (const char* const* c = userData.As<const char*>(); c && *c) {
        literal = *c;
        term = &literal;
    }
    if (term) {
        // An empty term leaves the label's current text but still shows it.
        if (!term->empty()) LocalizedTextExtensions::SetTerm(TextTip, *term);
        Show(TextTip, true);
        Show(TextResource, false);
    } else if (const auto* pair = userData.As<Pair<int, std::string>>()) {
        Show(TextTip, true);
        Show(TextResource, false);
        if (!pair->Second.empty()) LocalizedTextExtensions::SetTerm(TextTip, pair->Second);
        LocalizedTextExtensions::SetParameterValueInt(TextTip, pair->First);
    } else if (const auto* withText = userData.As<TipWithText>()) {
        Show(TextTip, true);
        Show(TextResource, false);
        if (!withText->Term.empty()) LocalizedTextExtensions::SetTerm(TextTip, withText->Term);
        LocalizedTextExtensions::SetParameterValueString(TextTip, withText->Text);
    } else if (const int* diamonds = userData.As<int>()) {
        // An amount of 5 reads "+5"; this branch swaps which of the two labels is visible.
        Show(ImgDiamond, true);
        if (TextResource) TextResource->SetText(Format("+{0}", *diamonds));
        Show(TextTip, false);
        Show(TextResource, true);
    }

    TweenComponent* in = TweenComponent::FindInChildren(gameObject(), "Tips_In");
    TweenComponent* out = TweenComponent::FindInChildren(gameObject(), "Tips_Out");
    if (!out) {
        // A toast that never closes would block every later one: close at once instead.
        Log::Error(Format("Form '{0}' has no \"Tips_Out\" tween.", gameObject()->name()));
        Close(true);
        return;
    }
    // The tween lives on this form's object, so the callback cannot outlive the form.
    out->OnComplete.Set([this] {
        // The tween can complete after the form has stopped being available, and closing it again
        // is then skipped.
        if (Available()) Close(true);
    });
    if (in) in->Play();
}

void TipMessageForm::OnClose(bool isShutdown, const fw::UserData& userData) {
    BaseDialogForm::OnClose(isShutdown, userData);
    TweenComponent::RewindAll(gameObject());
}

}  // namespace tw::game
