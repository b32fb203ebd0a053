/*
 * Drives one row of a language list: it finds the row's widgets, shows its term and lets a press
 * switch the game's language. Awake and SetData both go through Bind, so whichever runs first
 * wires the row. The check mark doubles as state: Checked reads the mark's active flag, and OnMark
 * does nothing while it is on.
 */
#include "forms/LangItem.h"

#include "core/Constant.h"
#include "core/Events/GameEvents.h"
#include "core/GameEntry.h"
#include "core/LocalizedTextExtensions.h"
#include "core/SoundExtension.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/Widgets.h"
#include "framework/EventPool.h"
#include "framework/LocalizationService.h"
#include "framework/SettingService.h"

namespace tw::game {

namespace {
// Empty without a localization service. Refresh then leaves the mark off, since it also rejects an
// item whose own code is empty.
std::string CurrentCode() {
    return GameEntry::Localization ? fw::LanguageCode(GameEntry::Localization->GetLanguage()) : std::string();
}
}  // namespace

void LangItem::Awake() { Bind(); }

void LangItem::Bind() {
    if (m_Bound) return;
    m_Bound = true;
    GameObject* root = gameObject();
    if (auto* fb = root->GetComponent<FieldBindings>()) {
        if (GameObject* t = fb->Resolve("LangText")) LangText = t->GetComponent<Text>();
        ImgCheck = fb->Resolve("ImgCheck");
    }
    if (auto* button = root->GetComponent<Button>()) {
        // Listeners already on the button are dropped, so a press runs just the one added here.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] {
            SoundExtension::PlaySound(Constant::Sound::ButtonTap);
            OnMark();
        });
    }
}

void LangItem::SetData(const std::string& key, const std::string& code) {
    Bind();
    language = {key, code};
    LocalizedTextExtensions::SetTerm(LangText, key);
    Refresh();
}

bool LangItem::Checked() const { return ImgCheck && ImgCheck->activeSelf(); }

void LangItem::Refresh() {
    if (ImgCheck) ImgCheck->SetActive(!language.Second.empty() && CurrentCode() == language.Second);
}

void LangItem::OnMark() {
    if (Checked()) return;
    fw::LocalizationService* loc = GameEntry::Localization;
    // Only a language the package knows is checked, stored and announced.
    if (!loc || !loc->SetLanguage(language.Second)) return;
    // This lights the mark of this row alone; the row that was checked before keeps its mark until
    // its own Refresh runs.
    if (ImgCheck) ImgCheck->SetActive(true);
    if (GameEntry::Setting) {
        // SetLanguage took the code, but the key is what gets stored, so whoever reads this
        // setting must look the language up by key.
        GameEntry::Setting->SetString(Constant::Setting::Language, language.First);
        GameEntry::Setting->Save();
    }
    if (GameEntry::Event) GameEntry::Event->Fire(this, GameEntry::Event->Acquire<LangItemEvent>());
}

void RegisterLangItem() {
    ComponentRegistry::Instance().Register("LangItem", [](GameObject& owner, const Json&, TemplateContext&) -> Component* {
        return owner.AddComponent<LangItem>();
    });
}

}  // namespace tw::game
