#pragma once
// Particle systems: emission over time and in bursts from a circle or cone, simple motion, colour
// over life. Sizes, speeds and shapes are in world units; inside a canvas a unit is 100 canvas
// pixels, so one effect looks the same in the sea and on a form.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Sprite.h"

namespace tw {

struct Particle {
    Vec2 position;   // simulation space (see ParticleSystem::simulationSpace)
    Vec2 velocity;   // per second, same space
    float size = 1;  // same space
    float age = 0;
    float lifetime = 1;
    Color startColor;
    Color color;  // current colour (start colour x colour over life)
    float Remaining() const { return lifetime - age; }
};

class ParticleSystem : public Renderable {
public:
    enum class Shape { Circle, Cone };
    enum class Space { Local, World };
    struct Burst {
        float time = 0;
        int count = 10;
    };
    struct ColorKey {
        float t;
        Color color;
    };
    struct Range {
        float min, max;
    };

    ParticleSystem();

    int maxParticles = 1000;
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    Range startLifetime{5, 5};
    Range startSpeed{5, 5};
    Range startSize{1, 1};
    Color startColor{1, 1, 1, 1};
    std::vector<ColorKey> colorOverLifetime;  // multiplies the start colour; empty: none
    float gravityModifier = 0;                // times 9.81 units/s² downward
    float emissionRate = 10;                  // particles per second
    std::vector<Burst> bursts;
    Shape shape = Shape::Cone;
    float shapeRadius = 1;
    float shapeAngle = 25;  // cone half angle, degrees, around local up
    Vec3 shapeScale{1, 1, 1};
    Space simulationSpace = Space::Local;
    SpritePtr sprite;  // nullptr: white dots

    void Play();                    // restarts the cycle (keeps particles alive)
    void Stop(bool clear = false);  // stops emitting; live particles finish unless cleared
    void Clear();
    bool IsPlaying() const { return m_Playing; }
    bool IsEmitting() const { return m_Playing && m_Emitting; }
    int ParticleCount() const { return static_cast<int>(m_Particles.size()); }
    float time() const { return m_Time; }
    // Switches space keeping the particles where they are on screen.
    void SetSimulationSpace(Space s);
    // Emits n particles now (bursts, effects on demand).
    void Emit(int n);

    // Live particles in emission order; writing back keeps the first n (n ≤ count).
    int GetParticles(std::vector<Particle>& out) const;
    void SetParticles(const std::vector<Particle>& in, int count);

    void Simulate(float dt);
    void SetSeed(std::uint32_t seed) { m_Rng.seed(seed); }

    void Awake() override;
    void OnEnable() override;
    bool WantsUpdate() const override { return true; }
    void Update(float dt) override { Simulate(dt); }
    void Render(RenderContext& ctx) override;
    const char* TypeName() const override { return "ParticleSystem"; }

private:
    float Rand(Range r);
    float UnitScale() const;  // root-space units per world unit, times the hierarchy's scale
    Color ColorAt(float t) const;
    void EmitOne(const Affine2& toRoot, float unit);

    std::vector<Particle> m_Particles;
    std::mt19937 m_Rng;
    bool m_Playing = false;
    bool m_Emitting = false;
    float m_Time = 0;
    float m_EmitCarry = 0;
    std::size_t m_NextBurst = 0;
};

}  // namespace tw
