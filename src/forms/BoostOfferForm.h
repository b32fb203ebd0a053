#pragma once
// The timed-boost offers (double earning, more fish, double bullets): they show how long the boost
// lasts and, for a watched video, fire the main-screen event that starts it. The form grants
// nothing else; the main screen applies the same duration.
//
// Template fields: CloseButton, DurationText, AdButton.
#include "core/Events/GameEvents.h"
#include "forms/OfferForms.h"

namespace tw {
class Button;
class Text;
}  // namespace tw

namespace tw::game {

class BoostOfferForm : public OfferFormBase {
public:
    tw::Button* CloseButton = nullptr;
    tw::Text* DurationText = nullptr;
    tw::Button* AdButton = nullptr;

    // The parameter that holds the boost's seconds, and the event a watched video fires.
    const char* DurationParam() const { return m_DurationParam; }
    GameFormEvent::GameFormEventType BoostEvent() const { return m_Event; }

    void OnInit(const fw::UserData& userData) override;
    void OnOpen(const fw::UserData& userData) override;

protected:
    BoostOfferForm(AdType adType, const char* durationParam, GameFormEvent::GameFormEventType event)
        : OfferFormBase(adType), m_DurationParam(durationParam), m_Event(event) {}
    void OnVideoWatched() override;

private:
    const char* m_DurationParam;
    GameFormEvent::GameFormEventType m_Event;
};

}  // namespace tw::game
