#pragma once
// The level-pass reward (form id LevelPassForm). User data: the DRChapter row of the level just
// passed (const DRChapter*). Taking the reward fires the background event LevelPassing with it, or
// with four times it after a watched video; the sea then announces the next level.
// Template fields: LevelText (term with Int1, Int2), RewardText (plain; its tween starts the
// count-up when it completes), NormalButton, AdButton.
#include "core/AdType.h"
#include "core/BigInteger.h"
#include "core/IAdSource.h"
#include "engine/Sequence.h"
#include "mainscreen/AnimateCloseFormBase.h"

namespace tw {
class Button;
class Text;
}  // namespace tw

namespace tw::game {

class DRChapter;

class ChapterPassForm final : public AnimateCloseFormBase, public IAdSource {
public:
    static constexpr float kCountUpSeconds = 0.5f;
    static constexpr int kVideoFactor = 4;

    tw::Text* LevelText = nullptr;
    tw::Text* RewardText = nullptr;
    tw::Button* NormalButton = nullptr;
    tw::Button* AdButton = nullptr;
    const DRChapter* Chapter = nullptr;

    // What the count-up shows t seconds in: reward x floor(min(1, 2t) x 10) / 10.
    static BigInteger CountUpValue(const BigInteger& reward, float t);

    void OnNormalButton();
    void OnAdButton();
    void AdEvent(bool played, AdType adType) override;

    void OnInit(const fw::UserData& userData) override;
    void OnOpen(const fw::UserData& userData) override;
    void OnClose(bool isShutdown, const fw::UserData& userData) override;
    const char* TypeName() const override { return "ChapterPassForm"; }

private:
    static tw::Task CountUpCo(ChapterPassForm* form, BigInteger reward);
    void StartCountUp();
    // Fires LevelPassing once per opening and closes.
    void Claim(const BigInteger& amount);
    bool m_Claimed = false;
    bool m_Counting = false;
};

}  // namespace tw::game
