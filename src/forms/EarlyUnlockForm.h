#pragma once
// The offer to open a locked slot before its level (form id 8): for a number of watched videos,
// counted per slot across openings, or for diamonds. User data: an EarlyUnlockData (a board slot
// 5 and up, or fire slot 0, 2 or 4). The unlock itself is the main screen's: it hears
// SlotUnlocked with the same data.
//
// Template fields: AdButton, DiamondButton, AdText, DiamondText, LevelText, CloseButton,
// DiamondBlock (shown while the diamonds do not reach the price), ImageBase (the fire-slot
// picture), ImageFrame (the board-slot picture), TitleText.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/IAdSource.h"
#include "mainscreen/AnimateCloseFormBase.h"
#include "mainscreen/GameForm.h"

namespace tw {
class Button;
class GameObject;
class Text;
}  // namespace tw

namespace tw::game {

class EarlyUnlockForm final : public AnimateCloseFormBase, public IAdSource {
public:
    // Defined with the board, which opens this form and acts on its answer.
    using EarlyUnlockData = ::tw::game::EarlyUnlockData;

    static constexpr const char* kTipNotEnoughDiamonds = "Tips_NotEnoughDiamonds";
    static constexpr const char* kTitleFireSlot = "More_Base";
    static constexpr const char* kTitleBoardSlot = "More_Slot";

    // What opening one slot early takes, and when it opens by itself.
    struct Offer {
        int Level = 0;
        int SubLevel = 0;
        int AdNeed = 0;
        int Price = 0;
    };
    // Fire slot 0 uses group 0, fire slot 2 group 1, every other fire slot group 2.
    static int FireSlotGroup(int slotIndex);
    // The entry of the slot in the three parameters of its kind ("Unlock_Fire_Slot",
    // "ADUnlock_Fire_Slot", "DiamondUnlock_Fire_Slot", or the "_Cannon_Slot" ones; board slot k + 5
    // takes entry k). `param` gives a parameter's value by name, nullptr when absent. Nothing,
    // with the reason in `error`, when a parameter is missing, malformed or too short.
    static std::optional<Offer> ReadOffer(const EarlyUnlockData& data,
                                          const std::function<const std::string*(std::string_view)>& param,
                                          std::string& error);
    // The same from the loaded parameter table.
    static std::optional<Offer> ReadOffer(const EarlyUnlockData& data, std::string& error);

    tw::Button* AdButton = nullptr;
    tw::Button* DiamondButton = nullptr;
    tw::Text* AdText = nullptr;
    tw::Text* DiamondText = nullptr;
    tw::Text* LevelText = nullptr;
    tw::Button* CloseButton = nullptr;
    tw::GameObject* DiamondBlock = nullptr;
    tw::GameObject* ImageBase = nullptr;
    tw::GameObject* ImageFrame = nullptr;
    tw::Text* TitleText = nullptr;

    EarlyUnlockData Data;
    int AdNeed = 0;        // videos required
    int DiamondPrice = 0;  // diamonds required

    // Videos watched for this slot so far (kept in the save store).
    int VideosWatched() const;

    void OnCloseButtonClick();
    void OnDiamondButtonClick();
    void OnAdButtonClick();
    void AdEvent(bool played, AdType adType) override;

    void OnInit(const fw::UserData& userData) override;
    void OnOpen(const fw::UserData& userData) override;
    void OnClose(bool isShutdown, const fw::UserData& userData) override;
    const char* TypeName() const override { return "EarlyUnlockForm"; }

private:
    void ShowVideos(int watched);
    void Unlock();
    // Open with a usable offer and not yet answered: the buttons act.
    bool m_Ready = false;
    // From the advertisement press to its answer: the platform may call back more than once.
    bool m_VideoAsked = false;
};

}  // namespace tw::game
