#pragma once
// The built-in player's choices, kept apart from the game objects so they can be checked on plain
// data: which cannons to move, which upgrade to buy, when nothing is affordable.
#include <optional>
#include <string>
#include <vector>

#include "core/BigInteger.h"

namespace tw::app::autoplay {

using game::BigInteger;

// A board as the player sees it: per slot the cannon level, 0 for an empty open slot, -1 for a
// locked one.
struct BoardView {
    std::vector<int> board;  // board slots in index order
    std::vector<int> fire;   // fire slots 0..4
    int maxLevel = 0;        // no merge at this level
};

struct BoardMove {
    enum class Kind { Merge, Place, Swap };
    Kind kind = Kind::Merge;
    bool fromFire = false;
    int from = 0;
    bool toFire = false;
    int to = 0;
    friend bool operator==(const BoardMove&, const BoardMove&) = default;
};

// The next drag, or nothing when the board is as good as it gets:
// 1. fill an empty open fire slot with the best board cannon; swap the best board cannon with
//    the weakest firing one when it is stronger (two cannons out-shoot the one they merge into,
//    so the fire slots are kept full first);
// 2. merge the lowest level below the maximum: two board cannons (into the lower index), else a
//    board cannon into its twin in a fire slot, else, with the board full, two firing twins.
std::optional<BoardMove> ChooseBoardMove(const BoardView& view);

// The open board slot a purchase would fill, or -1.
int FreeBoardSlot(const BoardView& view);

// One upgrade the player could buy next.
struct UpgradeOption {
    int category = 0;  // DRUpgrade::UpCategory
    int section = 0;   // DRUpgrade::SectionType: 1 base, 2 skill, 3 tool
    BigInteger coinCost;
    int diamondCost = 0;
    bool useful = true;  // false: buying it would not help this player
};

enum class Currency { Coins, Diamonds };

struct UpgradeChoice {
    int category = 0;
    int section = 0;
    Currency currency = Currency::Coins;
    friend bool operator==(const UpgradeChoice&, const UpgradeChoice&) = default;
};

// The cheapest useful upgrade affordable now: by coins among base and skill rows (tools cost only
// diamonds), else by diamonds among tools and skills; nothing when none is affordable. Diamonds are
// spent only when `diamondReserve` stays left, so offers that need them can still be taken.
std::optional<UpgradeChoice> ChooseUpgrade(const std::vector<UpgradeOption>& options, const BigInteger& coins,
                                           int diamonds, int diamondReserve = 0);

// The cheapest coin price among useful options, or nothing.
std::optional<BigInteger> CheapestCoinUpgrade(const std::vector<UpgradeOption>& options);

}  // namespace tw::app::autoplay
