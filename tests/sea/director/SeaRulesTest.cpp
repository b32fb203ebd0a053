// The sea director's rules as tables: combo threshold and pay, target choice, backdrops, paths,
// curves, camera fit, the boss count-up and the coin flight.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/Object.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "sea/BezierUtils.h"
#include "sea/CameraBase.h"
#include "sea/CurveFish.h"
#include "sea/DeadTipBoss.h"
#include "sea/GameBackground.h"
#include "sea/ParMove.h"
#include "sea/PathHelper.h"

namespace tw::game::test {
namespace {

TEST(ComboRules, ThresholdIsRowsTimesColumnsOverFour) {
    struct Case {
        int rows, cols, threshold;
    };
    // The division is on whole numbers and drops the remainder: 2 x 7 = 14 gives 3, and any
    // product below four gives a threshold of 0.
    for (Case c : {Case{3, 5, 3}, Case{1, 3, 0}, Case{4, 4, 4}, Case{2, 7, 3}, Case{1, 1, 0}})
        EXPECT_EQ(GameBackground::ComboThreshold(c.rows, c.cols), c.threshold) << c.rows << "x" << c.cols;
}

TEST(ComboRules, PayStartsAtThirtyAndTruncatesTheFactor) {
    struct Case {
        long long unit;
        int streak;
        float factor;
        long long pay;
    };
    const Case cases[] = {
        {10, 29, 1.5f, 0},       // one short of paying
        {10, 30, 1.5f, 450},     // 10 x 30 x 150 / 100
        {7, 31, 1.5f, 325},      // 325.5 truncated by the big-number division
        {100, 30, 1.05f, 3120},  // 1.05f x 100 is 104.99999 in single precision: 104
        {1, 0, 1.5f, 0},
    };
    // The factor counts in whole hundredths, so 1.05f pays 100 x 30 x 104 / 100 = 3120 and not
    // 3150. Reordering or rounding in the price would break the truncating rows.
    for (const Case& c : cases)
        EXPECT_EQ(GameBackground::ComboPrice(BigInteger(c.unit), c.streak, c.factor), BigInteger(c.pay))
            << c.unit << " x " << c.streak << " @ " << c.factor;
    // Coin amounts beyond 64 bits stay exact.
    BigInteger big("123456789012345678901234567890");
    // 40 x 150 / 100 is exactly 60, so the expected value needs no rounding even for a 30-digit
    // unit.
    EXPECT_EQ(GameBackground::ComboPrice(big, 40, 1.5f), big * BigInteger(60));
}

using Candidate = GameBackground::TargetCandidate;

TEST(TargetChoice, NearestEligibleInsideTheBoxEarlierOnTies) {
    struct Case {
        const char* what;
        std::vector<Candidate> fish;
        Vec3 cannon;
        int expected;
    };
    // The result is an index into the list, or -1 when nothing qualifies. In the rows just outside
    // the box the cannon stands close to the excluded fish, so a choice by distance alone would
    // pick it: from (5, 0) the fish at x = 5.51 is only 0.51 away, yet the one at (0, 9) must win.
    const Case cases[] = {
        {"no fish", {}, {0, -4, 0}, -1},
        {"nearest wins", {{{3, 5, 1}}, {{0, 1, 1}}, {{-2, 8, 1}}}, {0, -4, 0}, 1},
        {"tie: first listed", {{{2, 2, 1}}, {{-2, 2, 1}}}, {0, -4, 0}, 0},
        {"tie: first listed, reversed", {{{-2, 2, 1}}, {{2, 2, 1}}}, {0, -4, 0}, 0},
        {"dying fish skipped", {{{0, 0, 1}, false}, {{0, 6, 1}}}, {0, -4, 0}, 1},
        {"only dying fish", {{{0, 0, 1}, false}}, {0, -4, 0}, -1},
        {"box edges are inside", {{{-5.5f, 9.5f, 1}}, {{5.5f, -2, 1}}}, {0, 10, 1}, 0},
        {"right of the box", {{{5.51f, 0, 1}}, {{0, 9, 1}}}, {5, 0, 1}, 1},
        {"left of the box", {{{-5.51f, 0, 1}}}, {-5, 0, 1}, -1},
        {"above the box", {{{0, 9.51f, 1}}}, {0, 9, 1}, -1},
        {"below the box", {{{0, -2.01f, 1}}, {{4, 4, 1}}}, {0, -4, 1}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(GameBackground::ChooseTarget(c.fish, c.cannon), c.expected) << c.what;
}

TEST(Backdrops, OneSeaPerChapter) {
    struct Case {
        int chapter, type;
    };
    // Chapters 1 to 4 map to 26 to 29 and everything else falls back to 26. Chapter 12 tells this
    // apart from wrapping round, which would give 29.
    for (Case c : {Case{1, 26}, Case{2, 27}, Case{3, 28}, Case{4, 29}, Case{5, 26}, Case{12, 26}, Case{0, 26}})
        EXPECT_EQ(GameBackground::SeaTypeForLevel(c.chapter), c.type) << "chapter " << c.chapter;
}

TEST(FormationPaths, HorizontalSideIsAboveNineOrBelowMinusFour) {
    struct Case {
        float y;
        bool hor;
    };
    // Both limits are strict: exactly -4 and exactly 9 still count as a vertical side.
    for (Case c : {Case{-4.01f, true}, Case{-4, false}, Case{9, false}, Case{9.01f, true}, Case{12.67f, true},
                   Case{2.73f, false}})
        EXPECT_EQ(GameBackground::IsHorSide({0, c.y, 0}), c.hor) << c.y;
}

// Which side a path point lies on: 0 bottom, 1 right, 2 top, 3 left.
int SideOf(Vec3 p) {
    // The strict x range leaves the corners to the vertical sides, so (7, -4) is reported as 1 and
    // never as 0. Exact comparison works because a point on an edge carries the edge's coordinate
    // unchanged.
    if (p.y == -4 && p.x > -7 && p.x < 7) return 0;
    if (p.x == 7) return 1;
    if (p.y == 12 && p.x > -7 && p.x < 7) return 2;
    if (p.x == -7) return 3;
    return -1;
}

TEST(SingleFishPaths, StartOffTheBottomEndOnAnotherSide) {
    // The fixed seed makes the draws repeatable; 2000 of them are enough for each permitted side
    // to turn up in the sets checked at the end.
    Random random(99);
    std::set<int> startSides, endSides;
    for (int i = 0; i < 2000; ++i) {
        auto [a, b] = PathHelper::GetStartAndEndPoint(false, random);
        ASSERT_EQ(a.z, 1);
        ASSERT_EQ(b.z, 1);
        int sa = SideOf(a), sb = SideOf(b);
        ASSERT_NE(sa, -1) << a.x << "," << a.y;
        ASSERT_NE(sb, -1) << b.x << "," << b.y;
        // Corners belong to two sides; only a start strictly inside the bottom edge is wrong.
        EXPECT_NE(sa, 0) << "start on the bottom at " << a.x;
        startSides.insert(sa);
        endSides.insert(sb);
        // Coordinates are compared here, not side numbers, because a corner has only one number: a
        // start at (7, 12) is labelled right, but it shares the top edge with an end at (0, 12).
        EXPECT_FALSE(a.x == b.x && (a.x == 7 || a.x == -7)) << "both points on one vertical side";
        EXPECT_FALSE(a.y == b.y && (a.y == 12 || a.y == -4)) << "both points on one horizontal side";
    }
    // Equality of the sets checks two things at once: no other side occurs, and none of these is
    // left out.
    EXPECT_EQ(startSides, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(endSides, (std::set<int>{0, 1, 2, 3}));
}

TEST(Curves, QuadraticPointsWithoutTheStart) {
    Vec3 s{10, 0, 0}, c{2, 10, 0}, e{-9, 0, 0};
    EXPECT_EQ(BezierUtils::CalculateCubicBezierPoint(0, s, c, e), s);
    EXPECT_EQ(BezierUtils::CalculateCubicBezierPoint(1, s, c, e), e);
    // At t = 0.5 the weights are 1/4, 1/2 and 1/4, so x = 2.5 + 1 - 2.25 = 1.25.
    Vec3 mid = BezierUtils::CalculateCubicBezierPoint(0.5f, s, c, e);
    EXPECT_FLOAT_EQ(mid.x, 0.25f * 10 + 0.5f * 2 + 0.25f * -9);
    EXPECT_FLOAT_EQ(mid.y, 5);
    // Four points mean t = 0.25, 0.5, 0.75 and 1. That is why index 1 is the midpoint, index 3 the
    // end, and the start is absent.
    auto list = BezierUtils::GetBeizerList(s, c, e, 4);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[3], e);
    EXPECT_EQ(list[1], mid);
    EXPECT_NE(list[0], s);
    EXPECT_TRUE(BezierUtils::GetBeizerList(s, c, e, 0).empty());
}

TEST(Curves, SwimmerTurnsAgainstTheLeftDirection) {
    struct Case {
        Vec3 to;
        float degrees;
    };
    // Angles are measured from facing left, positive when turning counterclockwise: down-left is
    // 45 and up-left -45. Straight right must come out as +180, since -180 would fail the
    // comparison.
    const Case cases[] = {{{-1, 0, 0}, 0}, {{-1, 1, 0}, -45}, {{-1, -1, 0}, 45}, {{0, 1, 0}, -90}, {{1, 0, 0}, 180}};
    for (const Case& c : cases)
        EXPECT_NEAR(CurveFish::StepRotation({0, 0, 0}, c.to), c.degrees, 1e-3) << c.to.x << "," << c.to.y;
}

TEST(CameraFit, TallerScreensWidenTheView) {
    struct Case {
        float w, h, factor;
    };
    // The factor is the screen's height/width over the reference 1920/1080, never below 1:
    // 720x1600 gives 2.2222 / 1.7778 = 1.25, while the wider 1440x1920 keeps the base size.
    for (Case c : {Case{1080, 2340, 1.21875f}, Case{1440, 1920, 1}, Case{1080, 1920, 1}, Case{720, 1600, 1.25f}})
        EXPECT_NEAR(CameraBase::FittedSize(9.6f, c.w, c.h, 1080, 1920), 9.6f * c.factor, 1e-4) << c.w << "x" << c.h;
}

TEST(BossReward, CountsUpOverTwoAndAHalfSeconds) {
    struct Case {
        float t;
        long long shown;
    };
    // The amount grows linearly, 1000 x 0.1 / 2.5 = 40, and stays at the full reward once the time
    // is up.
    for (Case c : {Case{0, 0}, Case{0.1f, 40}, Case{1.25f, 500}, Case{2.5f, 1000}, Case{4, 1000}})
        EXPECT_EQ(DeadTipBoss::CountedAmount(BigInteger(1000), c.t), BigInteger(c.shown)) << c.t;
}

// A coin burst on its own object, stepped by hand.
class CoinFlight : public ::testing::Test {
protected:
    void SetUp() override {
        obj.transform().SetLocalPosition({1, -2, 0});
        ps = obj.AddComponent<ParticleSystem>();
        ps->maxParticles = 6;
        ps->looping = false;
        ps->playOnAwake = false;
        ps->duration = 0.1f;
        // With no steady emission the single burst is the only source, so exactly four particles
        // exist.
        ps->emissionRate = 0;
        ps->bursts = {{0, 4}};
        // Ten seconds outlasts the longest run below, about 233 frames or 7.8 s, so a particle
        // count of zero can't come from old age.
        ps->startLifetime = {10, 10};
        ps->startSpeed = {0.5f, 0.5f};
        ps->shape = ParticleSystem::Shape::Circle;
        mover = obj.AddComponent<ParMove>();
        obj.AwakeTree();
    }
    void Step() {
        // The particles advance first, so the mover works on this frame's positions; the frame
        // counts in the tests rely on one call of each per step.
        ps->Simulate(1.0f / 30);
        mover->Update(1.0f / 30);
    }
    GameObject obj{"Coins"};
    ParticleSystem* ps = nullptr;
    ParMove* mover = nullptr;
};

TEST_F(CoinFlight, BurstsFreelyThenFliesAndArrivesOnce) {
    mover->SetTargetWorld({-4, 8, 0});
    // World space puts the coins in the same coordinates as the target, although their object sits
    // at (1, -2, 0).
    EXPECT_EQ(ps->simulationSpace, ParticleSystem::Space::World);
    mover->Play();
    ASSERT_TRUE(ps->IsPlaying());
    for (int i = 0; i < ParMove::FreeFrames; ++i) Step();
    EXPECT_EQ(mover->MovingCount(), 0) << "no particle flies during the first 30 frames";
    EXPECT_EQ(ps->ParticleCount(), 4);
    Step();
    EXPECT_EQ(mover->MovingCount(), 1);
    Step();
    EXPECT_EQ(mover->MovingCount(), 1) << "one more joins every second frame";
    Step();
    EXPECT_EQ(mover->MovingCount(), 2);
    int frames = 0;
    // The frame cap turns a coin that never arrives into a failed check instead of an endless
    // loop.
    while (mover->Arrivals() == 0 && frames < 200) {
        Step();
        ++frames;
    }
    // Four coins were emitted but one arrival is counted for the whole burst; the ten extra steps
    // below confirm that no late coin adds another.
    EXPECT_EQ(mover->Arrivals(), 1);
    EXPECT_EQ(ps->ParticleCount(), 0) << "arrival clears the burst";
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(mover->Arrivals(), 1);
    EXPECT_FALSE(ps->IsPlaying()) << "a cleared one-shot is free for the next kill";
}

TEST_F(CoinFlight, TargetBelowTheBurstArrivesAtTheFirstFlyingFrame) {
    // Arrival is judged by height only.
    mover->SetTargetWorld({0, -9, 0});
    mover->Play();
    for (int i = 0; i < ParMove::FreeFrames; ++i) Step();
    EXPECT_EQ(mover->Arrivals(), 0);
    // The burst starts around y = -2, already above the target's -9, so the first coin to fly
    // counts as arrived at once. The free frames still run in full before that.
    Step();
    EXPECT_EQ(mover->Arrivals(), 1);
}

}  // namespace
}  // namespace tw::game::test
