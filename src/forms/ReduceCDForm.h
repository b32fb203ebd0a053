#pragma once
// The tool cooldown cut (form id 13), opened by a press on a tool that is cooling down. User
// data: Pair<int, SpritePtr> (the tool flag: 1 electric net, 2 laser, anything else the
// weakening cloud; the tool button's picture). It counts the cooldown down live and closes by
// itself when it ends; a watched video or "Item_CD_Reduce_Diamond" diamonds end it at once
// through the main screen (ReduceCD with the flag).
//
// Template fields: Icon, CdText, CdSlider (a filled image), AdButton, DiamondButton, DiamondText,
// CloseButton, DiamondBlock (shown when the diamonds do not reach the price at open).
#include <string>

#include "core/DataTables/DRUpgrade.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "forms/OfferForms.h"

namespace tw {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace tw

namespace tw::game {

class PersistentDataComponent;

class ReduceCDForm final : public OfferFormBase {
public:
    static constexpr const char* kPriceParam = "Item_CD_Reduce_Diamond";
    static constexpr const char* kTipNotEnoughDiamonds = "Tips_NotEnoughDiamonds";

    ReduceCDForm() : OfferFormBase(AdType::ReduceCD) {}

    tw::Image* Icon = nullptr;
    tw::Text* CdText = nullptr;
    tw::Image* CdSlider = nullptr;
    tw::Button* AdButton = nullptr;
    tw::Button* DiamondButton = nullptr;
    tw::Text* DiamondText = nullptr;
    tw::Button* CloseButton = nullptr;
    tw::GameObject* DiamondBlock = nullptr;

    int Flag = 3;
    int Diamonds = 0;  // price of ending the cooldown
    int CdTime = 0;    // the tool's cooldown in seconds

    // Flag 1 electric net, 2 laser, else the weakening cloud.
    static DRUpgrade::UpCategory ToolCategory(int flag);
    // The cooldown of the tool at its saved level: the part after ";" of its row's effect; 0
    // (logged) when the row is missing or does not read.
    static int ToolCooldown(int flag, PersistentDataComponent& data);
    // The countdown text: minutes as a plain number, seconds always two digits.
    static std::string CountdownText(int seconds);

    void OnInit(const fw::UserData& userData) override;
    void OnOpen(const fw::UserData& userData) override;
    void OnClose(bool isShutdown, const fw::UserData& userData) override;
    const char* TypeName() const override { return "ReduceCDForm"; }

    void OnDiamondButtonClick();

protected:
    void OnVideoWatched() override;

private:
    static tw::Task CountDownCo(ReduceCDForm* form, float t);
    void FireReduceCD();
    tw::SequenceId m_CountDown = 0;
};

}  // namespace tw::game
