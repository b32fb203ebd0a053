#pragma once
// Makes a coin or diamond burst fly to the coin counter: the particles burst freely for 30 frames,
// then join the flight one every second frame; on arrival the burst clears and reports itself.
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Particles.h"

namespace tw::game {

class ParMove : public Component {
public:
    enum class MoveType : int { FishCoin = 1, FishDiamond = 2 };
    static constexpr int FreeFrames = 30;
    // Where coins fly when there is no main form (top left, under the coin counter's usual place).
    static constexpr Vec3 FallbackTarget{-4.2f, 8.6f, 0};

    const char* TypeName() const override { return "ParMove"; }
    void Awake() override;
    void Update(float dt) override;
    bool WantsUpdate() const override { return true; }

    MoveType FlyType() const { return m_FlyType; }
    void SetFlyType(MoveType t) { m_FlyType = t; }
    // The flight target: the world point under a UI element's screen position (nullptr: fallback).
    void SetTarget(GameObject* uiElement);
    void SetTargetWorld(Vec3 worldPoint);
    Vec3 Target() const { return target; }
    void Play();
    void Play(GameObject* uiElement) {
        SetTarget(uiElement);
        Play();
    }
    int Arrivals() const { return m_Arrivals; }
    int MovingCount() const { return movingCnt; }

private:
    void Arrive();

    ParticleSystem* par = nullptr;
    std::vector<Particle> arrPar;
    int arrCount = 0;
    Vec3 target = FallbackTarget;
    std::vector<float> speed;
    int cnt = 0;
    int movingCnt = 0;
    int flag = 0;
    MoveType m_FlyType = MoveType::FishCoin;
    int m_Arrivals = 0;
};

void RegisterParMoveComponent();

}  // namespace tw::game
