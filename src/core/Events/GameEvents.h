/*
 * Defines the records that carry game notifications through the framework's event pool. Each class
 * passes itself to fw::GameEvent as the template argument, so handlers deal with a concrete type.
 * Some classes cover a whole family of occurrences and use an EventType field to tell them apart,
 * while others are a single message with or without data. Member initializers run only when a
 * record is constructed, so a sender must set the sub-type and the fields that go with it on each
 * use.
 */
#pragma once
// The game's event classes. Records are pooled by the event pool and reused as they are: Clear()
// deliberately keeps the old values, so a handler reads only the fields of the record's sub-type.
#include <any>
#include <string>

#include "core/BigInteger.h"
#include "core/DataTables/DRUpgrade.h"
#include "framework/EventPool.h"

namespace tw {
// A forward declaration is enough because the records hold only pointers to it.
class GameObject;
}

namespace tw::game {

// Values start at 1, so a zero matches no enumerator.
enum class BgCommonEventType : int {
    BossChallengeStart = 1,
    SFEarningLevelup = 2,
    MFEarningLevelup = 3,
    BFEarningLevelup = 4,
    FireCrossShown = 5,
    LevelPass = 6,
    GroupComboReady = 7,
    GroupComboBreaked = 8,
    LevelPassing = 9,
    SeaShown = 10,
    SeaHidden = 11,
};

enum class FishEventType : int { FishShown = 1, FishDestroy = 2, FishKilled = 3, FishKilling = 4 };

enum class DragEventType : int { DragStart = 1, Switch = 2, Compound = 3, Simple = 4, Invalide = 5, Sale = 6 };

enum class BatteryEventType : int { BatteryShow = 1 };

// Coins (ResFlag 1) or diamonds (ResFlag 2) changed in the save store.
class ResourceChangedEvent : public fw::GameEvent<ResourceChangedEvent> {
public:
    // Tells which amount below to read; the other may be left from an earlier use.
    int ResFlag = 0;
    BigInteger CoinCount;
    int DiamondCount = 0;
};

class BackgroundCommonEvent : public fw::GameEvent<BackgroundCommonEvent> {
public:
    BgCommonEventType EventType = BgCommonEventType::BossChallengeStart;
    // The payload type is not checked at compile time: sender and handler must agree on the exact
    // type for each EventType, since std::any_cast does no conversions.
    std::any ExtraData;
};

class GameFormEvent : public fw::GameEvent<GameFormEvent> {
public:
    // The numbers skip 3, so give a new entry its own explicit value instead of counting
    // positions.
    enum class GameFormEventType : int {
        AutoCombineEvent = 1,
        CannonLevelup = 2,
        SlotUnlocked = 4,
        CannonBought = 5,
        DoubleEarning = 6,
        MoreFish = 7,
        ReduceCD = 8,
        BossKilled = 9,
        BossGone = 10,
        BossFormFailed = 11,
        CannonUnlockFormClosed = 12,
        CannonLowerCost = 13,
        HigherSalePrice = 14,
        EleNetLevelup = 15,
        LaserLevelup = 16,
        WeakLevelup = 17,
        ElecReleased = 18,
        LaserReleased = 19,
        WeakReleased = 20,
        DiamondBonus = 21,
        GotCoin = 22,
        DoubleBullet = 23,
    };
    GameFormEventType EventType = GameFormEventType::AutoCombineEvent;
    std::any ExtraData;
};

// The sender is the fish.
class FishEvent : public fw::GameEvent<FishEvent> {
public:
    FishEventType EventType = FishEventType::FishShown;
};

class DragEvent : public fw::GameEvent<DragEvent> {
public:
    // The slot pointers do not own their objects or keep them alive.
    GameObject* SrcSlot = nullptr;
    GameObject* TargetSlot = nullptr;
    DragEventType EventType = DragEventType::DragStart;
};

class SaleEvent : public fw::GameEvent<SaleEvent> {
public:
    bool Confirm = false;
    GameObject* AttachedObject = nullptr;
    GameObject* CannonObject = nullptr;
    BigInteger Price;
};

class ToolEvent : public fw::GameEvent<ToolEvent> {
public:
    enum class ToolType : int { EleNetTool = 1, WeakTool = 2, LaserTool = 3 };
    int ToolId = 0;
    // Holds the kind of tool, despite its name; ToolId is a separate number.
    ToolType EventType = ToolType::EleNetTool;
};

class UpgradeEvent : public fw::GameEvent<UpgradeEvent> {
public:
    // Value-initialized to zero, whether or not UpCategory names that value.
    DRUpgrade::UpCategory Category{};
    int Level = 0;
};

class LaserEvent : public fw::GameEvent<LaserEvent> {
public:
    int CannonId = 0;
};

class CannonDatasourceEvent : public fw::GameEvent<CannonDatasourceEvent> {
public:
    int Index = 0;
};

class BatteryEvent : public fw::GameEvent<BatteryEvent> {
public:
    BatteryEventType EventType = BatteryEventType::BatteryShow;
};

class ProgressUpdateEvent : public fw::GameEvent<ProgressUpdateEvent> {
public:
    float Value = 0;
};

class ProductBoughtArgs : public fw::GameEvent<ProductBoughtArgs> {
public:
    std::string EventData;
    // False only in a new record; a reused one keeps its last result until the sender writes it.
    bool Success = false;
};

// These four carry no data: the class itself is the message.
class BackgroundShownEvent : public fw::GameEvent<BackgroundShownEvent> {};
class GameFormShownEvent : public fw::GameEvent<GameFormShownEvent> {};
class BossTipEvent : public fw::GameEvent<BossTipEvent> {};
class LangItemEvent : public fw::GameEvent<LangItemEvent> {};

}  // namespace tw::game
