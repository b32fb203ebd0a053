#pragma once
// Announces a cannon level reached for the first time (form id 16) and pays its diamond reward:
// once with NormalButton, twice after a watched video (AdButton). User data: the level (int).
// Opening it makes that level the base of the buy button's level; closing it tells the main
// screen (CannonUnlockFormClosed with the level), which then shows the next queued level.
//
// Template fields: LevelText, CannonImage, CannonBaseImage, DiamondText, NormalButton, AdButton,
// LBaseImage, LImage, RBaseImage, RImage. Tweens: "BG_In" on the root (open), "Frame_Out" below
// it (restarted by the close) and "Frame_Close" on the root (the form closes when it completes).
#include "core/IAdSource.h"
#include "mainscreen/AnimateCloseFormBase.h"

namespace tw {
class Button;
class Image;
class Text;
}  // namespace tw

namespace tw::game {

class DRCannon;

class CannonUnlockForm final : public AnimateCloseFormBase, public IAdSource {
public:
    static constexpr const char* kFrameClose = "Frame_Close";
    static constexpr const char* kFrameOut = "Frame_Out";

    // The diamonds one press pays: the reward, doubled after a watched video.
    static int Reward(int diamondReward, bool watchedVideo);

    tw::Text* LevelText = nullptr;
    tw::Image* CannonImage = nullptr;
    tw::Image* CannonBaseImage = nullptr;
    tw::Text* DiamondText = nullptr;
    tw::Button* NormalButton = nullptr;
    tw::Button* AdButton = nullptr;
    tw::Image* LBaseImage = nullptr;
    tw::Image* LImage = nullptr;
    tw::Image* RBaseImage = nullptr;
    tw::Image* RImage = nullptr;

    // The row of Level; nullptr when the table has none (the reward is then 0).
    const ::tw::game::DRCannon* DRCannon = nullptr;
    int Level = 0;

    void OnNormalButtonClick();
    void OnAdButtonClick();
    void AdEvent(bool played, AdType adType) override;
    // Its own close: the frame slides out and the root's "Frame_Close" ends the form.
    void AnimateClose() override;

    void OnInit(const fw::UserData& userData) override;
    void OnOpen(const fw::UserData& userData) override;
    void OnClose(bool isShutdown, const fw::UserData& userData) override;
    const char* TypeName() const override { return "CannonUnlockForm"; }

private:
    void ShowCannons();
    // Pays once per opening and starts the close; later presses only play their sound.
    void Pay(bool watchedVideo);
    bool m_Paid = false;
};

}  // namespace tw::game
