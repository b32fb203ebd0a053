#pragma once
// The settings dialog (form id 15): music, sound and vibration switches, the language list and
// the big-number format. Mute states live in the settings store through the sound groups, the
// vibration flag in the save store ("VibrateOn"), the language in "Setting.Language" and the
// number format in "Setting.NumberFormat".
//
// Template fields: CloseButton, SoundButton, MusicButton, VibButton, LanguageButton,
// ImgVibOn/ImgVibOff, ImgSoundOn/ImgSoundOff, ImgMusicOn/ImgMusicOff, LanguageList (hidden until
// the language button is pressed; its "Content" child takes the items), TitleText, ChangeText
// (the language row's label), LanguageText (the current language on the language button),
// ListCloseButton (the shade behind the open list: hides it), NumberFormatButton and
// NumberFormatText (the current format with an example).
#include <string>
#include <utility>
#include <vector>

#include "core/Pair.h"
#include "mainscreen/AnimateCloseFormBase.h"

namespace tw {
class Button;
class GameObject;
class Text;
}  // namespace tw

namespace tw::game {

class LangItem;

class SettingForm final : public AnimateCloseFormBase {
public:
    static constexpr const char* kItemTemplate = "Language_List";
    static constexpr const char* kTermLetters = "Setting_FormatLetters";
    static constexpr const char* kTermScientific = "Setting_FormatScientific";

    tw::Button* CloseButton = nullptr;
    tw::Button* SoundButton = nullptr;
    tw::Button* MusicButton = nullptr;
    tw::Button* VibButton = nullptr;
    tw::Button* LanguageButton = nullptr;
    tw::Button* ListCloseButton = nullptr;
    tw::Button* NumberFormatButton = nullptr;
    GameObject* ImgVibOn = nullptr;
    GameObject* ImgVibOff = nullptr;
    GameObject* ImgSoundOn = nullptr;
    GameObject* ImgSoundOff = nullptr;
    GameObject* ImgMusicOn = nullptr;
    GameObject* ImgMusicOff = nullptr;
    GameObject* LanguageList = nullptr;
    tw::Text* TitleText = nullptr;
    tw::Text* ChangeText = nullptr;
    tw::Text* LanguageText = nullptr;
    tw::Text* NumberFormatText = nullptr;
    std::vector<GameObject*> LangItems;
    // Key (language name and term) and code, in list order.
    std::vector<Pair<std::string, std::string>> languages;

    void ToggleSound();
    void ToggleMusic();
    void ToggleVibration();
    void ToggleNumberFormat();
    void OpenLanguageList();
    void HideLanguageList();
    void OnLangItemEvent(const fw::EventSender& sender, const fw::GameEventArgs& e);

    void OnInit(const fw::UserData& userData) override;
    void OnOpen(const fw::UserData& userData) override;
    void OnClose(bool isShutdown, const fw::UserData& userData) override;
    const char* TypeName() const override { return "SettingForm"; }

private:
    void RefreshLanguageText();
    void ShowNumberFormat();
    bool m_Subscribed = false;
};

}  // namespace tw::game
