#pragma once
// What buying and selling cannons needs from the rest of the game: the open main screen and its
// board, the toast, rewarded videos and the purchase analytics.
#include <string>

#include "core/AdType.h"
#include "core/Pair.h"
#include "framework/EventPool.h"

namespace tw::game {

class GameForm;
class IAdSource;

class PurchaseBridge {
public:
    PurchaseBridge() = delete;

    // The open main screen, or nullptr.
    static GameForm* OpenGameForm();
    // The board's lowest free open slot; -1 when none (or without a board).
    static int EmptySlotIndex(GameForm& form);
    static void AddBatteryAtSlot(GameForm& form, int index, int level);

    static void Toast(fw::UserData userData);
    static void ShowRewardVideo(IAdSource* source, AdType type);
    static void ForgetAdSource(IAdSource* source);
    static void ReportCannonBuy(int level, const std::string& source);
    static void ReportSaleCannon(const std::string& chapter);
};

}  // namespace tw::game
