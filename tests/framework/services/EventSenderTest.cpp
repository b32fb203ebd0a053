/*
 * Covers what a handler can learn from the EventSender it is given. Components are matched by
 * their dynamic type, so their base classes work too, while other pointers match only the type
 * they were wrapped as. An event may outlive its sender in the queue; the sender then resolves to
 * null but still compares by address. As answers silently, while Expect logs a warning with the
 * event, the wanted type and what came instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/EventPool.h"
#include "FrameworkTestUtil.h"

namespace tw::fw {
namespace {

class PingEvent : public GameEvent<PingEvent> {};

// Two levels of one component family and an unrelated sibling, so a match through a real base can
// be told from a false match between classes that merely share Component.
class Shooter : public Component {};
class BigShooter : public Shooter {};
class Swimmer : public Component {};

// Polymorphic but not a Component, so its refusals below do not come from a lack of run-time type
// information.
struct Plain {
    virtual ~Plain() = default;
};
struct PlainChild : Plain {};

TEST(EventSender, ComponentsAreMatchedByTheirDynamicType) {
    GameObject obj("cannon");
    auto* big = obj.AddComponent<BigShooter>();
    auto* other = obj.AddComponent<Swimmer>();
    // Fired through a base pointer, as a base class's method would.
    for (const EventSender& s : {EventSender(big), EventSender(static_cast<Shooter*>(big))}) {
        EXPECT_EQ(s.As<BigShooter>(), big);
        EXPECT_EQ(s.As<Shooter>(), big);
        EXPECT_EQ(s.As<Component>(), big);
        EXPECT_EQ(s.As<Swimmer>(), nullptr);
        EXPECT_EQ(s.As<Plain>(), nullptr);
        EXPECT_TRUE(s.Is(big));
        EXPECT_FALSE(s.Is(other));
        EXPECT_FALSE(s.Empty());
        EXPECT_FALSE(s.Gone());
    }
}

TEST(EventSender, OtherSendersMatchOnlyTheTypeTheyWereFiredAs) {
    int value = 0, another = 0;
    EventSender i(&value);
    EXPECT_EQ(i.As<int>(), &value);
    // Const makes no difference to the match, but unsigned is a different type although it has the
    // size of int.
    EXPECT_EQ(i.As<const int>(), &value);
    EXPECT_EQ(i.As<unsigned>(), nullptr);
    EXPECT_EQ(i.As<Component>(), nullptr);
    EXPECT_TRUE(i.Is(&value));
    EXPECT_FALSE(i.Is(&another));

    // An address of unknown history cannot be cast safely, even to a base.
    PlainChild child;
    EXPECT_EQ(EventSender(&child).As<PlainChild>(), &child);
    EXPECT_EQ(EventSender(&child).As<Plain>(), nullptr);
    // The pointer is converted before it is wrapped, so Plain is the type recorded for this
    // sender.
    EXPECT_EQ(EventSender(static_cast<Plain*>(&child)).As<Plain>(), &child);

    EventSender none(nullptr);
    EXPECT_TRUE(none.Empty());
    EXPECT_EQ(none.As<int>(), nullptr);
    EXPECT_FALSE(none.Is(&value));
    // A null pointer with a type counts as empty too, not just the nullptr literal.
    Shooter* noShooter = nullptr;
    EXPECT_TRUE(EventSender(noShooter).Empty());
}

TEST(EventSender, AComponentFreedBeforeDeliveryResolvesToNothing) {
    EventPool pool;
    fwtest::LogCapture log;
    auto obj = std::make_unique<GameObject>("fish");
    // The component is destroyed together with obj, so after the reset this pointer may serve only
    // for the address comparison.
    Shooter* shooter = obj->AddComponent<Shooter>();
    // The answers are copied out inside the handler, because the checks run after Update has
    // returned.
    struct Seen {
        Shooter* as = nullptr;
        Shooter* expected = nullptr;
        bool gone = false, is = false;
        std::string described;
    };
    std::vector<Seen> seen;
    pool.Subscribe<PingEvent>([&](const EventSender& s, const PingEvent& e) {
        seen.push_back({s.As<Shooter>(), s.Expect<Shooter>(e), s.Gone(), s.Is(shooter), s.Describe()});
    });
    pool.Fire(shooter, pool.Acquire<PingEvent>());
    obj.reset();  // the sender's memory is gone before the update
    pool.Update();

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].as, nullptr);
    EXPECT_EQ(seen[0].expected, nullptr);
    EXPECT_TRUE(seen[0].gone);
    EXPECT_TRUE(seen[0].is) << "identity still compares, by address";
    EXPECT_NE(seen[0].described.find("a destroyed"), std::string::npos) << seen[0].described;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PingEvent")) << "the warning names the event";
}

TEST(EventSender, ExpectWarnsWithTheEventAndWhatCameAndAcceptsTheRightSender) {
    GameObject obj("o");
    Swimmer* swimmer = obj.AddComponent<Swimmer>();
    Shooter* shooter = obj.AddComponent<Shooter>();
    int number = 0;
    PingEvent ping;
    struct Case {
        EventSender sender;
        const char* got;  // nullptr: the sender is right and nothing is logged
    };
    const Case cases[] = {
        {nullptr, "got nothing"},
        {&number, "got int"},
        {swimmer, "Swimmer"},
        {shooter, nullptr},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so that the log count belongs to this one Expect call.
        fwtest::LogCapture log;
        Shooter* got = c.sender.Expect<Shooter>(ping);
        if (!c.got) {
            EXPECT_EQ(got, shooter);
            EXPECT_TRUE(log.All().empty());
            continue;
        }
        EXPECT_EQ(got, nullptr) << c.got;
        const auto lines = log.All();
        ASSERT_EQ(lines.size(), 1u) << c.got;
        const std::string& line = lines[0].text;
        EXPECT_EQ(lines[0].level, LogLevel::Warning);
        EXPECT_NE(line.find("PingEvent"), std::string::npos) << line;
        // The warning spells the wanted type with its namespaces. Compilers write an unnamed
        // namespace differently, so this text is tied to one such form.
        EXPECT_NE(line.find("expects a tw::fw::(anonymous namespace)::Shooter"), std::string::npos) << line;
        EXPECT_NE(line.find(c.got), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace tw::fw
