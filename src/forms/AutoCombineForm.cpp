/*
 * Sells one run of automatic merging per opening. OnOpen reads the length and the price and sets
 * m_Ready; the diamond button and a played video both end in Complete, which fires the event and
 * closes the form. m_Ready is the gate for both, and completing, pressing close or closing the
 * form clears it.
 */
#include "forms/AutoCombineForm.h"

#include <optional>

#include "core/DataTables/DRParam.h"
#include "core/Events/GameEvents.h"
#include "core/GameEntry.h"
#include "core/PersistentDataComponent.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Widgets.h"
#include "forms/ChapterForms.h"

namespace tw::game {

namespace {

// Reads the first item of a parameter row. A missing row, an empty one, an item not marked Ok or a
// negative number gives nullopt; 0 is accepted.
std::optional<int> IntParam(const char* name) {
    const DRParam* row = DRParam::Find(name);
    if (!row || row->Items.empty() || !row->Items.front().Ok || row->Items.front().First < 0) return std::nullopt;
    return row->Items.front().First;
}

}  // namespace

void AutoCombineForm::OnInit(const fw::UserData& userData) {
    AnimateCloseFormBase::OnInit(userData);
    DurationText = FieldComponent<tw::Text>("DurationText");
    AdButton = FieldComponent<tw::Button>("AdButton");
    DiamondButton = FieldComponent<tw::Button>("DiamondButton");
    DiamondBlock = FieldObject("DiamondBlock");
    DiamondText = FieldComponent<tw::Text>("DiamondText");
    CloseButton = FieldComponent<tw::Button>("CloseButton");
    AddButtonListener(AdButton, [this] { OnAdButtonClick(); });
    AddButtonListener(DiamondButton, [this] { OnDiamondButtonClick(); });
    AddButtonListener(CloseButton, [this] { OnCloseButtonClick(); });
}

void AutoCombineForm::OnOpen(const fw::UserData& userData) {
    AnimateCloseFormBase::OnOpen(userData);
    AnimateOpen();
    // Cleared before the parameters are read, so the early return below leaves both offers dead
    // while the close button still works.
    m_Ready = false;
    const std::optional<int> duration = IntParam(kDurationParam);
    const std::optional<int> price = IntParam(kPriceParam);
    if (!duration || !price) {
        // Nothing can be sold without a length and a price: the form only closes.
        Log::Error(Format("Parameter '{0}' or '{1}' is missing or not a whole number.", kDurationParam, kPriceParam));
        if (DurationText) DurationText->SetText("");
        if (DiamondText) DiamondText->SetText("");
        if (DiamondBlock) DiamondBlock->SetActive(true);
        return;
    }
    Price = *price;
    if (DurationText) DurationText->SetText(Format("({0}s)", *duration));
    if (DiamondText) DiamondText->SetText(Format("{0}", Price));
    PersistentDataComponent* data = GameEntry::PersistentData;
    // The block hides at exactly the price: with a price of 50 it shows at 49 diamonds and is gone
    // at 50. Without player data it stays shown.
    if (DiamondBlock) DiamondBlock->SetActive(!data || data->GetDiamondCount() < Price);
    m_Ready = true;
}

void AutoCombineForm::OnAdButtonClick() {
    if (m_Ready) ChapterFormsShared::ShowRewardVideo(this, AdType::AutoCombine);
}

void AutoCombineForm::OnDiamondButtonClick() {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!m_Ready || !data) return;
    // The balance is read again, as it may have changed since OnOpen set the block.
    const int diamonds = data->GetDiamondCount();
    if (diamonds < Price) return;
    data->SetDiamondCount(diamonds - Price);
    Complete();
}

void AutoCombineForm::OnCloseButtonClick() {
    // Cleared before the closing animation starts, so a press or a video that ends meanwhile buys
    // nothing.
    m_Ready = false;
    AnimateClose();
}

void AutoCombineForm::AdEvent(bool played, AdType adType) {
    // A video that was not played leaves m_Ready set, so the player can try again or pay with
    // diamonds.
    if (played && adType == AdType::AutoCombine && m_Ready) Complete();
}

void AutoCombineForm::Complete() {
    // Comes before the event, so nothing that runs in response to it can complete the same offer
    // twice.
    m_Ready = false;
    ChapterFormsShared::FireGameForm(this, GameFormEvent::GameFormEventType::AutoCombineEvent);
    AnimateClose();
}

void AutoCombineForm::OnClose(bool isShutdown, const fw::UserData& userData) {
    m_Ready = false;
    // A video asked for by this opening must not count for a later one.
    ChapterFormsShared::ForgetAdSource(this);
    AnimateCloseFormBase::OnClose(isShutdown, userData);
}

}  // namespace tw::game
