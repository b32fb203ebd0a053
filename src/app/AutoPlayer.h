#pragma once
// The built-in player (--autoplay). It looks at the screen and the save the way a player would
// read them, and acts only with the pointer: presses, drags and held fingers on the real UI
// objects and the sea, injected into the input queue like an input script. Decisions depend only
// on the game's state, so a seeded run plays the same every time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "framework/Game.h"

namespace tw {
class Engine;
class GameObject;
}  // namespace tw

namespace tw::app {

class AutoPlayer {
public:
    AutoPlayer(Engine& engine, fw::AdsMode ads);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Before the frame's input phase: injects what is due this frame and, when idle, picks the
    // next action.
    void Step(std::int64_t frame);

    // What the player did, for the report.
    struct Counters {
        int purchases = 0, merges = 0, moves = 0, upgrades = 0, tools = 0, offers = 0, treasures = 0;
        int levelButtonPresses = 0;
    };
    const Counters& counters() const { return m_Counters; }
    // The last action, in words (the report's progress line shows it).
    const std::string& LastAction() const { return m_LastAction; }

private:
    struct Pending {
        std::int64_t frame;
        PointerPhase phase;
        Vec2 screen;
    };
    void Decide(std::int64_t frame);
    bool HandleForm(std::int64_t frame);
    bool HandleUpgradeForm(std::int64_t frame, GameObject* root);
    bool HandleConfirmForm(std::int64_t frame, GameObject* root);
    bool PlayMainScreen(std::int64_t frame);
    bool BoardAction(std::int64_t frame);
    bool FightBoss(std::int64_t frame);
    bool UseTools(std::int64_t frame);
    bool TakeOffers(std::int64_t frame);

    // Gestures; false when the object cannot be pressed now.
    bool Tap(std::int64_t frame, GameObject* obj, const std::string& what);
    bool TapScreen(std::int64_t frame, Vec2 screen, const std::string& what);
    bool Drag(std::int64_t frame, GameObject* from, GameObject* to, const std::string& what);
    std::optional<Vec2> ScreenOf(GameObject* obj) const;
    Vec2 WorldToScreen(Vec3 world) const;
    void Schedule(std::int64_t frame, PointerPhase phase, Vec2 screen);
    void Wait(std::int64_t frame, int frames) { m_NextDecision = frame + frames; }
    bool ToolsReady() const;
    bool AdsWork() const { return m_Ads != fw::AdsMode::Fail; }

    Engine& m_Engine;
    fw::AdsMode m_Ads;
    std::vector<Pending> m_Pending;
    std::int64_t m_NextDecision = 0;
    Counters m_Counters;
    std::string m_LastAction;

    // A finger held on the boss: the sea aims every cannon at it.
    bool m_Holding = false;
    std::int64_t m_HoldUntil = 0;
    std::int64_t m_HoldRestUntil = 0;

    // The form being answered: its serial id, when it was first seen and how often it was pressed.
    int m_FormSerial = 0;
    std::int64_t m_FormSince = 0;
    int m_FormPresses = 0;
    // Upgrade screen: purchases made in this visit and whether it came for diamonds only.
    int m_UpgradeTries = 0;

    // Offers the player turned down come back only after a while.
    std::int64_t m_NextUpgradeVisit = 0;
    std::int64_t m_NextAutoMerge = 0;
    std::int64_t m_NextUnlock = 0;
    std::int64_t m_NextBoost = 0;
    std::int64_t m_NextLevelPress = 0;
    std::int64_t m_NextTool = 0;
};

}  // namespace tw::app
