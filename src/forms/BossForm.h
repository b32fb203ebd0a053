#pragma once
// The boss banner (form id BossForm). User data: the boss level's DRChapter row
// (const DRChapter*) for the challenge's start, or nothing for its failure. When the root's
// "Frame_Close" completes it answers: the background event BossChallengeStart with the row, or
// the main-screen event BossFormFailed.
// Template fields: StartPanel ("Title_Show"), FailedPanel ("TitleFail_Show"), BossImage, CDText
// (term with Int: the cooldown in minutes); the root carries "Frame_In" and "Frame_Close".
#include "mainscreen/UGuiForm.h"

namespace tw {
class Image;
class Text;
}  // namespace tw

namespace tw::game {

class DRChapter;

class BossForm final : public UGuiForm {
public:
    static constexpr const char* kCooldownParam = "Boss_ChallengeCD";

    GameObject* StartPanel = nullptr;
    GameObject* FailedPanel = nullptr;
    tw::Image* BossImage = nullptr;
    tw::Text* CDText = nullptr;
    const DRChapter* Chapter = nullptr;

    // "Boss_ChallengeCD" in minutes; 0 (logged) when it is missing or not a whole number.
    static int CooldownMinutes();

    void OnInit(const fw::UserData& userData) override;
    void OnOpen(const fw::UserData& userData) override;
    void OnClose(bool isShutdown, const fw::UserData& userData) override;
    const char* TypeName() const override { return "BossForm"; }

private:
    void Finish();
};

}  // namespace tw::game
