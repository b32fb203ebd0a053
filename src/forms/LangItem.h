#pragma once
// One language in the settings form's list: its name in the current language and a check mark on
// the language now in use. Pressing an unchecked one switches the whole game to it, stores it and
// fires LangItemEvent; pressing the checked one does nothing.
//
// Template fields (UIItems/Language_List.json): LangText, ImgCheck; the button is on the root.
#include <string>

#include "core/Pair.h"
#include "engine/Object.h"

namespace tw {
class Button;
class Text;
}  // namespace tw

namespace tw::game {

class LangItem final : public Component {
public:
    tw::Text* LangText = nullptr;
    GameObject* ImgCheck = nullptr;
    Pair<std::string, std::string> language;  // key (name and term), code

    void SetData(const std::string& key, const std::string& code);
    // The check mark shows exactly when the current language's code is this item's.
    void Refresh();
    void OnMark();
    bool Checked() const;

    void Awake() override;
    const char* TypeName() const override { return "LangItem"; }

private:
    void Bind();
    bool m_Bound = false;
};

// Lets templates carry the component ("LangItem").
void RegisterLangItem();

}  // namespace tw::game
