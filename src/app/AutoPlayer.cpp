/*
 * Plays the game through injected pointer events and the back key. Step first sends the queued
 * events that are due, and only with an empty queue and the pause over does it let Decide pick one
 * next action. Decide serves a held finger first, then a form over the main screen, then the main
 * screen itself, where actions are tried in a fixed order of priority. Taps and drags are queued
 * in m_Pending with a frame number, and the board and upgrade choices come from AutoPlayDecisions.
 * The game's clock is tied to the frame count for as long as the player exists.
 */
#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "app/AutoPlayDecisions.h"
#include "app/GameView.h"
#include "core/DataTables/DRCannon.h"
#include "core/DataTables/DRUpgrade.h"
#include "core/DateTime.h"
#include "core/GameEntry.h"
#include "core/Global.h"
#include "core/PersistentDataComponent.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/Widgets.h"
#include "framework/EntityManager.h"
#include "framework/UIManager.h"
#include "mainscreen/CannonSlot.h"
#include "mainscreen/GameForm.h"
#include "sea/Fish.h"
#include "sea/GameBackground.h"
#include "sea/Treasure.h"

namespace tw::app {

using game::DRUpgrade;
using game::GameEntry;
using game::GameForm;
using game::PersistentDataComponent;
using Cat = DRUpgrade::UpCategory;
using namespace autoplay;

namespace {

// A person needs a moment between actions; the pace is the same headless and in a window, so a
// seeded run does not depend on the display.
constexpr int kTapGap = 6;      // frames after a tap
constexpr int kDragFrames = 8;  // frames a drag moves
constexpr int kDragGap = 12;    // frames after a drop: merges and moves animate
constexpr int kFormGap = 20;    // frames before a form that is still open is pressed again
// Timers here count frames at 30 per second, so a minute is 1800.
constexpr std::int64_t kMinute = 30 * 60;

// The folder is cut before the extension, so a dot in a folder name does no harm: "a.b/TipForm.x"
// gives "TipForm".
std::string Stem(const std::string& asset) {
    std::string s = asset;
    if (auto slash = s.rfind('/'); slash != std::string::npos) s = s.substr(slash + 1);
    if (auto dot = s.rfind('.'); dot != std::string::npos) s = s.substr(0, dot);
    return s;
}

// Depth-first search where the first match wins. An inactive object hides its whole subtree, so a
// button on a closed tab is not found; HandleUpgradeForm uses this to tell which tab is open.
GameObject* FindActive(GameObject* root, const std::string& name) {
    if (!root || root->IsDestroyed() || !root->activeSelf()) return nullptr;
    if (root->name() == name) return root;
    for (auto& ch : root->children())
        if (GameObject* f = FindActive(ch.get(), name)) return f;
    return nullptr;
}

// The Button must sit on the object itself; children are not searched.
bool Pressable(GameObject* obj) {
    if (!obj || obj->IsDestroyed() || !obj->activeInHierarchy()) return false;
    auto* b = obj->GetComponent<Button>();
    return b && b->IsInteractable();
}

bool Pressable(Button* b) { return b && Pressable(b->gameObject()); }

// Diamonds kept back for the early unlocks and the auto-merge.
constexpr int kDiamondReserve = 0;

// These names must match the objects in the upgrade form. If one is renamed there, the row is not
// found and HandleUpgradeForm ends the visit without buying.
const char* ButtonOf(Cat c) {
    switch (c) {
        case Cat::Hurt: return "HurtButton";
        case Cat::SmallFishEarning: return "SEarningButton";
        case Cat::MidFishEarning: return "MEarningButton";
        case Cat::BossFishEarning: return "BEarningButton";
        case Cat::NetProbability: return "NetProbButton";
        case Cat::NetRange: return "NetRangeButton";
        case Cat::LowerCost: return "LowerPriceButton";
        case Cat::HigherPrice: return "HigherPriceButton";
        case Cat::FireVelocity: return "FireVelocityButton";
        case Cat::CriticalProbability: return "CriticalProbButton";
        case Cat::Bounds: return "BoundsButton";
        case Cat::Electrified: return "EleButton";
        case Cat::Laser: return "LaserButton";
        case Cat::PolluteWeak: return "WeakButton";
    }
    return "";
}

const char* TabOf(int section) {
    return section == 1 ? "BaseToggle" : section == 2 ? "SkillToggle" : "ToolsToggle";
}
const char* PanelOf(int section) {
    return section == 1 ? "BasePanel" : section == 2 ? "SkillPanel" : "ToolsPanel";
}

}  // namespace

AutoPlayer::AutoPlayer(Engine& engine, fw::AdsMode ads) : m_Engine(engine), m_Ads(ads) {
    // The game's wall clock follows the simulated one, so boosts, cooldowns and the sale of time
    // read the same in a run at any speed.
    const game::DateTime start = game::DateTime::Now();
    // The provider is global and keeps a raw engine pointer, which is why the destructor has to
    // remove it. The engine must outlive this object.
    Engine* e = &m_Engine;
    game::DateTime::SetNowProvider([start, e] {
        // Time moves in whole seconds: frame 95 reads as start plus 3 seconds.
        return start.AddSeconds(static_cast<std::int64_t>(e->clock().FrameCount() / 30));
    });
}

AutoPlayer::~AutoPlayer() { game::DateTime::SetNowProvider({}); }

std::optional<Vec2> AutoPlayer::ScreenOf(GameObject* obj) const {
    if (!Shown(obj)) return std::nullopt;
    const Renderer& r = m_Engine.renderer();
    // For a rect the middle is aimed at, since the object's own position need not be its centre.
    // Objects without a rect go through the world camera instead of the canvas.
    if (obj->HasRect()) {
        Rect rect = obj->LocalRect();
        return r.CanvasToScreen(obj->transform().TransformPoint(rect.Center()));
    }
    return WorldToScreen(obj->transform().Position());
}

Vec2 AutoPlayer::WorldToScreen(Vec3 world) const { return m_Engine.renderer().camera().WorldToScreen(world); }

void AutoPlayer::Schedule(std::int64_t frame, PointerPhase phase, Vec2 screen) {
    m_Pending.push_back({frame, phase, screen});
}

// Decide runs after Step has sent its events, so a tap chosen at frame 100 goes out from the next
// Step on, with Down ahead of Up.
bool AutoPlayer::TapScreen(std::int64_t frame, Vec2 p, const std::string& what) {
    Schedule(frame, PointerPhase::Down, p);
    Schedule(frame + 1, PointerPhase::Up, p);
    m_LastAction = what;
    Wait(frame, kTapGap);
    return true;
}

bool AutoPlayer::Tap(std::int64_t frame, GameObject* obj, const std::string& what) {
    auto p = ScreenOf(obj);
    if (!p) return false;
    return TapScreen(frame, *p, what);
}

// Both ends are measured once, when the drag is queued, so a target that moves meanwhile is not
// followed. Down is set for the given frame, the moves for the next 8 and Up for the 9th. Nothing
// is queued when either end has no screen point.
bool AutoPlayer::Drag(std::int64_t frame, GameObject* from, GameObject* to, const std::string& what) {
    auto a = ScreenOf(from);
    auto b = ScreenOf(to);
    if (!a || !b) return false;
    Schedule(frame, PointerPhase::Down, *a);
    // The steps are even: the fourth move is halfway, and the eighth is exactly the target, so Up
    // does not jump.
    for (int k = 1; k <= kDragFrames; ++k)
        Schedule(frame + k, PointerPhase::Move, Vec2::Lerp(*a, *b, static_cast<float>(k) / kDragFrames));
    Schedule(frame + kDragFrames + 1, PointerPhase::Up, *b);
    m_LastAction = what;
    Wait(frame, kDragFrames + 1 + kDragGap);
    return true;
}

void AutoPlayer::Step(std::int64_t frame) {
    Input& input = m_Engine.input();
    // The stable sort keeps events of one frame in the order they were queued, as a Down must not
    // fall behind its own Move or Up.
    std::stable_sort(m_Pending.begin(), m_Pending.end(),
                     [](const Pending& a, const Pending& b) { return a.frame < b.frame; });
    auto due = m_Pending.begin();
    // Late events are sent as well, so a gap in the frame numbers delays a gesture but does not
    // lose its Up.
    while (due != m_Pending.end() && due->frame <= frame) {
        input.InjectPointer(due->phase, due->screen);
        ++due;
    }
    m_Pending.erase(m_Pending.begin(), due);
    // No new action starts while a gesture is still queued; otherwise its events would mix with
    // those of the running drag.
    if (!m_Pending.empty() || frame < m_NextDecision) return;
    Decide(frame);
}

void AutoPlayer::Decide(std::int64_t frame) {
    // The methods below use both components without a check of their own, so this test has to come
    // first.
    if (!GameEntry::UI || !GameEntry::PersistentData) return;
    // While the finger is down no other action may press. FightBoss alone queues the Up that ends
    // the hold.
    if (m_Holding) {
        // A form over the sea, or the boss gone: the finger comes up.
        FightBoss(frame);
        return;
    }
    if (HandleForm(frame)) return;
    PlayMainScreen(frame);
}

// --- forms over the main screen ------------------------------------------------------------------

bool AutoPlayer::HandleForm(std::int64_t frame) {
    // Returns true whenever a form other than the main one is on top, even if this call only
    // waits, so the main screen is not played beneath it. False means that the main form is on top
    // or there is none.
    fw::UIForm* top = nullptr;
    for (fw::UIForm* f : GameEntry::UI->TopFormsFirst()) {
        const std::string stem = Stem(f->UIFormAssetName());
        // Passing tips do not take the pointer.
        if (stem == "TipMessageForm") continue;
        top = f;
        break;
    }
    if (!top || dynamic_cast<GameForm*>(top->Logic())) {
        m_FormSerial = 0;
        return false;
    }
    // A change of the top form restarts the counters. That includes coming back to the upgrade
    // screen from its confirm form, so m_UpgradeTries starts from 0 again there.
    if (top->SerialId() != m_FormSerial) {
        m_FormSerial = top->SerialId();
        m_FormSince = frame;
        m_FormPresses = 0;
        m_UpgradeTries = 0;
        // Forms animate in; a person reads them first.
        Wait(frame, 12);
        return true;
    }
    GameObject* root = top->Handle();
    const std::string stem = Stem(top->UIFormAssetName());
    // The simulated video and the boss banner run on their own.
    if (stem == "RewardedVideoForm" || stem == "BossForm") {
        // After 600 frames, 20 seconds, the back key is sent, and restarting the timer repeats
        // this every 20 seconds while the form stays.
        if (frame - m_FormSince > 30 * 20) {
            m_Engine.input().InjectBack();
            m_FormSince = frame;
        }
        Wait(frame, 10);
        return true;
    }
    if (stem == "UpgradeForm") return HandleUpgradeForm(frame, root);
    if (stem == "UpgradeConfirmForm") return HandleConfirmForm(frame, root);

    const bool ads = AdsWork();
    // Button names by preference; the loop below taps the first that can be pressed. The last
    // entry should be the way out, because it is the only one kept after three presses.
    std::vector<std::string> order;
    if (stem == "LevelPassForm" || stem == "CannonUnlockForm" || stem == "TreasureForm") {
        if (ads) order.push_back("AdButton");
        order.push_back("NormalButton");
    } else if (stem == "OfflineEarning") {
        if (ads) order.push_back("MulButton");
        order.push_back("NormalButton");
    } else if (stem == "SaleConfirmForm") {
        // A sale is refused each time: the list holds nothing but the cancel button.
        order.push_back("CancelButton");
    } else if (stem == "EarlyUnlockForm") {
        // A slot is worth diamonds when no video pays for it.
        if (ads) order.push_back("AdButton");
        if (!Shown(FindActive(root, "DiamondBlock"))) order.push_back("DiamondButton");
        order.push_back("CloseButton");
    } else if (stem == "DoubleEarningForm" || stem == "MoreFishForm" || stem == "DoubleBullet" ||
               stem == "DiamondExchange" || stem == "AutoCombineForm" || stem == "ReduceCDForm") {
        if (ads) order.push_back("AdButton");
        order.push_back("CloseButton");
    } else {
        // Forms without a rule of their own are closed or cancelled if possible, and confirmed
        // only when nothing else can be pressed.
        order = {"CloseButton", "CancelButton", "NormalButton", "ConfirmButton"};
    }
    // A form that stays after a press (a video on its way) is pressed again later; after a few
    // tries the way out is the last choice, then the back key.
    if (m_FormPresses >= 3 && order.size() > 1) order.erase(order.begin(), order.end() - 1);
    // Presses 1 to 3 use the whole list, 4 to 6 only its last name, then the back key follows. The
    // limit of 900 frames covers forms where no button is pressable and the press count stays at
    // 0. Both counters restart, so the sequence can run again.
    if (m_FormPresses >= 6 || frame - m_FormSince > 30 * 30) {
        m_Engine.input().InjectBack();
        m_LastAction = "back key on " + stem;
        m_FormPresses = 0;
        m_FormSince = frame;
        Wait(frame, kFormGap);
        return true;
    }
    for (const std::string& name : order) {
        GameObject* b = FindActive(root, name);
        if (!Pressable(b)) continue;
        Tap(frame, b, stem + "/" + name);
        // Counts the press on the offer, not a reward received.
        if (name == "AdButton" || name == "MulButton") ++m_Counters.offers;
        ++m_FormPresses;
        Wait(frame, kFormGap);
        return true;
    }
    Wait(frame, 10);
    return true;
}

// Each call does one step of a visit: open the right tab, press a row or close. The choice is made
// anew from current coins and diamonds, so after a tab tap the next call finds the panel active
// and presses the row.
bool AutoPlayer::HandleUpgradeForm(std::int64_t frame, GameObject* root) {
    PersistentDataComponent& data = *GameEntry::PersistentData;
    auto choice = ChooseUpgrade(ReadUpgrades(data), data.GetCoinCount(), data.GetDiamondCount(), kDiamondReserve);
    GameObject* close = FindActive(root, "CloseButton");
    // The limit of 12 ends a visit whose presses have no effect; tab taps count too. The next
    // visit is then put off by 600 frames, which lets PlayMainScreen spend coins on cannons in
    // between.
    if (!choice || m_UpgradeTries >= 12) {
        m_NextUpgradeVisit = frame + 30 * 20;
        if (Pressable(close)) Tap(frame, close, "UpgradeForm/CloseButton");
        else Wait(frame, 10);
        return true;
    }
    ++m_UpgradeTries;
    // The row's tab first, then its button.
    GameObject* panel = FindActive(root, PanelOf(choice->section));
    if (!panel) {
        GameObject* tab = FindActive(root, TabOf(choice->section));
        if (!Tap(frame, tab, std::string("UpgradeForm/") + TabOf(choice->section))) Wait(frame, 10);
        return true;
    }
    GameObject* button = FindActive(panel, ButtonOf(static_cast<Cat>(choice->category)));
    if (!Pressable(button)) {
        m_UpgradeTries = 99;  // the row does not sell it: leave and look again later
        Wait(frame, 5);
        return true;
    }
    Tap(frame, button, std::string("UpgradeForm/") + ButtonOf(static_cast<Cat>(choice->category)));
    // Skill rows, section 2, are counted in HandleConfirmForm, where their price is paid; counting
    // them here as well would double them.
    if (choice->section != 2) ++m_Counters.upgrades;
    Wait(frame, 10);
    return true;
}

bool AutoPlayer::HandleConfirmForm(std::int64_t frame, GameObject* root) {
    PersistentDataComponent& data = *GameEntry::PersistentData;
    auto choice = ChooseUpgrade(ReadUpgrades(data), data.GetCoinCount(), data.GetDiamondCount(), kDiamondReserve);
    const char* name = "CloseButton";
    // The choice is worked out again to learn which currency to pay with. Only the first press on
    // this form may buy; after that m_FormPresses is above 0 and the form is closed.
    if (choice && choice->section == 2 && m_FormPresses == 0)
        name = choice->currency == Currency::Coins ? "CoinButton" : "DiamondButton";
    GameObject* b = FindActive(root, name);
    if (!Pressable(b)) b = FindActive(root, "CloseButton");
    if (Tap(frame, b, std::string("UpgradeConfirmForm/") + name)) {
        if (std::string(name) != "CloseButton") ++m_Counters.upgrades;
        ++m_FormPresses;
        Wait(frame, kFormGap);
    } else {
        Wait(frame, 10);
    }
    return true;
}

// --- the main screen -----------------------------------------------------------------------------

bool AutoPlayer::PlayMainScreen(std::int64_t frame) {
    GameForm* form = MainForm();
    if (!form) return false;
    PersistentDataComponent& data = *GameEntry::PersistentData;

    // The level button lights up when the bar is full.
    if (frame >= m_NextLevelPress && Pressable(form->LevelupButton) && !form->BossFighting) {
        // Holds the button back for 90 frames, so the bot does not press it again while the game
        // still reacts to the first press.
        m_NextLevelPress = frame + 30 * 3;
        ++m_Counters.levelButtonPresses;
        return Tap(frame, form->LevelupButton->gameObject(), "level button");
    }
    if (FightBoss(frame)) return true;
    if (UseTools(frame)) return true;
    if (BoardAction(frame)) return true;

    // Buy when a slot is free and the coins allow; an upgrade that is cheaper comes first.
    bool consistent = true;
    BoardView board = ReadBoard(*form, data, consistent);
    if (!consistent) {
        Wait(frame, 5);
        return true;
    }
    const BigInteger coins = data.GetCoinCount();
    const auto upgrades = ReadUpgrades(data);
    const auto cheapestUpgrade = CheapestCoinUpgrade(upgrades);
    // Buying needs all of these at once: a free open slot, a pressable button, no block over it
    // and enough coins.
    const bool canBuy = FreeBoardSlot(board) >= 0 && Pressable(form->BuyButton) && !Shown(form->BuyBlock) &&
                        coins >= form->CannonCost;
    // With 100 coins and a cannon at 80, an upgrade at 60 goes first but one at 90 waits for the
    // cannon. If no cannon can be bought, the upgrade at 90 goes ahead. During the pause after a
    // visit this is false, so cannons are bought meanwhile.
    const bool upgradeFirst = frame >= m_NextUpgradeVisit && cheapestUpgrade && *cheapestUpgrade <= coins &&
                              (!canBuy || *cheapestUpgrade <= form->CannonCost);
    if (canBuy && !upgradeFirst) {
        ++m_Counters.purchases;
        return Tap(frame, form->BuyButton->gameObject(), "buy cannon");
    }
    const bool diamondUpgrade = [&] {
        // Passing 0 coins rules out the coin choices, as these need a price above 0 that the coins
        // cover. What is left is whether diamonds can buy something.
        auto c = ChooseUpgrade(upgrades, BigInteger(0), data.GetDiamondCount(), kDiamondReserve);
        return c.has_value();
    }();
    if ((upgradeFirst || diamondUpgrade) && frame >= m_NextUpgradeVisit && Pressable(form->UpgradeButton))
        return Tap(frame, form->UpgradeButton->gameObject(), "upgrade screen");

    if (TakeOffers(frame)) return true;

    if (game::Treasure* t = ShownTreasure()) {
        GameObject* obj = t->gameObject();
        auto* b = obj->GetComponentInChildren<Button>();
        // The tap goes to the treasure's button if it has one. Its position is mapped with the
        // world camera directly, because Tap would treat an object with a rect as part of the
        // canvas.
        GameObject* target = b ? b->gameObject() : obj;
        const Vec3 p = obj->transform().Position();
        if (InPlayArea(p)) {
            ++m_Counters.treasures;
            return TapScreen(frame, WorldToScreen(target->transform().Position()), "treasure");
        }
    }
    Wait(frame, 8);
    return false;
}

bool AutoPlayer::BoardAction(std::int64_t frame) {
    GameForm* form = MainForm();
    PersistentDataComponent& data = *GameEntry::PersistentData;
    bool consistent = true;
    BoardView board = ReadBoard(*form, data, consistent);
    // Nothing is queued on an inconsistent read. PlayMainScreen then reads the board itself and,
    // if it is still inconsistent, waits 5 frames.
    if (!consistent) return false;
    auto move = ChooseBoardMove(board);
    if (!move) return false;
    // Gives null for a slot without a cannon. The lookup uses find, as indexing the map would add
    // an empty entry to the form's own data.
    auto cannonAt = [&](bool fire, int i) -> GameObject* {
        if (fire) return form->FireSlotList[i] ? form->FireSlotList[i]->GetCannonObject() : nullptr;
        auto it = form->Batteries.find(i);
        return it == form->Batteries.end() ? nullptr : it->second;
    };
    auto slotAt = [&](bool fire, int i) -> GameObject* {
        if (fire) return form->FireSlotList[i] ? form->FireSlotList[i]->gameObject() : nullptr;
        return form->SlotList[i];
    };
    GameObject* from = cannonAt(move->fromFire, move->from);
    // A merge drops on the other cannon's body, a move on the slot itself.
    GameObject* to = move->kind == BoardMove::Kind::Merge ? cannonAt(move->toFire, move->to)
                                                          : slotAt(move->toFire, move->to);
    const char* what = move->kind == BoardMove::Kind::Merge   ? "merge"
                       : move->kind == BoardMove::Kind::Place ? "to fire slot"
                                                              : "swap into fire slot";
    if (!Drag(frame, from, to, what)) return false;
    // Counted only once the drag is queued; a failed drag returns earlier and lets the main screen
    // try something else.
    if (move->kind == BoardMove::Kind::Merge) ++m_Counters.merges;
    else ++m_Counters.moves;
    return true;
}

bool AutoPlayer::FightBoss(std::int64_t frame) {
    // Works as a small state machine over many calls: Down on the boss, a Move per decision to
    // follow it, then Up and a rest. PlayMainScreen starts a hold and Decide keeps calling until
    // it ends.
    game::GameBackground* sea = Sea();
    const game::Fish* boss = nullptr;
    if (sea)
        for (const game::Fish* f : sea->GetFishList())
            if (f && f->GetFishType() == 3 && !f->DontFire()) boss = f;
    bool formOver = false;
    // Walks down from the top form and stops at the main one, so only forms above it count. Tips
    // are ignored, as in HandleForm.
    for (fw::UIForm* f : GameEntry::UI->TopFormsFirst()) {
        if (dynamic_cast<GameForm*>(f->Logic())) break;
        if (Stem(f->UIFormAssetName()) != "TipMessageForm") formOver = true;
    }
    const bool aimable = boss && InPlayArea(boss->Position()) && !formOver;
    if (m_Holding) {
        // Without a boss to aim at there is no target point, so the finger is lifted where the
        // pointer already is.
        const Vec2 p = aimable ? WorldToScreen(boss->Position()) : m_Engine.input().PointerPosition();
        if (!aimable || frame >= m_HoldUntil) {
            Schedule(frame, PointerPhase::Up, p);
            m_Holding = false;
            // The finger rests a moment so merges and tools get their turn.
            m_HoldRestUntil = frame + 30;
            Wait(frame, 2);
            return true;
        }
        Schedule(frame, PointerPhase::Move, p);
        Wait(frame, 1);
        return true;
    }
    if (!aimable || frame < m_HoldRestUntil) return false;
    Schedule(frame, PointerPhase::Down, WorldToScreen(boss->Position()));
    m_Holding = true;
    // A hold lasts at most 90 frames, then rests for 30. Without the limit a long boss fight would
    // keep Decide from reaching the other actions.
    m_HoldUntil = frame + 30 * 3;
    m_LastAction = "aiming at the boss";
    Wait(frame, 1);
    return true;
}

bool AutoPlayer::ToolsReady() const {
    return game::Global::ElecToolReady || game::Global::LaserToolReady || game::Global::WeakToolReady;
}

bool AutoPlayer::UseTools(std::int64_t frame) {
    // Takes two calls: one arms a tool by its button, a later one finds it armed and taps the sea.
    game::GameBackground* sea = Sea();
    GameForm* form = MainForm();
    if (!sea || !form) return false;
    // Where the fish are thickest (or the boss): the point a tool is released on.
    std::optional<Vec3> best;
    int bestCount = 0;
    const auto& fish = sea->GetFishList();
    for (const game::Fish* f : fish) {
        if (!f || f->DontFire() || !InPlayArea(f->Position())) continue;
        const Vec3 p = f->Position();
        // The score is a bonus by type plus the fish within 2 units, the fish itself included. A
        // type 2 fish with two neighbours scores 3 + 3 = 6, and the 100 puts the boss ahead of
        // ordinary crowds.
        int n = f->GetFishType() == 3 ? 100 : f->GetFishType() == 2 ? 3 : 0;
        for (const game::Fish* g : fish)
            if (g && !g->DontFire()) {
                // Compares squared distances, so 4.0 stands for a radius of 2. Neighbours may lie
                // outside the play area; only the aimed fish must be inside.
                const Vec3 q = g->Position();
                if ((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) < 4.0f) ++n;
            }
        if (n > bestCount) {
            bestCount = n;
            best = p;
        }
    }
    if (ToolsReady()) {
        // An armed tool goes off at the next touch on the sea.
        if (!best) return false;
        ++m_Counters.tools;
        return TapScreen(frame, WorldToScreen(*best), "release tool");
    }
    // Arming needs a score of 4: one type 2 fish alone reaches it with 3 + 1, while fish without a
    // bonus need four close together. The release above skips both tests, so an armed tool is not
    // held back by them.
    if (frame < m_NextTool || bestCount < 4) return false;
    struct {
        Button* button;
        GameObject* block;
    } tools[] = {{form->LaserToolButton, form->LaserCDBlock},
                 {form->ElecToolButton, form->EleCdBlock},
                 {form->WeakToolButton, form->WeakCDBlock}};
    // Array order is the preference. One tool is armed per call, and a shown cooldown block passes
    // the turn to the next.
    for (auto& t : tools)
        if (Pressable(t.button) && !Shown(t.block)) {
            m_NextTool = frame + 30 * 2;
            return Tap(frame, t.button->gameObject(), "arm tool");
        }
    return false;
}

bool AutoPlayer::TakeOffers(std::int64_t frame) {
    GameForm* form = MainForm();
    PersistentDataComponent& data = *GameEntry::PersistentData;
    // The three groups of offers have timers of their own, and a timer moves only when a button is
    // found, so a search without result is repeated at the next chance.
    if (AdsWork() && frame >= m_NextAutoMerge && !form->InCompound && Pressable(form->AutoCompoundButton)) {
        m_NextAutoMerge = frame + kMinute;
        return Tap(frame, form->AutoCompoundButton->gameObject(), "auto-merge offer");
    }
    if (AdsWork() && frame >= m_NextBoost) {
        Button* boosts[] = {form->DoubleEarningButton, form->FireDurationButton, form->MoreFishButton,
                            form->DiamondBonusButton};
        // The first pressable boost wins and the others wait at least 150 frames, so the offers
        // are taken one at a time.
        for (Button* b : boosts)
            if (Pressable(b)) {
                m_NextBoost = frame + 30 * 5;
                return Tap(frame, b->gameObject(), "boost offer");
            }
    }
    if (frame >= m_NextUnlock) {
        // Locked board slots come before fire slots. Both share m_NextUnlock, so at most one
        // unlock is tried per minute.
        for (int i = 0; i < static_cast<int>(form->SlotList.size()); ++i)
            if (!data.SlotIsUnlock(i))
                if (GameObject* add = FindActive(form->SlotList[i], "Button_add"); Pressable(add)) {
                    m_NextUnlock = frame + kMinute;
                    return Tap(frame, add, "unlock board slot");
                }
        for (int i = 0; i < static_cast<int>(form->FireSlotList.size()); ++i)
            if (form->FireSlotList[i] && !data.FireCannonIsUnlock(i))
                if (GameObject* b = FindActive(form->FireSlotList[i]->gameObject(), "Button_Unlock"); Pressable(b)) {
                    m_NextUnlock = frame + kMinute;
                    return Tap(frame, b, "unlock fire slot");
                }
    }
    return false;
}

}  // namespace tw::app
