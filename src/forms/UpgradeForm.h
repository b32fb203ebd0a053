#pragma once
// The upgrade screen (form id 5): three tabs of permanent upgrades. Base rows (damage and the three
// fish earnings) are bought with coins at one press; skill rows open UpgradeConfirmForm, which
// offers coins or diamonds; tool rows are bought with diamonds at one press. Each tab has a dot
// that shows while something on it can be afforded.
//
// Template fields: the tabs (BaseToggle, SkillToggle, ToolsToggle, BasePanel, SkillPanel,
// ToolsPanel, BaseTipObject, SkillTipObject, ToolTipObject, CloseButton), the button sprites
// EnableImage and DisableImage, and per category the row objects named in kBaseNames,
// kSkillNames and kToolNames.
#include <array>
#include <optional>
#include <string>

#include "core/DataTables/DRUpgrade.h"
#include "engine/Sprite.h"
#include "mainscreen/ResourceBarBase.h"

namespace tw {
class Button;
class GameObject;
class Image;
class Text;
class Toggle;
}  // namespace tw

namespace tw::game {

class VellSDKManager;

class UpgradeForm final : public ResourceBarBase {
public:
    using UpCategory = DRUpgrade::UpCategory;

    // The template names of one base row.
    struct BaseNames {
        UpCategory Category;
        const char *Button, *CostText, *LevelText, *ImageLight, *ValueText, *NextValueText, *Arrow,
            *CurLevelText, *BlockPanel, *UnlockPanel, *Max;
    };
    struct BaseRow {
        UpCategory Category = UpCategory::Hurt;
        tw::Button* Button = nullptr;
        tw::Text* CostText = nullptr;
        tw::Text* LevelText = nullptr;  // unlock requirement, parameters "Int1" / "Int2"
        GameObject* ImageLight = nullptr;
        tw::Text* ValueText = nullptr;
        tw::Text* NextValueText = nullptr;
        GameObject* Arrow = nullptr;
        tw::Text* CurLevelText = nullptr;
        GameObject* BlockPanel = nullptr;
        GameObject* UnlockPanel = nullptr;
        GameObject* Max = nullptr;
    };
    // A skill row's objects are its prefix + Block, ReqLevelText, Button, LevelText, Image,
    // TitleText; its dot has a name of its own.
    struct SkillNames {
        UpCategory Category;
        const char* Prefix;
        const char* Tip;
    };
    struct SkillRow {
        UpCategory Category = UpCategory::NetProbability;
        GameObject* Block = nullptr;
        tw::Text* ReqLevelText = nullptr;  // parameter "Chap"
        tw::Button* Button = nullptr;
        tw::Text* LevelText = nullptr;
        tw::Image* Image = nullptr;
        tw::Text* TitleText = nullptr;
        GameObject* Tip = nullptr;
    };
    // A tool row's objects are its prefix + each of the suffixes below.
    struct ToolNames {
        UpCategory Category;
        const char* Prefix;
    };
    struct ToolRow {
        UpCategory Category = UpCategory::Electrified;
        GameObject* IconBlock = nullptr;
        tw::Text* LevelText = nullptr;
        GameObject* DurationLockText = nullptr;
        GameObject* RangeLockText = nullptr;
        tw::Text* DurationLowText = nullptr;
        tw::Text* DurationHighText = nullptr;
        tw::Text* RangeLowText = nullptr;
        tw::Text* RangeHighText = nullptr;
        GameObject* ButtonBlock = nullptr;
        GameObject* ImageLight = nullptr;
        tw::Button* Button = nullptr;
        tw::Text* ReqText = nullptr;  // parameter "Chap"
        GameObject* UnlockStatic = nullptr;
        GameObject* MaxText = nullptr;
        tw::Text* DiamondText = nullptr;
        GameObject* DurationArrow = nullptr;
        GameObject* RangeArrow = nullptr;
    };

    // Rows in the order the tabs initialise them.
    static const std::array<BaseNames, 4> kBaseNames;
    static const std::array<SkillNames, 7> kSkillNames;
    static const std::array<ToolNames, 3> kToolNames;

    // "{0}%" of the nearest integer to e x 100 + 100 (single precision; halves go to the even one).
    static std::string PercentText(float effect);

    tw::Toggle* BaseToggle = nullptr;
    tw::Toggle* SkillToggle = nullptr;
    tw::Toggle* ToolsToggle = nullptr;
    GameObject* BasePanel = nullptr;
    GameObject* SkillPanel = nullptr;
    GameObject* ToolsPanel = nullptr;
    GameObject* BaseTipObject = nullptr;
    GameObject* SkillTipObject = nullptr;
    GameObject* ToolTipObject = nullptr;
    tw::Button* CloseButton = nullptr;
    SpritePtr EnableImage;   // affordable
    SpritePtr DisableImage;  // not affordable

    std::array<BaseRow, 4> BaseRows;
    std::array<SkillRow, 7> SkillRows;
    std::array<ToolRow, 3> ToolRows;

    int CurLevel = 0;  // the player's level code, taken at open
    bool BaseTip = false;
    bool SkillTip = false;
    bool ToolTip = false;
    VellSDKManager* manager = nullptr;

    // 0 base, 1 skills, 2 tools; re-initialises the tab also when it is already shown.
    void SwitchToggle(int index);
    void OnUpgrade(const fw::EventSender& sender, const fw::GameEventArgs& e);
    void OnResourceChanged(const fw::EventSender& sender, const fw::GameEventArgs& e) override;

    void HandleTip(int level, UpCategory category);
    void UpdateBaseButton(const DRUpgrade& nextRow);
    void UpdateToolButton(const DRUpgrade& nextRow);
    void UpdateBaseTip();
    void UpdateSkillTip();
    void UpdateToolTip();

    void OnBaseButtonClick(UpCategory category);
    void OnSkillButtonClick(UpCategory category);
    void OnToolButtonClick(UpCategory category);

    void OnInit(const fw::UserData& userData) override;
    void OnOpen(const fw::UserData& userData) override;
    void OnClose(bool isShutdown, const fw::UserData& userData) override;
    const char* TypeName() const override { return "UpgradeForm"; }

private:
    void InitBaseTab();
    void InitSkillTab();
    void InitToolsTab();
    void RefreshBaseRow(BaseRow& row);
    void RefreshSkillRow(SkillRow& row);
    void RefreshToolRow(ToolRow& row);
    BaseRow* FindBaseRow(UpCategory category);
    SkillRow* FindSkillRow(UpCategory category);
    ToolRow* FindToolRow(UpCategory category);
    void SendUpgrade(UpCategory category, int level);

    bool m_Subscribed = false;
};

}  // namespace tw::game
