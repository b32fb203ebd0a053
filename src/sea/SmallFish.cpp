/*
 * Gives small fish a random size, an immediate death on a hit and a score built from the earning
 * factors. GroupFish adds a shadow look on top: showing applies it after the base class has set
 * the scale, and death or hiding takes it off again.
 */
#include "sea/SmallFish.h"

#include "core/DataTables/DRFish.h"
#include "core/Global.h"
#include "core/UpgradeEffect.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "sea/SeaCommon.h"
#include "core/Constant.h"

namespace tw::game {

void SmallFish::OnShow(const fw::UserData& userData) {
    DirectFish::OnShow(userData);
    float s = sea::Rand().Range(Global::SFScaleLow, Global::SFScaleHigh);
    CachedObject()->transform().localScale = {s, s};
}

void SmallFish::HitByCannonBall(CannonBall* ball) {
    Fish::HitByCannonBall(ball);
    // Whatever the ball's damage.
    PlayDeadAnim();
}

void SmallFish::PlayDeadAnim() {
    Fish::PlayDeadAnim();
    // A fish already dying stops here, so its tips and death are not started twice.
    if (DeadPlaying) return;
    if (InWeakHurting) ShowDeadDiamondTip();
    StartDying(Constant::EntityConst::DeadTip, "Fish_Die");
}

BigInteger SmallFish::GetScore() {
    if (!DRFish) return 0;
    BigInteger v = DRFish->Score;
    // Factors are applied in whole tenths to stay in integers. Score 10 with income 1.5 gives 10 *
    // 15 / 10 = 15; an earning factor of 1.5 and a doubling of 2 then give 15 * 15 * 2 / 10 = 45.
    // An income of 0.01 or less is left out.
    if (CannonIncome > 0.01f) v = v * BigInteger(UpgradeEffect::TruncScaled(CannonIncome, 10.0f)) / BigInteger(10);
    return v * BigInteger(UpgradeEffect::TruncScaled(Global::SFEarningFac, 10.0f)) * BigInteger(Global::DoubleEarning) /
           BigInteger(10);
}

void GroupFish::OnShow(const fw::UserData& userData) {
    SmallFish::OnShow(userData);
    // Formation fish are shadows of their kind: dark, slim and slow.
    OrgColor = Color(0, 0, 0, 0.45f);
    SetBodyColor(OrgColor);
    Transform& t = CachedObject()->transform();
    // Saved before the narrowing, since RestoreLook needs the full width.
    orgXScale = t.localScale.x;
    t.localScale.x *= 0.7f;
    speed *= 0.5f;
}

void GroupFish::OnHide(bool isShutdown, const fw::UserData& userData) {
    SmallFish::OnHide(isShutdown, userData);
    RestoreLook();
}

void GroupFish::PlayDeadAnim() {
    // Restored before the base class starts the death, so the fish dies in its normal look.
    if (!DeadPlaying) RestoreLook();
    SmallFish::PlayDeadAnim();
}

void GroupFish::RestoreLook() {
    SetBodyColor(Color::White());
    Transform& t = CachedObject()->transform();
    t.localScale = {orgXScale, t.localScale.y};
}

}  // namespace tw::game
