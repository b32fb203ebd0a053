#pragma once
// The tutorial's steps, stored as the highest step passed ("SeqGuideNumber").

namespace tw::game {

enum class GuideStep : int {
    UnKnown = 0,
    BuyCannon = 1,
    CannonCompound = 2,
    PutCannon = 3,
    ManualFire = 4,
    Levelup = 5,
    UseTool = 6,
    ToolCDGuide = 7,
    BossChanllenge = 8,
    Done = 9,
};

}  // namespace tw::game
