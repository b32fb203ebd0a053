#pragma once
// The toast. User data: a term (std::string), a Pair<int, std::string> (term with parameter
// "Int"), a TipWithText (term with parameter "String"), or an int (diamonds gained, "+{0}"). It closes itself when
// "Tips_Out" completes.
//
// Template fields: "TextTip" (localized Text), "TextResource" (Text), "ImgDiamond" (Image).
#include <string>

#include "mainscreen/BaseDialogForm.h"

namespace tw {
class Text;
class Image;
}  // namespace tw

namespace tw::game {

struct TipWithText {
    std::string Term;
    std::string Text;
};

class TipMessageForm : public BaseDialogForm {
public:
    tw::Text* TextTip = nullptr;
    tw::Text* TextResource = nullptr;
    tw::Image* ImgDiamond = nullptr;

    const char* TypeName() const override { return "TipMessageForm"; }

    void OnInit(const fw::UserData& userData) override;
    void OnOpen(const fw::UserData& userData) override;
    void OnClose(bool isShutdown, const fw::UserData& userData) override;
};

}  // namespace tw::game
