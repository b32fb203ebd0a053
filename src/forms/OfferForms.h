#pragma once
// The eight offer dialogs: three timed boosts, the diamond gift, the tool cooldown cut, the
// treasure prize, the offline earnings and the star rating. All but the rating share one pattern:
// the close button closes, the video button asks for a rewarded video of the form's AdType, and a
// watched video of that type grants the reward and closes. Once a dialog has paid or started to
// close it answers nothing more, so a second tap during the close animation cannot pay twice.
#include <optional>

#include "core/IAdSource.h"
#include "mainscreen/AnimateCloseFormBase.h"

namespace tw {
class Button;
}
namespace tw::fw {
class UIManager;
}

namespace tw::game {

// Registers the logics of the eight offer forms with the UI manager.
void RegisterOfferForms(fw::UIManager& ui);

class OfferFormBase : public AnimateCloseFormBase, public IAdSource {
public:
    AdType OfferAdType() const { return m_AdType; }
    // Paid or closing: the buttons and later videos do nothing.
    bool Answered() const { return m_Answered; }

    // Ignores another asker's type, a failed video and a dialog that has already answered.
    void AdEvent(bool played, AdType adType) final;

    void OnOpen(const fw::UserData& userData) override;
    void OnClose(bool isShutdown, const fw::UserData& userData) override;

protected:
    explicit OfferFormBase(AdType adType) : m_AdType(adType) {}

    // Wires the close button (tap sound, close) and the video button (tap sound, video request).
    void BindOfferButtons(tw::Button* closeButton, tw::Button* videoButton);
    // The reward of a watched video; the dialog closes right after.
    virtual void OnVideoWatched() = 0;
    // Answers for good and runs the close animation.
    void CloseOffer();
    // Reopened: answering again is allowed.
    void ResetAnswer() { m_Answered = false; }

private:
    AdType m_AdType;
    bool m_Answered = false;
};

namespace OfferFormsShared {

// A parameter's value as a whole number, or nothing (warned) when the row is missing or does not
// read as one.
std::optional<int> ParamInt(const char* name);
// A parameter's value as a decimal number, or nothing (warned).
std::optional<float> ParamNumber(const char* name);

}  // namespace OfferFormsShared

}  // namespace tw::game
