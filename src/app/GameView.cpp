/*
 * Finds the live main form, sea and treasure by walking the framework's lists and testing the type
 * of each logic object, and turns the board and the upgrade rows into plain values for the
 * decision code. The finders return null while their manager or object does not exist, so callers
 * must check. Returned pointers are looked up afresh on each call, not stored here.
 */
#include "app/GameView.h"

#include <algorithm>

#include "core/DataTables/DRUpgrade.h"
#include "core/GameEntry.h"
#include "core/PersistentDataComponent.h"
#include "engine/Object.h"
#include "framework/EntityManager.h"
#include "framework/UIManager.h"
#include "mainscreen/CannonSlot.h"
#include "mainscreen/GameForm.h"
#include "sea/GameBackground.h"
#include "sea/Treasure.h"

namespace tw::app::autoplay {

using game::DRUpgrade;
using game::GameEntry;
using game::GameForm;
using game::PersistentDataComponent;
using Cat = DRUpgrade::UpCategory;

// Accepts null. The destroyed test comes before the hierarchy query, so an object already
// destroyed is not asked whether it is active.
bool Shown(GameObject* obj) { return obj && !obj->IsDestroyed() && obj->activeInHierarchy(); }

// Searches past forms lying on top, so a result does not mean that the main form is the topmost
// one.
GameForm* MainForm() {
    if (!GameEntry::UI) return nullptr;
    for (fw::UIForm* f : GameEntry::UI->TopFormsFirst())
        if (auto* g = dynamic_cast<GameForm*>(f->Logic())) return g;
    return nullptr;
}

game::GameBackground* Sea() {
    if (!GameEntry::Entity) return nullptr;
    for (fw::Entity* e : GameEntry::Entity->GetAllLoadedEntities())
        if (auto* d = dynamic_cast<game::GameBackground*>(e->Logic())) return d;
    return nullptr;
}

game::Treasure* ShownTreasure() {
    if (!GameEntry::Entity) return nullptr;
    for (fw::Entity* e : GameEntry::Entity->GetAllLoadedEntities())
        if (auto* t = dynamic_cast<game::Treasure*>(e->Logic()))
            if (t->Available() && Shown(t->gameObject())) return t;
    return nullptr;
}

// The bounds are strict: a point exactly on an edge is outside.
bool InPlayArea(Vec3 p) { return p.x > -4.6f && p.x < 4.6f && p.y > -0.5f && p.y < 8.0f; }

// In the result -1 is a locked slot, 0 an empty one and a positive number the cannon's level.
// Levels come from the save; the objects on screen only serve to set consistent, which is
// overwritten here whatever the caller passed.
BoardView ReadBoard(GameForm& form, PersistentDataComponent& data, bool& consistent) {
    BoardView v;
    v.maxLevel = GameForm::MaxCannonLevel();
    consistent = !form.InCompound;
    for (int i = 0; i < static_cast<int>(form.SlotList.size()); ++i) {
        if (!data.SlotIsUnlock(i)) {
            v.board.push_back(-1);
            continue;
        }
        const int level = data.GetCannonLevelByIndex(i);
        auto it = form.Batteries.find(i);
        const bool hasObject = it != form.Batteries.end() && Shown(it->second);
        // A mismatch counts in both directions: a saved level 3 with no visible cannon, or a
        // visible cannon on a slot saved as empty. Locked slots are not compared.
        if ((level > 0) != hasObject) consistent = false;
        // Clamping keeps a negative saved level from being taken for the -1 of a locked slot.
        v.board.push_back(std::max(level, 0));
    }
    for (int i = 0; i < static_cast<int>(form.FireSlotList.size()); ++i) {
        if (!data.FireCannonIsUnlock(i)) {
            v.fire.push_back(-1);
            continue;
        }
        const int level = data.GetCannonLevelBySlotIndex(i);
        // Fire slots hold their own cannon object, and a null slot entry counts as having none.
        const bool hasObject = form.FireSlotList[i] && Shown(form.FireSlotList[i]->GetCannonObject());
        if ((level > 0) != hasObject) consistent = false;
        v.fire.push_back(std::max(level, 0));
    }
    return v;
}

constexpr Cat kBase[] = {Cat::Hurt, Cat::SmallFishEarning, Cat::MidFishEarning, Cat::BossFishEarning};
constexpr Cat kSkills[] = {Cat::NetProbability, Cat::NetRange, Cat::LowerCost, Cat::HigherPrice,
                           Cat::FireVelocity, Cat::CriticalProbability, Cat::Bounds};
constexpr Cat kTools[] = {Cat::Electrified, Cat::Laser, Cat::PolluteWeak};

// category is the number of an UpCategory value, which lets callers loop over categories as plain
// ints.
int SavedUpgradeLevel(PersistentDataComponent& data, int category) {
    const Cat c = static_cast<Cat>(category);
    return data.GetIntValue(DRUpgrade::SaveKey(c), DRUpgrade::DefaultLevel(c));
}

// What the upgrade screen would sell now, as the player reads its rows.
std::vector<UpgradeOption> ReadUpgrades(PersistentDataComponent& data) {
    std::vector<UpgradeOption> out;
    const int code = DRUpgrade::PlayerLevelCode(data);
    // Appends one option when the category can be bought now. Section 1 skips the effective-level
    // test, section 2 is dropped at effective level 0 or below, and section 3 is kept even then.
    auto add = [&](Cat c, int section) {
        const int saved = SavedUpgradeLevel(data, static_cast<int>(c));
        if (DRUpgrade::IsMaxLevel(c, saved)) return;
        if (section != 1) {
            std::optional<std::string> req;
            if (DRUpgrade::GetEffectiveLevel(c, data, req) <= 0 && section == 2) return;  // skill still locked
        }
        // The offer is the row after the saved level, and it must be unlocked at the player's
        // current level code.
        const DRUpgrade* next = DRUpgrade::GetNextRow(c, saved);
        if (!next || !next->IsUnlockedAt(code)) return;
        UpgradeOption o;
        o.category = static_cast<int>(c);
        o.section = section;
        o.coinCost = next->Cost;
        o.diamondCost = next->DiamondCost;
        // The player never sells cannons, so a better sale price buys nothing.
        o.useful = c != Cat::HigherPrice;
        out.push_back(o);
    };
    for (Cat c : kBase) add(c, 1);
    for (Cat c : kSkills) add(c, 2);
    for (Cat c : kTools) add(c, 3);
    return out;
}

}  // namespace tw::app::autoplay
