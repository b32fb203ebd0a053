/*
 * Pins down how the pool carries events from sender to handler. Records come from Acquire, are
 * filled in and handed over by unique_ptr; Fire queues them for the next Update, FireNow
 * dispatches at once, and a delivered record goes to a free list for its class and is used again.
 * Subscriptions are kept by event id and removed by token, by object and method, or by object
 * alone. The tests also fix what happens when a handler fires, subscribes or unsubscribes during a
 * dispatch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/EventPool.h"
#include "framework/Events.h"
#include "FrameworkTestUtil.h"

namespace tw::fw {
namespace {

// A game-style event: Clear() keeps the old values on purpose.
class CoinEvent : public GameEvent<CoinEvent> {
public:
    // Tells a handler which amount below is valid; the stale-field test uses 1 for coins and 2 for
    // diamonds.
    int ResFlag = 0;
    int CoinCount = 0;
    int DiamondCount = 0;
};

class TagEvent : public GameEvent<TagEvent> {
public:
    std::string Tag;
    // Drops the text on reuse, so a recycled record starts with an empty Tag, unlike CoinEvent,
    // whose numbers stay.
    void Clear() override { Tag.clear(); }
};

// Takes the record from the pool that is going to fire it. The caller owns it until it is moved
// into Fire or FireNow.
std::unique_ptr<TagEvent> MakeTag(EventPool& pool, const std::string& tag) {
    auto e = pool.Acquire<TagEvent>();
    e->Tag = tag;
    return e;
}

TEST(EventIds, UniquePerClassAndStable) {
    EXPECT_NE(CoinEvent::EventId(), TagEvent::EventId());
    EXPECT_NE(TagEvent::EventId(), LoadSceneSuccessEventArgs::EventId());
    EXPECT_EQ(CoinEvent::EventId(), CoinEvent::EventId());
    CoinEvent c;
    // The id read from an instance must equal the static one, since handlers subscribe by class
    // while the queue holds records of mixed classes.
    EXPECT_EQ(c.Id(), CoinEvent::EventId());
    EXPECT_GT(CoinEvent::EventId(), 0);
}

TEST(EventPool, DeliversOnUpdateInFiringOrderWithSender) {
    EventPool pool;
    std::vector<std::string> seen;
    int senderObj = 0;
    std::vector<int*> senders;
    pool.Subscribe<TagEvent>([&](const fw::EventSender& s, const TagEvent& e) {
        seen.push_back("tag:" + e.Tag);
        // As<int>() returns the pointer because the event was fired with an int*; another type
        // would give null.
        senders.push_back(s.As<int>());
    });
    pool.Subscribe<CoinEvent>(
        [&](const fw::EventSender&, const CoinEvent& e) { seen.push_back("coin:" + std::to_string(e.CoinCount)); });

    pool.Fire(&senderObj, MakeTag(pool, "a"));
    auto c = pool.Acquire<CoinEvent>();
    c->CoinCount = 5;
    pool.Fire(nullptr, std::move(c));
    pool.Fire(&senderObj, MakeTag(pool, "b"));
    EXPECT_TRUE(seen.empty()) << "delivery waits for the update";
    EXPECT_EQ(pool.QueuedCount(), 3u);

    pool.Update();
    EXPECT_EQ(seen, (std::vector<std::string>{"tag:a", "coin:5", "tag:b"}));
    // Two entries for three events: only the tag handler records its sender.
    EXPECT_EQ(senders, (std::vector<int*>{&senderObj, &senderObj}));
    pool.Update();
    EXPECT_EQ(seen.size(), 3u) << "each event is delivered once";
}

TEST(EventPool, EventsFiredDuringDeliveryWaitForTheNextUpdate) {
    EventPool pool;
    std::vector<std::string> seen;
    pool.Subscribe<TagEvent>([&](const fw::EventSender&, const TagEvent& e) {
        seen.push_back(e.Tag);
        // Fired from inside a handler, the record is queued for the next pass. If the running pass
        // took it too, a handler that fires again each time would keep Update from ending.
        if (e.Tag == "first") pool.Fire(nullptr, MakeTag(pool, "second"));
    });
    pool.Fire(nullptr, MakeTag(pool, "first"));
    pool.Update();
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    pool.Update();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}

TEST(EventPool, FireNowDeliversBeforeReturning) {
    EventPool pool;
    int calls = 0;
    pool.Subscribe<TagEvent>([&](const fw::EventSender&, const TagEvent&) { ++calls; });
    pool.FireNow(nullptr, MakeTag(pool, "x"));
    EXPECT_EQ(calls, 1);
    // The record is already back on the free list when FireNow returns.
    EXPECT_EQ(pool.FreeCount(TagEvent::EventId()), 1u);
}

TEST(EventPool, UnsubscribeDuringDispatchIsSafe) {
    EventPool pool;
    std::vector<std::string> seen;
    // Declared before the handlers because the first lambda captures both by reference. It reads
    // them only at dispatch, when both Subscribe calls have stored their tokens.
    EventToken second = 0, self = 0;
    // First removes the second handler and itself; a handler added now starts with the next event.
    self = pool.Subscribe<TagEvent>([&](const fw::EventSender&, const TagEvent& e) {
        seen.push_back("first:" + e.Tag);
        pool.Unsubscribe(TagEvent::EventId(), second);
        pool.Unsubscribe(TagEvent::EventId(), self);
        pool.Subscribe<TagEvent>([&](const fw::EventSender&, const TagEvent& e2) { seen.push_back("late:" + e2.Tag); });
    });
    second =
        pool.Subscribe<TagEvent>([&](const fw::EventSender&, const TagEvent& e) { seen.push_back("second:" + e.Tag); });
    pool.Subscribe<TagEvent>([&](const fw::EventSender&, const TagEvent& e) { seen.push_back("third:" + e.Tag); });

    pool.Fire(nullptr, MakeTag(pool, "1"));
    pool.Fire(nullptr, MakeTag(pool, "2"));
    pool.Update();
    // For event 1, first runs and removes second before its turn, third runs, and late is left out
    // because it was added during this dispatch. For event 2, first and second are gone, so third
    // and late run in the order they subscribed.
    EXPECT_EQ(seen, (std::vector<std::string>{"first:1", "third:1", "third:2", "late:2"}));
    EXPECT_EQ(pool.Count(TagEvent::EventId()), 2);
}

struct Listener {
    // The handler receives the base type, so the cast is valid only because this method is
    // subscribed under TagEvent's id.
    void OnTag(const fw::EventSender&, const GameEventArgs& e) { tags.push_back(static_cast<const TagEvent&>(e).Tag); }
    void OnCoin(const fw::EventSender&, const GameEventArgs&) { ++coins; }
    std::vector<std::string> tags;
    int coins = 0;
};

TEST(EventPool, MemberHandlersAreMatchedByObjectAndMethod) {
    EventPool pool;
    fwtest::LogCapture log;
    Listener l1, l2;
    const int tag = TagEvent::EventId(), coin = CoinEvent::EventId();
    EventToken t = pool.Subscribe(tag, &l1, &Listener::OnTag);
    // The token already held is returned, so a caller that stores the result can still unsubscribe
    // with it. No second entry is made, as the single tag in l1 after the next fire shows.
    EXPECT_EQ(pool.Subscribe(tag, &l1, &Listener::OnTag), t) << "a second identical subscription is refused";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "already subscribed"));
    pool.Subscribe(tag, &l2, &Listener::OnTag);
    pool.Subscribe(coin, &l1, &Listener::OnCoin);
    EXPECT_TRUE(pool.Check(tag, &l1, &Listener::OnTag));

    pool.FireNow(nullptr, MakeTag(pool, "a"));
    EXPECT_EQ(l1.tags.size(), 1u);
    EXPECT_EQ(l2.tags.size(), 1u);

    EXPECT_TRUE(pool.Unsubscribe(tag, &l2, &Listener::OnTag));
    EXPECT_FALSE(pool.Unsubscribe(tag, &l2, &Listener::OnTag));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not subscribed"));
    // l1 has one handler under each of the two event ids, and a single call removes both.
    EXPECT_EQ(pool.UnsubscribeAll(&l1), 2);
    pool.FireNow(nullptr, MakeTag(pool, "b"));
    pool.FireNow(nullptr, pool.Acquire<CoinEvent>());
    EXPECT_EQ(l1.tags.size(), 1u);
    EXPECT_EQ(l2.tags.size(), 1u);
    EXPECT_EQ(l1.coins, 0);
}

TEST(EventPool, RecordsAreReusedAfterDelivery) {
    EventPool pool;
    pool.Subscribe<LoadSceneFailureEventArgs>([](const fw::EventSender&, const LoadSceneFailureEventArgs&) {});
    auto first = pool.Acquire<LoadSceneFailureEventArgs>();
    // Keeps the bare address, because ownership moves into Fire. It is only compared later, to
    // show that the same record comes back.
    LoadSceneFailureEventArgs* address = first.get();
    first->SceneAssetName = "Game/Scenes/Main.json";
    first->ErrorMessage = "boom";
    int tag = 0;
    first->UserData = &tag;
    pool.Fire(nullptr, std::move(first));
    EXPECT_EQ(pool.FreeCount(LoadSceneFailureEventArgs::EventId()), 0u) << "not back before delivery";
    pool.Update();
    EXPECT_EQ(pool.FreeCount(LoadSceneFailureEventArgs::EventId()), 1u);

    // The same record comes back, cleared by the framework event's Clear().
    auto again = pool.Acquire<LoadSceneFailureEventArgs>();
    EXPECT_EQ(again.get(), address);
    EXPECT_TRUE(again->SceneAssetName.empty());
    EXPECT_TRUE(again->ErrorMessage.empty());
    EXPECT_FALSE(again->UserData.HasValue());
}

TEST(EventPool, ClassWithEmptyClearKeepsStaleFields) {
    // The resource-changed case: a diamonds record may still carry an older coin count, so
    // handlers must look at ResFlag first.
    EventPool pool;
    std::vector<std::pair<int, int>> seen;
    pool.Subscribe<CoinEvent>([&](const fw::EventSender&, const CoinEvent& e) {
        seen.push_back({e.ResFlag, e.CoinCount});
    });
    auto coins = pool.Acquire<CoinEvent>();
    coins->ResFlag = 1;
    coins->CoinCount = 500;
    pool.FireNow(nullptr, std::move(coins));
    // This is the record just delivered, with CoinCount still 500. Only ResFlag and DiamondCount
    // are set anew, so the second pair seen is 2 and 500.
    auto diamonds = pool.Acquire<CoinEvent>();
    diamonds->ResFlag = 2;
    diamonds->DiamondCount = 3;
    pool.FireNow(nullptr, std::move(diamonds));
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 500}, {2, 500}}));
}

TEST(EventPool, UnfiredRecordsAndNullFiresAreHarmless) {
    EventPool pool;
    fwtest::LogCapture log;
    { auto e = pool.Acquire<TagEvent>(); }  // dropped without firing: just freed
    // A null event is logged as an error and never enters the queue, so a later Update has nothing
    // to dispatch for it.
    pool.Fire(nullptr, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Event is invalid."));
    EXPECT_EQ(pool.QueuedCount(), 0u);
    // An empty handler is refused with 0, the value that stands for no subscription.
    EXPECT_EQ(pool.Subscribe(TagEvent::EventId(), EventHandler{}), 0u);
}

TEST(UserDataTest, MatchesRequesterByAddressAndKeepsValues) {
    struct Proc {
    } p, other;
    // Proc has no members, yet p and other have different addresses, which is enough for Is to
    // tell them apart.
    UserData byPointer(&p);
    EXPECT_TRUE(byPointer.Is(&p));
    EXPECT_FALSE(byPointer.Is(&other));
    EXPECT_EQ(byPointer.Pointer<Proc>(), &p);

    UserData byValue(std::string("reward"));
    // Data held by value has no requester address, and a question about null must not match it by
    // accident. Empty user data answers the same way below.
    EXPECT_FALSE(byValue.Is(nullptr));
    ASSERT_NE(byValue.As<std::string>(), nullptr);
    EXPECT_EQ(*byValue.As<std::string>(), "reward");
    EXPECT_EQ(byValue.As<int>(), nullptr);

    UserData none = nullptr;
    EXPECT_FALSE(none.HasValue());
    EXPECT_FALSE(none.Is(nullptr));
}

}  // namespace
}  // namespace tw::fw
