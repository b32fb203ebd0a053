/*
 * Runs the banner as a chain of tween callbacks and one flight sequence. OnOpen unpacks the user
 * data, looks up the tips row and hangs the next step on each tween: Board_InR leads to
 * Board_Closed or to the tip panel, and Frame_Close ends in Close. OnCloseButton starts the shrink
 * tween and FlyCo together. m_Valid carries the result of the opening to OnClose, which also puts
 * back what the tweens and the flight moved, so the same instance can be opened again.
 */
#include "forms/NewChapterForm.h"

#include <algorithm>
#include <string>

#include "core/AssetUtility.h"
#include "core/Constant.h"
#include "core/DataTables/DRTips.h"
#include "core/DataTables/DRUpgrade.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/IGameForm.h"
#include "core/LocalizedTextExtensions.h"
#include "core/Pair.h"
#include "engine/Format.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "forms/ChapterForms.h"

namespace tw::game {

using namespace ChapterFormsShared;

// A missing table and a level without a row give the same nullptr, which OnOpen treats as a plain
// level.
const DRTips* NewChapterForm::FindTip(int levelCode) {
    const auto* table = DataTableExtension::GetTable<DRTips>();
    return table ? table->GetDataRow([levelCode](const DRTips& r) { return r.UnlockChapter == levelCode; }) : nullptr;
}

Vec3 NewChapterForm::FlyTarget() const {
    IGameForm* main = IGameForm::Open();
    if (!main) return Vec3{};
    if (IsSkill || !DRTip) return main->GetUpgradeButtonPosition();
    // The row's id is cast straight to a category, so a tool's tips row must keep the id equal to
    // its upgrade category's value.
    return main->GetToolButtonPosition(static_cast<DRUpgrade::UpCategory>(DRTip->Id()));
}

void NewChapterForm::OnInit(const fw::UserData& userData) {
    UGuiForm::OnInit(userData);
    PanelBoard = FieldObject("PanelBoard");
    PanelTip = FieldObject("PanelTip");
    LevelText = FieldComponent<tw::Text>("LevelText");
    TitleText = FieldComponent<tw::Text>("TitleText");
    DescText = FieldComponent<tw::Text>("DescText");
    ItemIcon = FieldComponent<tw::Image>("ItemIcon");
    CloseButton = FieldComponent<tw::Button>("CloseButton");
    SkillBoard = FieldObject("SkillBoard");
    AddButtonListener(CloseButton, [this] { OnCloseButton(); });
}

void NewChapterForm::OnOpen(const fw::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // Cleared ahead of the early return below, so that a refused opening leaves no tips row or
    // reward of an earlier one behind.
    m_Valid = false;
    m_Flying = false;
    DRTip = nullptr;
    IsSkill = false;
    Reward = BigInteger::Zero;
    const auto* pair = userData.As<Pair<int, BigInteger>>();
    if (!pair) {
        // Without the level there is nothing to announce, and no level pass to fire.
        Log::Warning("NewChapterForm needs the new level's code and the reward.");
        Close(true);
        return;
    }
    Level = pair->First;
    Reward = pair->Second;
    // Set before the tween checks: the early close for a missing Frame_Close relies on it to let
    // OnClose fire LevelPass.
    m_Valid = true;
    // Taken before a tween or the flight can move the board; OnClose restores it.
    if (SkillBoard) orgPos = SkillBoard->transform().LocalPosition();
    DRTip = FindTip(Level);

    // The code packs two numbers: 1203 gives Int1 = 12 and Int2 = 3, without a leading zero.
    LocalizedTextExtensions::SetParameterValue(LevelText, "Int1", std::to_string(Level / 100));
    LocalizedTextExtensions::SetParameterValue(LevelText, "Int2", std::to_string(Level % 100));

    GameObject* root = gameObject();
    TweenComponent* frameIn = TweenComponent::Find(root, "Frame_In");
    TweenComponent* frameClose = TweenComponent::Find(root, "Frame_Close");
    TweenComponent* boardIn = TweenComponent::FindInChildren(PanelBoard, "Board_InR");
    if (!frameClose) {
        // Nothing would ever close the banner, and it covers the screen: pass the level at once.
        Log::Error(Format("Form '{0}' has no \"Frame_Close\" tween on its root.", root->name()));
        Close(true);
        return;
    }
    // The tweens live on this form's objects, so the callbacks cannot outlive the form.
    frameClose->OnComplete.Set([this] {
        if (!Available()) return;
        PlaySound(Constant::Sound::FormClose);
        Close();
    });
    if (!boardIn) Log::Error(Format("Form '{0}' has no \"Board_InR\" tween on its PanelBoard.", root->name()));

    if (!DRTip) {
        PlaySound(Constant::Sound::NewChapter);
        if (boardIn)
            boardIn->OnComplete.Set([this] {
                if (Available()) TweenComponent::PlayById(PanelBoard, "Board_Closed");
            });
    } else {
        if (ItemIcon)
            if (SpritePtr icon = LoadSprite(AssetUtility::GetUITextureAssets(DRTip->Icon))) ItemIcon->SetSprite(icon);
        LocalizedTextExtensions::SetTerm(DescText, DRTip->Desc);
        // With kLastSkillId at 11, a row with id 11 is titled New_Skill and one with id 12
        // New_Item. FlyTarget and the choice of shrink tween read the same flag.
        IsSkill = DRTip->Id() <= kLastSkillId;
        LocalizedTextExtensions::SetTerm(TitleText, IsSkill ? "New_Skill" : "New_Item");
        if (boardIn)
            boardIn->OnComplete.Set([this] {
                if (!Available()) return;
                if (TweenComponent* tipIn = TweenComponent::FindInChildren(PanelTip, "Frame_In")) tipIn->Play();
                PlaySound(Constant::Sound::NewSkillTool);
            });
    }

    PlaySound(Constant::Sound::FormOpen);
    // Played last, once the texts and callbacks are in place, so a tween that completes quickly
    // still finds its handler.
    if (frameIn) frameIn->Play();
    else Log::Error(Format("Form '{0}' has no \"Frame_In\" tween on its root.", root->name()));
}

void NewChapterForm::OnCloseButton() {
    // Only a skill or tool banner waits for the button, and it flies once.
    if (!DRTip || m_Flying || !SkillBoard) return;
    // The press does not close the form itself; that stays with the completion of Frame_Close.
    m_Flying = true;
    TweenComponent::PlayById(SkillBoard, IsSkill ? "Shrink_Skill" : "Shrink");
    StartSequence(FlyCo(this, FlyTarget()));
}

// Moves the board in world space by the time each frame took, so the flight lasts about
// kFlySeconds at any frame rate.
tw::Task NewChapterForm::FlyCo(NewChapterForm* form, Vec3 target) {
    // The form hosts this sequence and SkillBoard is one of its objects, so both outlive it.
    Transform& board = form->SkillBoard->transform();
    const Vec3 start = board.Position();
    float t = 0;
    while (t < kFlySeconds) {
        t += FrameTime();
        // The last step usually overshoots: at t = 1.02 the quotient is cut to 1, and the board
        // lands exactly on the target.
        board.SetPosition(Vec3::Lerp(start, target, std::min(1.0f, t / kFlySeconds)));
        co_await tw::EndOfFrame();
    }
}

void NewChapterForm::OnClose(bool isShutdown, const fw::UserData& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    if (m_Valid && !isShutdown) FireBackground(this, BgCommonEventType::LevelPass, Reward);
    m_Valid = false;
    // Rewinding comes before the position is restored, so the position saved at open has the last
    // word.
    TweenComponent::RewindAll(gameObject());
    if (SkillBoard) SkillBoard->transform().SetLocalPosition(orgPos);
    // The flight may still be under way; left running, it would go on moving the board after its
    // position was restored.
    StopAllSequences();
    m_Flying = false;
}

}  // namespace tw::game
