#pragma once
// The combo label: counts a streak of group-fish kills, zooms on each one and, one second after
// the last, fades and reports the streak to the sea director, which pays the bonus.
#include "core/BigInteger.h"
#include "engine/Math.h"
#include "sea/Entity.h"

namespace tw {
class Text;
class TweenComponent;
}  // namespace tw

namespace tw::game {

class GroupCombo : public Entity {
public:
    static constexpr float BreakSeconds = 1.0f;
    // Half the label's size in world units: where it shows, it shows whole.
    static constexpr Vec2 LabelHalfSize{2.45f, 0.9f};

    const char* TypeName() const override { return "GroupCombo"; }
    void OnInit(const fw::UserData& userData) override;
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;

    const BigInteger& GetUnitPrice() const { return UnitPrice; }
    // Starts a showing at pos (only while idle).
    void ShowTip(Vec3 pos, int cnt);
    // Counts one more kill of the running streak (only while tipping); the label stays put.
    void UpdateTip(Vec3 pos, int cnt);
    bool IsTipping() const { return !Restart; }
    // Ends the streak: reports GroupComboBreaked with the count and fades the label.
    void Fade();
    void Rewind();
    int GetComboCnt() const { return ComboCnt; }

private:
    Task FadeTimerCo();
    void RestartTimer();
    void SetCount(int cnt);
    Vec3 KeepInView(Vec3 pos) const;

    Text* TipText = nullptr;
    TweenComponent* fadeAnim = nullptr;
    TweenComponent* showAnim = nullptr;
    TweenComponent* zoomAnim = nullptr;
    bool Restart = true;
    SequenceId fadeCor = 0;
    int ComboCnt = 0;
    BigInteger UnitPrice;
};

}  // namespace tw::game
