/*
 * Forwards the needs of cannon trading to the main screen, the UI manager and the platform SDK,
 * keeping no state of its own. The UI manager and the SDK component are looked up on each call
 * that needs them; when one is absent the call does nothing, returns nullptr or logs a warning.
 */
#include "mainscreen/PurchaseBridge.h"

#include "bridge/VellSDKManager.h"
#include "core/Global.h"
#include "engine/Log.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/UIExtension.h"
#include "core/GameEntry.h"

namespace tw::game {

namespace {
VellSDKManager* Sdk() {
    GameObject* obj = Global::SDKManager();
    return obj ? obj->GetComponent<VellSDKManager>() : nullptr;
}
}  // namespace

GameForm* PurchaseBridge::OpenGameForm() {
    if (!GameEntry::UI) return nullptr;
    return dynamic_cast<GameForm*>(UIExtension::GetUIForm(*GameEntry::UI, UIFormId::GameForm));
}

int PurchaseBridge::EmptySlotIndex(GameForm& form) { return form.EmptySlotIndex(); }

void PurchaseBridge::AddBatteryAtSlot(GameForm& form, int index, int level) { form.AddBatteryAtSlot(index, level); }

void PurchaseBridge::Toast(fw::UserData userData) {
    if (GameEntry::UI) UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::TipMessageForm, std::move(userData));
}

void PurchaseBridge::ShowRewardVideo(IAdSource* source, AdType type) {
    if (VellSDKManager* sdk = Sdk()) sdk->ShowRewardVideo(source, type);
    else Log::Warning("No platform bridge: the rewarded video was not asked for.");
}

// A static call, so a source can be forgotten even when the SDK object is absent.
void PurchaseBridge::ForgetAdSource(IAdSource* source) { VellSDKManager::ForgetAdSource(source); }

void PurchaseBridge::ReportCannonBuy(int level, const std::string& source) {
    if (VellSDKManager* sdk = Sdk()) {
        // The event's fields live on the SDK component and must be filled before SendEvent, which
        // is given only the event type.
        sdk->CannonBuy.TW_Lv = level;
        sdk->CannonBuy.TW_Source = source;
        sdk->SendEvent(SDKStatisticsEventType::CannonBuy);
    }
}

void PurchaseBridge::ReportSaleCannon(const std::string& chapter) {
    if (VellSDKManager* sdk = Sdk()) {
        sdk->SaleCannon.TW_Chap = chapter;
        sdk->SendEvent(SDKStatisticsEventType::SaleCannon);
    }
}

}  // namespace tw::game
