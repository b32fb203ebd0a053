/*
 * Picks the next board move or upgrade from plain snapshots of the game. The functions keep no
 * state and change nothing: each call returns one choice or none, and the caller carries it out
 * and asks again with fresh data. Board moves are tried from filling and strengthening the fire
 * slots down to merging, and upgrades are sought with coins before diamonds.
 */
#include "app/AutoPlayDecisions.h"

#include <map>

namespace tw::app::autoplay {

namespace {
struct Spot {
    bool fire;
    int index;
    int level;
};

// Lists fire slots before board slots, each by rising index. ChooseBoardMove relies on that order
// when it takes front() as the lowest index of a level.
std::vector<Spot> Cannons(const BoardView& v) {
    std::vector<Spot> out;
    for (int i = 0; i < static_cast<int>(v.fire.size()); ++i)
        if (v.fire[i] > 0) out.push_back({true, i, v.fire[i]});
    for (int i = 0; i < static_cast<int>(v.board.size()); ++i)
        if (v.board[i] > 0) out.push_back({false, i, v.board[i]});
    return out;
}
}  // namespace

std::optional<BoardMove> ChooseBoardMove(const BoardView& v) {
    int bestBoard = -1;
    for (int i = 0; i < static_cast<int>(v.board.size()); ++i)
        if (v.board[i] > 0 && (bestBoard < 0 || v.board[i] > v.board[bestBoard])) bestBoard = i;
    // Every fire slot shoots: two cannons out-shoot the one they would merge into.
    if (bestBoard >= 0) {
        for (int i = 0; i < static_cast<int>(v.fire.size()); ++i)
            if (v.fire[i] == 0) return BoardMove{BoardMove::Kind::Place, false, bestBoard, true, i};
        int weakestFire = -1;
        for (int i = 0; i < static_cast<int>(v.fire.size()); ++i)
            if (v.fire[i] > 0 && (weakestFire < 0 || v.fire[i] < v.fire[weakestFire])) weakestFire = i;
        // The comparison must stay strict: swapping equal levels would leave the same situation
        // and be chosen again without end.
        if (weakestFire >= 0 && v.board[bestBoard] > v.fire[weakestFire])
            return BoardMove{BoardMove::Kind::Swap, false, bestBoard, true, weakestFire};
    }
    // Merges, lowest level first: on the board, then a board cannon into its twin in a fire slot
    // (the slot keeps shooting), and two firing twins only when the board has no room left.
    std::map<int, std::vector<Spot>> byLevel;
    // A maxLevel of 0 or less means no cap. Cannons at the cap are left out, so they never form a
    // pair.
    for (const Spot& s : Cannons(v))
        if (v.maxLevel <= 0 || s.level < v.maxLevel) byLevel[s.level].push_back(s);
    const bool boardFull = FreeBoardSlot(v) < 0;
    std::optional<BoardMove> intoFire, fireTwins;
    // Levels come in rising order, but a board pair returns at once while the other two are only
    // remembered. A board pair at level 5 therefore wins over a level 2 board cannon with a twin
    // in a fire slot.
    for (auto& [level, spots] : byLevel) {
        std::vector<Spot> board, fire;
        for (const Spot& s : spots) (s.fire ? fire : board).push_back(s);
        if (board.size() >= 2)
            return BoardMove{BoardMove::Kind::Merge, false, board.back().index, false, board.front().index};
        if (!intoFire && board.size() == 1 && !fire.empty())
            intoFire = BoardMove{BoardMove::Kind::Merge, false, board.front().index, true, fire.front().index};
        if (!fireTwins && fire.size() >= 2)
            fireTwins = BoardMove{BoardMove::Kind::Merge, true, fire.back().index, true, fire.front().index};
    }
    if (intoFire) return intoFire;
    if (fireTwins && boardFull) return fireTwins;
    return std::nullopt;
}

int FreeBoardSlot(const BoardView& v) {
    for (int i = 0; i < static_cast<int>(v.board.size()); ++i)
        if (v.board[i] == 0) return i;
    return -1;
}

std::optional<UpgradeChoice> ChooseUpgrade(const std::vector<UpgradeOption>& options, const BigInteger& coins,
                                           int diamonds, int diamondReserve) {
    // A coin price of 0 or less marks a row that coins cannot buy. On equal prices the earlier
    // option stays.
    const UpgradeOption* best = nullptr;
    for (const UpgradeOption& o : options) {
        if (!o.useful || o.section == 3 || o.coinCost <= BigInteger(0) || o.coinCost > coins) continue;
        if (!best || o.coinCost < best->coinCost) best = &o;
    }
    if (best) return UpgradeChoice{best->category, best->section, Currency::Coins};
    for (const UpgradeOption& o : options) {
        // With 50 diamonds and a reserve of 20, prices up to 30 pass. Sections are not filtered
        // here; a diamondCost above 0 is enough.
        if (!o.useful || o.diamondCost <= 0 || o.diamondCost > diamonds - diamondReserve) continue;
        // Tools before skills at the same price: they act at once.
        if (!best || o.diamondCost < best->diamondCost || (o.diamondCost == best->diamondCost && o.section == 3 &&
                                                           best->section != 3))
            best = &o;
    }
    if (best) return UpgradeChoice{best->category, best->section, Currency::Diamonds};
    return std::nullopt;
}

std::optional<BigInteger> CheapestCoinUpgrade(const std::vector<UpgradeOption>& options) {
    std::optional<BigInteger> best;
    // Affordability is not checked; the caller compares the price with its coins.
    for (const UpgradeOption& o : options)
        if (o.useful && o.section != 3 && o.coinCost > BigInteger(0) && (!best || o.coinCost < *best)) best = o.coinCost;
    return best;
}

}  // namespace tw::app::autoplay
