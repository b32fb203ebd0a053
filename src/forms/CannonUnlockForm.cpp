/*
 * Presents a new cannon level with its pictures and pays its diamonds at most once per opening.
 * OnOpen stores the level and its table row, which the pictures, the reward and the closing event
 * all use. The normal button pays directly, while the ad button merely requests a video whose
 * result comes back through AdEvent. Both routes meet in Pay, where m_Paid lets the first one
 * through and starts the closing animation. OnClose then reports the level to the rest of the
 * game.
 */
#include "forms/CannonUnlockForm.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "bridge/VellSDKManager.h"
#include "core/AssetLoadHelper.h"
#include "core/Constant.h"
#include "core/DataTables/DRCannon.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Events/GameEvents.h"
#include "core/GameEntry.h"
#include "core/Global.h"
#include "core/LocalizedTextExtensions.h"
#include "core/PersistentDataComponent.h"
#include "engine/Format.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"

namespace tw::game {

namespace {

// Invisible until its picture arrives: a level without art keeps showing nothing.
void Hide(Image* image) {
    // Zero alpha keeps the object active, and the load callbacks below set the alpha back to 1.
    if (image) image->color = Color{1, 1, 1, 0};
}

void LoadBarrel(int level, Image* image) {
    if (!image) return;
    AssetLoadHelper::SharedInstance().LoadCannon(level, [image](SpritePtr s) {
        if (!s) return;
        image->SetSprite(std::move(s));
        image->color = Color{1, 1, 1, 1};
        // The barrel takes its sprite's own size, whereas LoadBase leaves the size of its image
        // alone.
        image->SetNativeSize();
    });
}

void LoadBase(int level, Image* image) {
    if (!image) return;
    AssetLoadHelper::SharedInstance().LoadCannonBase(level, [image](SpritePtr s) {
        if (!s) return;
        image->SetSprite(std::move(s));
        image->color = Color{1, 1, 1, 1};
    });
}

}  // namespace

int CannonUnlockForm::Reward(int diamondReward, bool watchedVideo) {
    // Widened to 64 bits before doubling so that the product cannot overflow int: 2,000,000,000
    // doubled is 4,000,000,000, which is then capped at 2,147,483,647. A negative reward counts as
    // 0.
    const std::int64_t r = static_cast<std::int64_t>(std::max(0, diamondReward)) * (watchedVideo ? 2 : 1);
    return static_cast<int>(std::min<std::int64_t>(r, INT_MAX));
}

void CannonUnlockForm::OnInit(const fw::UserData& userData) {
    AnimateCloseFormBase::OnInit(userData);
    LevelText = FieldComponent<Text>("LevelText");
    CannonImage = FieldComponent<Image>("CannonImage");
    CannonBaseImage = FieldComponent<Image>("CannonBaseImage");
    DiamondText = FieldComponent<Text>("DiamondText");
    NormalButton = FieldComponent<Button>("NormalButton");
    AdButton = FieldComponent<Button>("AdButton");
    LBaseImage = FieldComponent<Image>("LBaseImage");
    LImage = FieldComponent<Image>("LImage");
    RBaseImage = FieldComponent<Image>("RBaseImage");
    RImage = FieldComponent<Image>("RImage");
    AddButtonListener(NormalButton, [this] { OnNormalButtonClick(); });
    AddButtonListener(AdButton, [this] { OnAdButtonClick(); });
}

void CannonUnlockForm::OnOpen(const fw::UserData& userData) {
    AnimateCloseFormBase::OnOpen(userData);
    AnimateOpen();
    m_Paid = false;
    // Cleared together with m_Paid, so a row from an earlier opening cannot set this one's reward.
    DRCannon = nullptr;
    // User data that holds no int gives a null pointer here and ends in the same rejection as a
    // level of 0.
    const int* level = userData.As<int>();
    Level = level ? *level : 0;
    if (Level <= 0) {
        // Nothing to announce; closing at once keeps the main screen's queue moving.
        Log::Error("CannonUnlockForm needs the new cannon level (an int above 0).");
        Close(true);
        return;
    }
    auto* data = GameEntry::PersistentData;
    // Saved on opening and not on payment, so it does not depend on which button is pressed.
    if (data) data->SetDefaultCannonLevel(Level);
    // The type is written in full because the member DRCannon hides the class name inside this
    // class.
    if (const auto* table = DataTableExtension::GetTable<::tw::game::DRCannon>()) DRCannon = table->GetDataRow(Level);
    if (!DRCannon) Log::Warning(Format("Can not find cannon '{0}' for the unlock form: it pays no diamonds.", Level));

    ShowCannons();
    LocalizedTextExtensions::SetParameterValueInt(LevelText, Level);
    if (DiamondText) DiamondText->SetText(std::to_string(DRCannon ? DRCannon->DiamondReward : 0));
    PlaySound(Constant::Sound::CannonUnlcok);
}

void CannonUnlockForm::ShowCannons() {
    // Hiding has to come before the loads, since each callback makes its image visible. It also
    // removes the pictures of an earlier opening.
    for (Image* image : {CannonImage, CannonBaseImage, LImage, RImage, LBaseImage, RBaseImage}) Hide(image);
    LoadBarrel(Level, CannonImage);
    LoadBase(Level, CannonBaseImage);
    // The two cannons that merged into the new one, one on each side.
    LoadBarrel(Level - 1, LImage);
    LoadBarrel(Level - 1, RImage);
    LoadBase(Level - 1, LBaseImage);
    LoadBase(Level - 1, RBaseImage);
}

void CannonUnlockForm::OnNormalButtonClick() { Pay(false); }

void CannonUnlockForm::OnAdButtonClick() {
    // Requesting a video leaves m_Paid false, so the normal button can still pay while it is
    // pending. A video that ends afterwards finds m_Paid set in Pay and adds nothing.
    if (m_Paid) return;
    if (VellSDKManager* sdk = Global::SDKManager() ? Global::SDKManager()->GetComponent<VellSDKManager>() : nullptr)
        sdk->ShowRewardVideo(this, AdType::NewCannonReward);
    else Log::Warning("No platform bridge: the rewarded video was not asked for.");
}

void CannonUnlockForm::AdEvent(bool played, AdType adType) {
    if (!played || adType != AdType::NewCannonReward || !Available()) return;
    Pay(true);
}

void CannonUnlockForm::Pay(bool watchedVideo) {
    if (m_Paid) return;
    // Set before the diamonds change and the close starts, so a second call during either step
    // returns at once.
    m_Paid = true;
    if (auto* data = GameEntry::PersistentData) {
        // A negative stored count is treated as 0, and the sum is built in 64 bits and capped:
        // 2,147,483,600 plus 100 is stored as 2,147,483,647. A missing row adds 0, and the form
        // still closes.
        const std::int64_t sum = static_cast<std::int64_t>(std::max(0, data->GetDiamondCount())) +
                                 Reward(DRCannon ? DRCannon->DiamondReward : 0, watchedVideo);
        data->SetDiamondCount(static_cast<int>(std::min<std::int64_t>(sum, INT_MAX)));
    }
    AnimateClose();
}

void CannonUnlockForm::AnimateClose() {
    PlaySound(Constant::Sound::FormClose);
    TweenComponent* frameClose = TweenComponent::Find(gameObject(), kFrameClose);
    if (!frameClose) {
        // Without the tween the form would never close; close it at once instead of sticking.
        Log::Error(Format("Form '{0}' needs a \"{1}\" tween on its root.", gameObject()->name(), kFrameClose));
        Close(true);
        return;
    }
    // The tween lives on this form's object, so the callback cannot outlive the form.
    frameClose->OnComplete.Set([this] {
        if (Available()) Close(true);
    });
    // Restarted after the completion callback above is set, so the close has its handler before
    // anything moves.
    if (TweenComponent* frameOut = TweenComponent::FindInChildren(gameObject(), kFrameOut)) frameOut->Restart();
}

void CannonUnlockForm::OnClose(bool isShutdown, const fw::UserData& userData) {
    // A video asked for by this opening must not pay a later one.
    VellSDKManager::ForgetAdSource(this);
    AnimateCloseFormBase::OnClose(isShutdown, userData);
    // No event goes out on shutdown or after an opening rejected for its level.
    if (isShutdown || Level <= 0 || !GameEntry::Event) return;
    auto e = GameEntry::Event->Acquire<GameFormEvent>();
    e->EventType = GameFormEvent::GameFormEventType::CannonUnlockFormClosed;
    e->ExtraData = Level;
    GameEntry::Event->Fire(this, std::move(e));
}

}  // namespace tw::game
