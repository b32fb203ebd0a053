/*
 * Runs the procedure manager, config service and event pool together through Services::Update, to
 * fix the frame on which a load result is seen and acted on. Loading asks for a config and sets a
 * flag from the success event; its next update reads the flag and changes to Done. Both note the
 * shared frame number, which the test loop advances.
 */
#include <gtest/gtest.h>

#include "framework/ConfigService.h"
#include "framework/Events.h"
#include "framework/EventPool.h"
#include "framework/ProcedureManager.h"
#include "framework/Services.h"
#include "FrameworkTestUtil.h"

namespace tw::fw {
namespace {

struct Frame {
    static inline int number = 0;
};

class Done : public Procedure {
public:
    void OnEnter() override { enteredOnFrame = Frame::number; }
    int enteredOnFrame = -1;
};

// Loads a config on enter and moves on once its success event has been seen.
class Loading : public Procedure {
public:
    explicit Loading(Services& s) : m_S(s) {}
    void OnEnter() override {
        m_S.Event->Subscribe(LoadConfigSuccessEventArgs::EventId(), this, &Loading::OnLoaded);
        m_S.Config->LoadConfig("DefaultConfig", "Game/Configs/DefaultConfig.txt", 100, this);
    }
    void OnUpdate(float, float) override {
        if (loaded) ChangeState<Done>();
    }
    void OnLeave(bool) override {
        m_S.Event->Unsubscribe(LoadConfigSuccessEventArgs::EventId(), this, &Loading::OnLoaded);
    }
    void OnLoaded(const fw::EventSender&, const GameEventArgs& e) {
        // The subscription is by event id, whichever load caused the event, so the user data given
        // to LoadConfig picks out this procedure's own.
        if (!static_cast<const LoadConfigSuccessEventArgs&>(e).UserData.Is(this)) return;
        loaded = true;
        loadedSeenOnFrame = Frame::number;
    }
    bool loaded = false;
    int loadedSeenOnFrame = -1;

private:
    Services& m_S;
};

class ServicesTest : public fwtest::AssetRootTest {};

TEST_F(ServicesTest, LoadResultIsSeenNextFrameAndActedOnTheFrameAfter) {
    Write("Game/Configs/DefaultConfig.txt", "\tScene.Main\t3\n");
    EventPool pool;
    ConfigService config;
    config.Init(&pool);
    ProcedureManager procedures;
    Services s;
    s.Event = &pool;
    s.Config = &config;
    s.Procedure = &procedures;

    std::vector<std::unique_ptr<Procedure>> ps;
    ps.push_back(std::make_unique<Loading>(s));
    ps.push_back(std::make_unique<Done>());
    ASSERT_TRUE(procedures.Initialize(std::move(ps)));
    Frame::number = 0;
    ASSERT_TRUE(procedures.StartProcedure<Loading>());  // asks for the load in frame 0
    // Frame 1 updates Loading with the flag still false and then delivers the event; frame 2 sees
    // the flag and enters Done. The two further frames change nothing.
    for (Frame::number = 1; Frame::number <= 4; ++Frame::number) s.Update(1 / 30.f, 1 / 30.f);

    EXPECT_EQ(procedures.GetProcedure<Loading>()->loadedSeenOnFrame, 1);
    EXPECT_EQ(procedures.GetProcedure<Done>()->enteredOnFrame, 2);
    EXPECT_EQ(config.GetInt("Scene.Main"), 3);
    EXPECT_EQ(pool.Count(LoadConfigSuccessEventArgs::EventId()), 0) << "unsubscribed on leave";
}

}  // namespace
}  // namespace tw::fw
