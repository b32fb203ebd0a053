/*
 * Shows preload progress and load failures on the splash screen. Awake resolves the widgets from
 * the template, enabling subscribes to the progress and failure events, and the handlers end in
 * SetValue or ShowError. Failure messages collect in m_Errors, and the error text is rebuilt from
 * that list each time one arrives. Widgets that did not resolve are skipped, so the others keep
 * working.
 */
#include "startup/SplashSlider.h"

#include <regex>

#include "core/Events/GameEvents.h"
#include "engine/Format.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "framework/Events.h"
#include "framework/LocalizationService.h"
#include "core/GameEntry.h"

namespace tw::game {

namespace {
// Gives nullptr when the bindings, the named object or its component is missing, so callers must
// test the result before use.
template <class T>
T* Bound(const FieldBindings* fields, const char* member) {
    GameObject* o = fields ? fields->Resolve(member) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
}

// A dictionary pattern with {0} holes, or the English one when the dictionary lacks it.
std::string Localized(const std::string& key, const char* fallback, const std::vector<FormatArg>& args) {
    fw::LocalizationService* loc = GameEntry::Localization;
    if (loc && loc->HasRawString(key)) return loc->GetString(key, args);
    return FormatArgs(fallback, args);
}
}  // namespace

void SplashSlider::Awake() {
    auto* fields = gameObject()->GetComponent<FieldBindings>();
    ImgFill = Bound<Image>(fields, "ImgFill");
    TxtValue = Bound<Text>(fields, "TxtValue");
    TxtError = Bound<Text>(fields, "TxtError");
    PanelError = fields ? fields->Resolve("PanelError") : nullptr;
    if (!ImgFill) Log::Warning("Splash slider has no fill image ('ImgFill').");
    if (!TxtValue) Log::Warning("Splash slider has no value text ('TxtValue').");
}

void SplashSlider::OnEnable() { Subscribe(); }
void SplashSlider::OnDisable() { Unsubscribe(); }

void SplashSlider::Subscribe() {
    fw::EventPool* ev = GameEntry::Event;
    // m_Pool doubles as the "subscribed" mark: a second call while it is set must not add the
    // handlers again. Without an event pool nothing is subscribed until the next OnEnable.
    if (!ev || m_Pool) return;
    m_Pool = ev;
    // Every subscription here needs its twin in Unsubscribe, or the pool keeps a handler to a
    // disabled slider.
    ev->Subscribe(ProgressUpdateEvent::EventId(), this, &SplashSlider::OnProgressUpdate);
    ev->Subscribe(fw::LoadConfigFailureEventArgs::EventId(), this, &SplashSlider::OnLoadConfigFailure);
    ev->Subscribe(fw::LoadDataTableFailureEventArgs::EventId(), this, &SplashSlider::OnLoadDataTableFailure);
    ev->Subscribe(fw::LoadDictionaryFailureEventArgs::EventId(), this, &SplashSlider::OnLoadDictionaryFailure);
}

void SplashSlider::Unsubscribe() {
    // A pool that is no longer the bound one has gone with its framework, and our handlers with it.
    if (m_Pool && m_Pool == GameEntry::Event) {
        m_Pool->Unsubscribe(ProgressUpdateEvent::EventId(), this, &SplashSlider::OnProgressUpdate);
        m_Pool->Unsubscribe(fw::LoadConfigFailureEventArgs::EventId(), this, &SplashSlider::OnLoadConfigFailure);
        m_Pool->Unsubscribe(fw::LoadDataTableFailureEventArgs::EventId(), this, &SplashSlider::OnLoadDataTableFailure);
        m_Pool->Unsubscribe(fw::LoadDictionaryFailureEventArgs::EventId(), this,
                            &SplashSlider::OnLoadDictionaryFailure);
    }
    m_Pool = nullptr;
}

// Takes a fraction, not a percentage: 0.25 sets the fill to 0.25 and hands 25 to the text format.
void SplashSlider::SetValue(float value) {
    if (ImgFill) ImgFill->SetFillAmount(value);
    if (TxtValue) TxtValue->SetText(Format(ValueFormat, value * 100.0f));
}

void SplashSlider::OnProgressUpdate(const fw::EventSender&, const fw::GameEventArgs& args) {
    // The cast relies on this handler being subscribed under ProgressUpdateEvent's id alone; the
    // failure handlers depend on their own ids in the same way.
    SetValue(static_cast<const ProgressUpdateEvent&>(args).Value);
}

void SplashSlider::OnLoadConfigFailure(const fw::EventSender&, const fw::GameEventArgs& args) {
    const auto& e = static_cast<const fw::LoadConfigFailureEventArgs&>(args);
    // An empty message falls back to the asset name, so the player still sees which item failed.
    ShowError(e.ErrorMessage.empty() ? e.ConfigAssetName : e.ErrorMessage);
}

void SplashSlider::OnLoadDataTableFailure(const fw::EventSender&, const fw::GameEventArgs& args) {
    const auto& e = static_cast<const fw::LoadDataTableFailureEventArgs&>(args);
    ShowError(e.ErrorMessage.empty() ? e.DataTableAssetName : e.ErrorMessage);
}

void SplashSlider::OnLoadDictionaryFailure(const fw::EventSender&, const fw::GameEventArgs& args) {
    const auto& e = static_cast<const fw::LoadDictionaryFailureEventArgs&>(args);
    ShowError(e.ErrorMessage.empty() ? e.DictionaryAssetName : e.ErrorMessage);
}

SplashSlider::FailurePlace SplashSlider::ParseFailure(const std::string& message) {
    static const std::regex kPlace(R"(^([^:\n]+):(\d+)(?::(\d+))?: ?([\s\S]*)$)");
    static const std::regex kColumn(R"(^column (\d+): ?([\s\S]*)$)");
    FailurePlace place;
    std::smatch m;
    if (!std::regex_match(message, m, kPlace)) {
        place.what = message;
        return place;
    }
    place.file = m[1].str();
    place.line = std::stoi(m[2].str());
    if (m[3].matched) place.column = std::stoi(m[3].str());
    place.what = m[4].str();
    std::smatch c;
    // The match results point into the string they were matched on, so a copy is matched while
    // place.what gets overwritten.
    std::string what = place.what;
    // Handles "Cannon.txt:5: column 3: bad": the first pattern leaves column 0 and "column 3:
    // bad", which is split here into 3 and "bad". A column already found is never replaced.
    if (place.column == 0 && std::regex_match(what, c, kColumn)) {
        place.column = std::stoi(c[1].str());
        place.what = c[2].str();
    }
    return place;
}

void SplashSlider::ShowError(const std::string& failureMessage) {
    // Stored before the text is touched, so Errors() reports the failure even when there is no
    // error text widget.
    m_Errors.push_back(failureMessage);
    RefreshError();
}

void SplashSlider::RefreshError() {
    if (!TxtError) return;
    std::string lines;
    int shown = 0;
    for (const std::string& message : m_Errors) {
        if (shown == MaxErrorsShown) break;
        FailurePlace p = ParseFailure(message);
        std::string where;
        if (p.line > 0 && p.column > 0)
            where = Localized("Splash_ErrorAtColumn", "{0}, line {1}, column {2}", {p.file, p.line, p.column});
        else if (p.line > 0) where = Localized("Splash_ErrorAtLine", "{0}, line {1}", {p.file, p.line});
        if (!lines.empty()) lines += "\n";
        lines += where.empty() ? p.what : where + "\n" + p.what;
        ++shown;
    }
    // With five failures, three are listed and the last line counts the other 2.
    int more = static_cast<int>(m_Errors.size()) - shown;
    if (more > 0) lines += "\n" + Localized("Splash_ErrorMore", "... and {0} more", {more});
    TxtError->SetParameter("Errors", lines);
    // ErrorTerm is only for a text that is not localized yet; a term it already has stays.
    if (!TxtError->IsLocalized()) TxtError->SetTerm(ErrorTerm);
    TxtError->Localize();
    if (PanelError) PanelError->SetActive(true);
    TxtError->gameObject()->SetActive(true);
}

}  // namespace tw::game
