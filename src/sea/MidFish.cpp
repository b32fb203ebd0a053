/*
 * Gives the mid fish its hit points, HP bar, death effects and score on top of DirectFish.
 * AssignBloodAndSlider puts back what PlayDeadAnim changes, the hidden bar and the sorting layer,
 * so that a reused fish starts fresh.
 */
#include "sea/MidFish.h"

#include "core/DataTables/DRFish.h"
#include "core/Global.h"
#include "core/UpgradeEffect.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "sea/FishNet.h"
#include "sea/Laser.h"
#include "sea/Radiation.h"
#include "core/Constant.h"
#include "core/SoundExtension.h"

namespace tw::game {

void MidFish::OnShow(const fw::UserData& userData) { DirectFish::OnShow(userData); }

void MidFish::AssignBloodAndSlider() {
    BloodSlider = nullptr;
    if (GameObject* fill = CachedObject()->Find("Canvas/Image_SliderBG/Image_Fill")) {
        BloodSlider = fill->GetComponent<Image>();
        fill->SetActive(true);
    }
    if (BloodSlider) BloodSlider->SetFillAmount(1);
    Blood = DRFish ? DRFish->Blood : BigInteger(0);
    CurBlood = Blood;
    // A reused fish that died on the "Operation" layer swims in "Fish" again.
    if (SpriteRenderer* sr = BodySprite()) SetSortingLayerByName(*sr, "Fish");
}

void MidFish::PlayDeadAnim() {
    Fish::PlayDeadAnim();
    // A repeated call during the death stops here, so the vibration, sound and diamond tip are not
    // played twice.
    if (DeadPlaying) return;
    Vibrate();
    SoundExtension::PlaySound(Constant::Sound::MFDead);
    if (BloodSlider) BloodSlider->gameObject()->SetActive(false);
    if (InWeakHurting) ShowDeadDiamondTip();
    // Over the other fish while it dies.
    if (SpriteRenderer* sr = BodySprite()) SetSortingLayerByName(*sr, "Operation");
    StartDying(Constant::EntityConst::DeadTipMidFish, "Fish_Fade");
}

void MidFish::OnHitted(Entity* entity) {
    DirectFish::OnHitted(entity);
    // Only these three hitters add the reduce animation; any other entity gets just the DirectFish
    // handling.
    if (dynamic_cast<FishNet*>(entity) || dynamic_cast<Laser*>(entity) || dynamic_cast<Radiation*>(entity))
        PlayReduceAnim();
}

BigInteger MidFish::GetScore() {
    if (!DRFish) return 0;
    // The factor enters as whole hundredths and the division comes last, so fractions survive
    // until the end: score 10, factor 1.25 and DoubleEarning 2 give 10 * 125 * 2 / 100 = 25.
    return DRFish->Score * BigInteger(UpgradeEffect::TruncScaled(Global::MFEarningFac, 100.0f)) *
           BigInteger(Global::DoubleEarning) / BigInteger(100);
}

}  // namespace tw::game
