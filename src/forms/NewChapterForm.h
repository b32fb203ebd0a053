#pragma once
// The new-level banner (form id NewChapterForm). User data: Pair<int, BigInteger> (the new
// level's code, the reward taken on the level-pass form). A plain level shows its banner and the
// template closes it; a level that brings a skill or a tool (its tips row's UnlockChapter) shows
// that too and waits for CloseButton, which flies SkillBoard to the main screen's upgrade or tool
// button. Closing fires the background event LevelPass with the reward.
// Template fields: PanelBoard ("Board_InR", "Board_Closed"), PanelTip ("Frame_In"), LevelText
// (term with Int1, Int2), TitleText, DescText, ItemIcon, CloseButton, SkillBoard ("Shrink_Skill",
// "Shrink"); the root carries "Frame_In" and "Frame_Close" (the form closes when it completes).
#include "core/BigInteger.h"
#include "engine/Math.h"
#include "engine/Sequence.h"
#include "mainscreen/UGuiForm.h"

namespace tw {
class Button;
class Image;
class Text;
}  // namespace tw

namespace tw::game {

class DRTips;

class NewChapterForm final : public UGuiForm {
public:
    static constexpr float kFlySeconds = 1.0f;
    // Tips ids are upgrade categories; above this one they are tools.
    static constexpr int kLastSkillId = 11;

    GameObject* PanelBoard = nullptr;
    GameObject* PanelTip = nullptr;
    tw::Text* LevelText = nullptr;
    tw::Text* TitleText = nullptr;
    tw::Text* DescText = nullptr;
    tw::Image* ItemIcon = nullptr;
    tw::Button* CloseButton = nullptr;
    GameObject* SkillBoard = nullptr;

    // SkillBoard's local position at open (local: it holds whatever the panels' scales are).
    Vec3 orgPos{};
    bool IsSkill = false;
    const DRTips* DRTip = nullptr;
    BigInteger Reward;
    int Level = 0;

    // The first tips row announced at this level code, or nullptr.
    static const DRTips* FindTip(int levelCode);
    // Where SkillBoard flies: the upgrade button for a skill, the tool's own button for a tool
    // (the zero vector without a main screen).
    Vec3 FlyTarget() const;
    bool Flying() const { return m_Flying; }

    void OnCloseButton();

    void OnInit(const fw::UserData& userData) override;
    void OnOpen(const fw::UserData& userData) override;
    void OnClose(bool isShutdown, const fw::UserData& userData) override;
    const char* TypeName() const override { return "NewChapterForm"; }

private:
    static tw::Task FlyCo(NewChapterForm* form, Vec3 target);
    bool m_Valid = false;  // opened with a level and a reward: closing passes the level
    bool m_Flying = false;
};

}  // namespace tw::game
