/*
 * Sells a locked fire or board slot before its level is reached, for diamonds or for a number of
 * watched videos. OnOpen turns the slot into an offer by reading three parameter lists, and
 * m_Ready becomes true only once that succeeds. The diamond and video routes both end in Unlock,
 * which fires the event, starts the close and reports statistics. Video progress lives in the
 * persistent data, so it carries over between openings, while m_Ready and m_VideoAsked belong to a
 * single one.
 */
#include "forms/EarlyUnlockForm.h"

#include <charconv>

#include "bridge/VellSDKManager.h"
#include "core/Constant.h"
#include "core/DataTables/DRParam.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Events/GameEvents.h"
#include "core/GameEntry.h"
#include "core/Global.h"
#include "core/LocalizedTextExtensions.h"
#include "core/PersistentDataComponent.h"
#include "core/UIFormId.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Widgets.h"
#include "mainscreen/UIExtension.h"

namespace tw::game {

namespace {

// Accepts a whole number with spaces around it: " 12 " gives 12, while "", "12a" and "+5" fail. A
// failed call may still have written to out, as "12a" does, so callers must check the result
// first.
bool ParseInt(std::string_view text, int& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

VellSDKManager* Sdk() {
    GameObject* obj = Global::SDKManager();
    return obj ? obj->GetComponent<VellSDKManager>() : nullptr;
}

void Show(GameObject* obj, bool show) {
    if (obj) obj->SetActive(show);
}

}  // namespace

// Maps a fire slot to its entry in the parameter lists. Slots 0 and 2 have entries 0 and 1, and
// any other index, slot 1 included, shares entry 2.
int EarlyUnlockForm::FireSlotGroup(int slotIndex) {
    if (slotIndex == 0) return 0;
    if (slotIndex == 2) return 1;
    return 2;
}

std::optional<EarlyUnlockForm::Offer> EarlyUnlockForm::ReadOffer(
    const EarlyUnlockData& data, const std::function<const std::string*(std::string_view)>& param, std::string& error) {
    const char* unlockName = data.IsFireSlot ? "Unlock_Fire_Slot" : "Unlock_Cannon_Slot";
    const char* adName = data.IsFireSlot ? "ADUnlock_Fire_Slot" : "ADUnlock_Cannon_Slot";
    const char* priceName = data.IsFireSlot ? "DiamondUnlock_Fire_Slot" : "DiamondUnlock_Cannon_Slot";
    // Board lists leave out the free slots, so the first slot after them, with index
    // kFreeBoardSlots, reads entry 0. A free slot gives a negative entry and is refused below.
    const int entry = data.IsFireSlot ? FireSlotGroup(data.SlotIndex) : data.SlotIndex - GameForm::kFreeBoardSlots;
    // The index needs its own test because FireSlotGroup turns a negative one into entry 2, which
    // would pass as valid.
    if (data.SlotIndex < 0 || entry < 0) {
        error = Format("{0} slot {1} has no early unlock.", data.IsFireSlot ? "Fire" : "Board", data.SlotIndex);
        return std::nullopt;
    }
    // Entry `entry` of a list split at `separator`, as text.
    auto item = [&](const char* name, char separator, std::string_view& out) {
        const std::string* value = param(name);
        if (!value) {
            error = Format("Parameter '{0}' is missing.", name);
            return false;
        }
        auto items = DataTableExtension::Split(*value, separator);
        // The cast to an unsigned type relies on the check above that entry is not negative.
        if (static_cast<std::size_t>(entry) >= items.size()) {
            error = Format("Parameter '{0}' has no entry {1}: '{2}'.", name, entry, *value);
            return false;
        }
        out = items[static_cast<std::size_t>(entry)];
        return true;
    };
    auto bad = [&](const char* name, std::string_view text) {
        // Sets the message and returns nullopt, so a caller can report and leave in one statement.
        error = Format("Parameter '{0}' has a bad entry {1}: '{2}'.", name, entry, std::string(text));
        return std::nullopt;
    };
    Offer offer;
    std::string_view text;
    // This list separates slots with ';' and the two level numbers with ','. With "1,5;2,3;3,1",
    // entry 1 is "2,3" and gives Level 2 and SubLevel 3. The other two lists hold one number per
    // slot, separated by ','.
    if (!item(unlockName, ';', text)) return std::nullopt;
    auto parts = DataTableExtension::Split(text, ',');
    if (parts.size() != 2 || !ParseInt(parts[0], offer.Level) || !ParseInt(parts[1], offer.SubLevel))
        return bad(unlockName, text);
    if (!item(adName, ',', text)) return std::nullopt;
    // Zero is accepted here and for the price; a negative number is refused.
    if (!ParseInt(text, offer.AdNeed) || offer.AdNeed < 0) return bad(adName, text);
    if (!item(priceName, ',', text)) return std::nullopt;
    if (!ParseInt(text, offer.Price) || offer.Price < 0) return bad(priceName, text);
    return offer;
}

std::optional<EarlyUnlockForm::Offer> EarlyUnlockForm::ReadOffer(const EarlyUnlockData& data, std::string& error) {
    // Supplies the parameter table as the lookup, where a null pointer means that the row is
    // missing. The other overload takes any lookup, so it can run without the table.
    return ReadOffer(
        data,
        [](std::string_view name) -> const std::string* {
            const DRParam* row = DRParam::Find(name);
            return row ? &row->Value : nullptr;
        },
        error);
}

int EarlyUnlockForm::VideosWatched() const {
    auto* d = GameEntry::PersistentData;
    if (!d) return 0;
    // Fire and board slots keep separate counters, so the same index in both does not share
    // progress.
    return Data.IsFireSlot ? d->GetFireSlotAdTimes(Data.SlotIndex) : d->GetSlotAdTimes(Data.SlotIndex);
}

void EarlyUnlockForm::OnInit(const fw::UserData& userData) {
    AnimateCloseFormBase::OnInit(userData);
    AdButton = FieldComponent<Button>("AdButton");
    DiamondButton = FieldComponent<Button>("DiamondButton");
    AdText = FieldComponent<Text>("AdText");
    DiamondText = FieldComponent<Text>("DiamondText");
    LevelText = FieldComponent<Text>("LevelText");
    CloseButton = FieldComponent<Button>("CloseButton");
    DiamondBlock = FieldObject("DiamondBlock");
    ImageBase = FieldObject("ImageBase");
    ImageFrame = FieldObject("ImageFrame");
    TitleText = FieldComponent<Text>("TitleText");
    AddButtonListener(CloseButton, [this] { OnCloseButtonClick(); });
    AddButtonListener(DiamondButton, [this] { OnDiamondButtonClick(); });
    AddButtonListener(AdButton, [this] { OnAdButtonClick(); });
}

void EarlyUnlockForm::OnOpen(const fw::UserData& userData) {
    AnimateCloseFormBase::OnOpen(userData);
    AnimateOpen();
    // The diamond and video handlers do nothing until the end of this method sets this flag again,
    // so a half-read offer cannot be bought.
    m_Ready = false;
    m_VideoAsked = false;
    AdNeed = DiamondPrice = 0;
    const EarlyUnlockData* data = userData.As<EarlyUnlockData>();
    // Copied, because later clicks and video results need the slot after this call has returned.
    Data = data ? *data : EarlyUnlockData{};
    Show(ImageBase, Data.IsFireSlot);
    Show(ImageFrame, !Data.IsFireSlot);
    LocalizedTextExtensions::SetTerm(TitleText, Data.IsFireSlot ? kTitleFireSlot : kTitleBoardSlot);
    std::string error;
    std::optional<Offer> offer = data ? ReadOffer(Data, error) : std::nullopt;
    if (!data) error = "EarlyUnlockForm needs an EarlyUnlockData.";
    if (!offer) {
        // The offer cannot be priced: it shows nothing to buy and only closes.
        Log::Error(error);
        if (AdText) AdText->SetText("");
        if (DiamondText) DiamondText->SetText("");
        Show(DiamondBlock, true);
        return;
    }
    AdNeed = offer->AdNeed;
    DiamondPrice = offer->Price;
    ShowVideos(VideosWatched());
    LocalizedTextExtensions::SetParameterValue(LevelText, "Int1", offer->Level);
    LocalizedTextExtensions::SetParameterValue(LevelText, "Int2", offer->SubLevel);
    if (DiamondText) DiamondText->SetText(Format("{0}", DiamondPrice));
    auto* d = GameEntry::PersistentData;
    // The block is shown when the diamonds do not cover the price, or when there is no count to
    // compare. It reflects the moment of opening, and the click handler compares again.
    Show(DiamondBlock, !d || d->GetDiamondCount() < DiamondPrice);
    m_Ready = true;
}

void EarlyUnlockForm::ShowVideos(int watched) {
    if (AdText) AdText->SetText(Format("{0}/{1}", watched, AdNeed));
}

void EarlyUnlockForm::OnCloseButtonClick() {
    // A video that ends during the closing animation then no longer counts.
    m_Ready = false;
    AnimateClose();
}

void EarlyUnlockForm::OnDiamondButtonClick() {
    auto* d = GameEntry::PersistentData;
    if (!m_Ready || !d) return;
    // Read afresh, since the count may have changed after opening. At a price of 50, 49 diamonds
    // open the tip and 50 unlock the slot and leave 0.
    const int diamonds = d->GetDiamondCount();
    if (diamonds < DiamondPrice) {
        if (GameEntry::UI)
            UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::TipMessageForm, std::string(kTipNotEnoughDiamonds));
        // m_Ready stays true here, so the player can try again or watch a video instead.
        return;
    }
    d->SetDiamondCount(diamonds - DiamondPrice);
    Unlock();
}

void EarlyUnlockForm::OnAdButtonClick() {
    if (!m_Ready) return;
    // Lets one video result through. Several presses before a result still count as one, because
    // AdEvent clears the flag.
    m_VideoAsked = true;
    if (VellSDKManager* sdk = Sdk()) sdk->ShowRewardVideo(this, AdType::UnlockSlot);
    else Log::Warning("No platform bridge: the rewarded video was not asked for.");
}

void EarlyUnlockForm::AdEvent(bool played, AdType adType) {
    auto* d = GameEntry::PersistentData;
    if (!played || adType != AdType::UnlockSlot || !m_Ready || !m_VideoAsked || !d) return;
    m_VideoAsked = false;
    const int watched = VideosWatched() + 1;
    // Stored before the comparison, so a video counts even if the form is closed before the target
    // is reached. With AdNeed 3 and 1 stored, this video stores 2 and shows "2/3", and the next
    // one unlocks.
    if (Data.IsFireSlot) d->SetFireSlotAdTimes(Data.SlotIndex, watched);
    else d->SetSlotAdTimes(Data.SlotIndex, watched);
    if (watched < AdNeed) {
        ShowVideos(watched);
        return;
    }
    Unlock();
}

void EarlyUnlockForm::Unlock() {
    // Answered once: the buttons stay quiet while the form closes.
    m_Ready = false;
    if (GameEntry::Event) {
        auto e = GameEntry::Event->Acquire<GameFormEvent>();
        e->EventType = GameFormEvent::GameFormEventType::SlotUnlocked;
        // The whole slot description travels with the event, so a receiver can tell a fire slot
        // from a board slot with the same index.
        e->ExtraData = Data;
        GameEntry::Event->Fire(this, std::move(e));
    }
    AnimateClose();
    VellSDKManager* sdk = Sdk();
    auto* d = GameEntry::PersistentData;
    // Statistics come last, so a missing bridge skips the report but not the unlock event or the
    // close.
    if (!sdk || !d) return;
    if (Data.IsFireSlot) {
        // SendEvent receives just the event type, so the matching fields have to be filled before
        // the call.
        sdk->BatteryUnlock.TW_Id = Data.SlotIndex;
        sdk->BatteryUnlock.TW_Chap = d->GetCurrentLevelString();
        sdk->SendEvent(SDKStatisticsEventType::BatteryUnlock);
    } else {
        sdk->SlotUnlock.TW_Id = Data.SlotIndex;
        sdk->SlotUnlock.TW_Chap = d->GetCurrentLevelString();
        sdk->SendEvent(SDKStatisticsEventType::SlotUnlock);
    }
}

void EarlyUnlockForm::OnClose(bool isShutdown, const fw::UserData& userData) {
    // Repeated here for closes that pass through neither the close button nor Unlock.
    m_Ready = false;
    // A video asked for by this opening must not count for a later one.
    VellSDKManager::ForgetAdSource(this);
    AnimateCloseFormBase::OnClose(isShutdown, userData);
}

}  // namespace tw::game
