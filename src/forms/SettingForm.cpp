/*
 * Runs a dialog whose switches take effect at once: each toggle flips the stored state and then
 * redraws its own picture or text. OnInit only looks up widgets, while OnOpen redraws them from
 * the stored state, gives the buttons their actions and subscribes to LangItemEvent. The language
 * rows are built when the list is first shown, stay in LangItems while the form is open and are
 * destroyed in OnClose. LangItemEvent brings the rows and the language text up to date and hides
 * the list.
 */
#include "forms/SettingForm.h"

#include "core/AssetUtility.h"
#include "core/BigNumberText.h"
#include "core/Events/GameEvents.h"
#include "core/GameEntry.h"
#include "core/LocalizedTextExtensions.h"
#include "core/PersistentDataComponent.h"
#include "core/SoundExtension.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "forms/LangItem.h"
#include "framework/EventPool.h"
#include "framework/LocalizationService.h"
#include "mainscreen/CannonSlot.h"

namespace tw::game {

namespace {

// One of a pair shows: On when on.
void ShowSwitch(GameObject* on, GameObject* off, bool isOn) {
    // Either picture may be missing from the template; the other one still switches.
    if (on) on->SetActive(isOn);
    if (off) off->SetActive(!isOn);
}

void Rewire(tw::Button* button) {
    if (button) button->onClick.RemoveAllListeners();
}

}  // namespace

void SettingForm::OnInit(const fw::UserData& userData) {
    AnimateCloseFormBase::OnInit(userData);
    CloseButton = FieldComponent<Button>("CloseButton");
    SoundButton = FieldComponent<Button>("SoundButton");
    MusicButton = FieldComponent<Button>("MusicButton");
    VibButton = FieldComponent<Button>("VibButton");
    LanguageButton = FieldComponent<Button>("LanguageButton");
    ListCloseButton = FieldComponent<Button>("ListCloseButton");
    NumberFormatButton = FieldComponent<Button>("NumberFormatButton");
    ImgVibOn = FieldObject("ImgVibOn");
    ImgVibOff = FieldObject("ImgVibOff");
    ImgSoundOn = FieldObject("ImgSoundOn");
    ImgSoundOff = FieldObject("ImgSoundOff");
    ImgMusicOn = FieldObject("ImgMusicOn");
    ImgMusicOff = FieldObject("ImgMusicOff");
    LanguageList = FieldObject("LanguageList");
    TitleText = FieldComponent<Text>("TitleText");
    ChangeText = FieldComponent<Text>("ChangeText");
    LanguageText = FieldComponent<Text>("LanguageText");
    NumberFormatText = FieldComponent<Text>("NumberFormatText");
}

void SettingForm::OnOpen(const fw::UserData& userData) {
    AnimateCloseFormBase::OnOpen(userData);
    AnimateOpen();
    // The second value must equal what fw::LanguageCode returns, since RefreshLanguageText finds
    // the current language by comparing the two. The first value serves as term, row name and item
    // key.
    languages = {{"English", "en"}, {"ChineseSimplified", "zh"}, {"ChineseTraditional", "zh-TW"}};
    // This only forgets the pointers; the row objects themselves are destroyed in OnClose.
    LangItems.clear();
    RefreshLanguageText();
    if (LanguageList) LanguageList->SetActive(false);
    // The sound groups store "muted" while the pictures show "on", hence the negation.
    ShowSwitch(ImgMusicOn, ImgMusicOff, !SoundExtension::IsMuted(SoundExtension::MusicGroup));
    ShowSwitch(ImgSoundOn, ImgSoundOff, !SoundExtension::IsMuted(SoundExtension::SoundGroup));
    // Without a save store the switch shows as on.
    ShowSwitch(ImgVibOn, ImgVibOff, !GameEntry::PersistentData || GameEntry::PersistentData->GetVibrateOn());
    ShowNumberFormat();

    // The form is reused across openings: each button keeps exactly one action.
    for (tw::Button* b : {CloseButton, SoundButton, MusicButton, VibButton, LanguageButton, ListCloseButton,
                          NumberFormatButton})
        Rewire(b);
    // The actions must be added after the loop above, which would otherwise strip them again.
    AddButtonListener(CloseButton, [this] { AnimateClose(); });
    AddButtonListener(SoundButton, [this] { ToggleSound(); });
    AddButtonListener(MusicButton, [this] { ToggleMusic(); });
    AddButtonListener(VibButton, [this] { ToggleVibration(); });
    AddButtonListener(LanguageButton, [this] { OpenLanguageList(); });
    AddButtonListener(ListCloseButton, [this] { HideLanguageList(); });
    AddButtonListener(NumberFormatButton, [this] { ToggleNumberFormat(); });

    // The flag prevents a second subscription and tells OnClose whether there is one to remove. It
    // stays false when there is no event component.
    if (GameEntry::Event && !m_Subscribed) {
        GameEntry::Event->Subscribe(LangItemEvent::EventId(), this, &SettingForm::OnLangItemEvent);
        m_Subscribed = true;
    }
}

// Looks up the current language by its code and shows the matching term: "zh-TW" gives
// "ChineseTraditional". A code outside the list, or the empty one used when there is no
// localization service, leaves the text as it was.
void SettingForm::RefreshLanguageText() {
    const std::string code =
        GameEntry::Localization ? fw::LanguageCode(GameEntry::Localization->GetLanguage()) : std::string();
    for (const auto& language : languages) {
        if (language.Second != code) continue;
        LocalizedTextExtensions::SetTerm(LanguageText, language.First);
        return;
    }
}

void SettingForm::ShowNumberFormat() {
    const bool scientific = BigInteger::DisplayFormat() == NumberFormat::Scientific;
    LocalizedTextExtensions::SetTerm(NumberFormatText, scientific ? kTermScientific : kTermLetters);
}

void SettingForm::ToggleSound() {
    // The state is read before the flip, so the old "muted" equals the new "on": if the group was
    // muted, Mute gets false and the On picture shows.
    const bool muted = SoundExtension::IsMuted(SoundExtension::SoundGroup);
    SoundExtension::Mute(SoundExtension::SoundGroup, !muted);
    ShowSwitch(ImgSoundOn, ImgSoundOff, muted);
}

void SettingForm::ToggleMusic() {
    // Same order as in ToggleSound: the old muted state doubles as the new switch position.
    const bool muted = SoundExtension::IsMuted(SoundExtension::MusicGroup);
    SoundExtension::Mute(SoundExtension::MusicGroup, !muted);
    ShowSwitch(ImgMusicOn, ImgMusicOff, muted);
}

void SettingForm::ToggleVibration() {
    auto* d = GameEntry::PersistentData;
    // With no save store there is nowhere to keep the flag, so the switch does not move.
    if (!d) return;
    const bool on = !d->GetVibrateOn();
    d->SetVibrateOn(on);
    ShowSwitch(ImgVibOn, ImgVibOff, on);
}

void SettingForm::ToggleNumberFormat() {
    const bool scientific = BigInteger::DisplayFormat() == NumberFormat::Scientific;
    BigNumberText::ChooseFormat(scientific ? NumberFormat::Letters : NumberFormat::Scientific);
    // Reads the format back from BigInteger, so the label shows what is really in use.
    ShowNumberFormat();
}

void SettingForm::OpenLanguageList() {
    if (!LanguageList) return;
    // Rewound first, so the list's pop-in plays from its start as it shows.
    TweenComponent::RewindAll(LanguageList);
    LanguageList->SetActive(true);
    // Rows are built once per opening of the form; later presses just show the list again. When
    // Panel/Content is missing, LangItems stays empty and the next press tries again.
    if (!LangItems.empty()) return;
    GameObject* content = LanguageList->Find("Panel/Content");
    if (!content) {
        Log::Error("SettingForm's LanguageList has no Panel/Content for its items.");
        return;
    }
    for (const auto& language : languages) {
        GameObject* obj = InstantiateUI(AssetUtility::GetUIItemAssets(kItemTemplate), content);
        if (!obj) return;
        obj->SetName(language.First);
        // Items stack from the top of the content, one row apiece.
        obj->rect().anchoredPosition = {0, -static_cast<float>(LangItems.size()) * (obj->rect().sizeDelta.y + 16)};
        if (auto* item = obj->GetComponent<LangItem>()) item->SetData(language.First, language.Second);
        else Log::Error("Language_List has no LangItem component.");
        // Added only after the row is placed, because the size before the push is this row's
        // index. With rows 84 high the step is 100, so the three rows sit at 0, -100 and -200.
        LangItems.push_back(obj);
    }
}

void SettingForm::HideLanguageList() {
    if (LanguageList && LanguageList->activeSelf()) LanguageList->SetActive(false);
}

// The event's contents are not used: each row refreshes itself and the button text is read again
// from the localization service.
void SettingForm::OnLangItemEvent(const fw::EventSender&, const fw::GameEventArgs&) {
    for (GameObject* obj : LangItems)
        if (auto* item = obj->GetComponent<LangItem>()) item->Refresh();
    RefreshLanguageText();
    HideLanguageList();
}

void SettingForm::OnClose(bool isShutdown, const fw::UserData& userData) {
    AnimateCloseFormBase::OnClose(isShutdown, userData);
    // The event component may already be gone here. The flag is cleared either way, so that the
    // next OnOpen subscribes again.
    if (m_Subscribed && GameEntry::Event)
        GameEntry::Event->Unsubscribe(LangItemEvent::EventId(), this, &SettingForm::OnLangItemEvent);
    m_Subscribed = false;
    if (gameObject()) TweenComponent::RewindAll(gameObject());
    // The rows are destroyed before the list forgets them. The emptied list is also what makes
    // OpenLanguageList build new rows after the next opening.
    for (GameObject* obj : LangItems) GameObject::Destroy(obj);
    LangItems.clear();
}

}  // namespace tw::game
