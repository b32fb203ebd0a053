#pragma once
// The skill purchase dialog (form id 6), opened from a skill row of UpgradeForm with an
// UpgradeConfirmData: it shows the current and next level and value and sells the next level for
// coins or for diamonds. It does not store the level: each purchase fires UpgradeEvent, which the
// upgrade screen beneath it hears and stores.
//
// Template fields: TitleText, CurLevelText, CurLevelPanel, NextLevelText, CurValueText,
// NextValueText, CoinButton, CoinBlock, DiamondButton, DiamondBlock, CoinText, DiamondText,
// SkillImage, CloseButton, MaxPanel, MaxLevelText, MaxValueText, ImageBG (tween "Panel_Scale"),
// DescText.
#include <string>

#include "core/DataTables/DRUpgrade.h"
#include "engine/Sprite.h"
#include "mainscreen/AnimateCloseFormBase.h"

namespace tw {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace tw

namespace tw::game {

struct UpgradeConfirmData {
    SpritePtr ImageSprite;  // the skill's icon
    DRUpgrade::UpCategory Category = DRUpgrade::UpCategory::NetProbability;
    std::string Title;
    int Level = 0;  // the skill's saved level; each purchase raises it
};

class UpgradeConfirmForm final : public AnimateCloseFormBase {
public:
    // How the dialog writes a skill's effect: "+25%" / "-5%" for the percentages (the effect x 100
    // in single precision, up to 7 significant digits), "x1.1" for the factors and counts.
    static std::string ValueText(DRUpgrade::UpCategory category, const DRUpgrade& row);

    tw::Text* TitleText = nullptr;
    tw::Text* CurLevelText = nullptr;
    GameObject* CurLevelPanel = nullptr;
    tw::Text* NextLevelText = nullptr;
    tw::Text* CurValueText = nullptr;
    tw::Text* NextValueText = nullptr;
    tw::Button* CoinButton = nullptr;
    GameObject* CoinBlock = nullptr;
    tw::Button* DiamondButton = nullptr;
    GameObject* DiamondBlock = nullptr;
    tw::Text* CoinText = nullptr;
    tw::Text* DiamondText = nullptr;
    tw::Image* SkillImage = nullptr;
    tw::Button* CloseButton = nullptr;
    GameObject* MaxPanel = nullptr;
    tw::Text* MaxLevelText = nullptr;
    tw::Text* MaxValueText = nullptr;
    GameObject* ImageBG = nullptr;
    tw::Text* DescText = nullptr;

    UpgradeConfirmData Data;

    void OnCoinButtonClick();
    void OnDiamondButtonClick();
    void OnResourceChanged(const fw::EventSender& sender, const fw::GameEventArgs& e);

    void OnInit(const fw::UserData& userData) override;
    void OnOpen(const fw::UserData& userData) override;
    void OnClose(bool isShutdown, const fw::UserData& userData) override;
    const char* TypeName() const override { return "UpgradeConfirmForm"; }

private:
    void RefreshTexts();
    void RefreshCoinBlock();
    void RefreshDiamondBlock();
    // The row the next purchase buys, or nullptr at the top.
    const DRUpgrade* NextRow() const;
    void Bought();
    void FireUpgrade();

    bool m_Subscribed = false;
};

}  // namespace tw::game
