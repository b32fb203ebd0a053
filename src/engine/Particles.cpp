/*
 * Spawns short-lived particles, moves and colours them, and draws them as one mesh of quads.
 * Simulate ages the live ones first, then fires due bursts and the steady emission through
 * EmitOne, which Emit also uses. Play resets the clock, carry and burst index that Simulate
 * advances. World-space particles take the object's transform once, at spawn; local ones keep raw
 * coordinates, and Render applies the current transform.
 */
#include "engine/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/Render.h"

namespace tw {

namespace {
constexpr float kGravity = 9.81f;

// A particle has a single size, so an uneven scale is averaged: (2, -4) gives 3. The absolute
// values keep a mirrored object from yielding zero or negative sizes.
float AverageScale(const Affine2& m) {
    Vec2 s = m.Scale();
    return (std::fabs(s.x) + std::fabs(s.y)) * 0.5f;
}

std::uint32_t NextSeed() {
    // Fixed sequence: the same scene built in the same order emits the same particles.
    static std::uint32_t n = 0;
    return 0x9E3779B9u * ++n;
}
}  // namespace

ParticleSystem::ParticleSystem() : m_Rng(NextSeed()) {}

float ParticleSystem::Rand(Range r) {
    // The standard distribution requires min <= max, so a reversed range yields min. An equal
    // range also returns here and draws nothing from the generator.
    if (r.max <= r.min) return r.min;
    return std::uniform_real_distribution<float>(r.min, r.max)(m_Rng);
}

float ParticleSystem::UnitScale() const {
    return gameObject() && gameObject()->GetComponentInParent<Canvas>() ? kPixelsPerUnit : 1.0f;
}

// Expects keys in ascending t and holds the end colours outside them. Between keys at 0.2 and 0.6,
// t = 0.3 blends a quarter of the way.
Color ParticleSystem::ColorAt(float t) const {
    if (colorOverLifetime.empty()) return Color::White();
    if (t <= colorOverLifetime.front().t) return colorOverLifetime.front().color;
    for (std::size_t i = 1; i < colorOverLifetime.size(); ++i) {
        const ColorKey& a = colorOverLifetime[i - 1];
        const ColorKey& b = colorOverLifetime[i];
        if (t <= b.t) return Color::Lerp(a.color, b.color, b.t > a.t ? (t - a.t) / (b.t - a.t) : 1.0f);
    }
    return colorOverLifetime.back().color;
}

void ParticleSystem::Awake() {
    std::sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
}

void ParticleSystem::OnEnable() {
    if (!playOnAwake) return;
    Clear();
    // Play returns early while a cycle is still emitting, so without this reset the clock and
    // bursts would carry on from where they were.
    m_Playing = false;
    Play();
}

void ParticleSystem::Play() {
    if (m_Playing && m_Emitting) return;
    // The burst list is public and may have changed since Awake; m_NextBurst walks it once per
    // cycle and relies on ascending times.
    std::sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
    m_Playing = true;
    m_Emitting = true;
    m_Time = 0;
    m_EmitCarry = 0;
    m_NextBurst = 0;
}

void ParticleSystem::Stop(bool clear) {
    m_Playing = false;
    m_Emitting = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { m_Particles.clear(); }

void ParticleSystem::SetSimulationSpace(Space s) {
    if (s == simulationSpace || !gameObject()) {
        simulationSpace = s;
        return;
    }
    Affine2 m = gameObject()->transform().LocalToWorld();
    float k = AverageScale(m);
    if (s == Space::World) {
        for (auto& p : m_Particles) {
            p.position = m.Apply(p.position);
            p.velocity = m.ApplyVector(p.velocity);
            p.size *= k;
        }
    } else {
        Affine2 inv = m.Inverse();
        for (auto& p : m_Particles) {
            p.position = inv.Apply(p.position);
            p.velocity = inv.ApplyVector(p.velocity);
            if (k > 0) p.size /= k;
        }
    }
    simulationSpace = s;
}

void ParticleSystem::EmitOne(const Affine2& toRoot, float unit) {
    if (static_cast<int>(m_Particles.size()) >= maxParticles) return;
    std::uniform_real_distribution<float> u01(0.0f, 1.0f);
    Vec2 point, dir;
    if (shape == Shape::Circle) {
        // The square root spreads points evenly over the disc's area: a draw of 0.25 lands at half
        // the radius, which encloses a quarter of the area.
        float rr = shapeRadius * std::sqrt(u01(m_Rng)), ang = u01(m_Rng) * 2 * kPi;
        dir = {std::cos(ang), std::sin(ang)};
        point = dir * rr;
    } else {
        float x = shapeRadius * (2 * u01(m_Rng) - 1);
        // The tilt grows with distance from the centre: radius 1, angle 25 and x = 0.5 give 12.5
        // degrees. With no radius all start at one point, so the tilt is drawn at random instead.
        float a = (shapeRadius > 0 ? shapeAngle * (x / shapeRadius) : shapeAngle * (2 * u01(m_Rng) - 1)) * kDeg2Rad;
        point = {x, 0};
        dir = {std::sin(a), std::cos(a)};
    }
    point = {point.x * shapeScale.x, point.y * shapeScale.y};
    Particle p;
    // Keeps the age / lifetime division in Simulate away from zero.
    p.lifetime = std::max(0.0001f, Rand(startLifetime));
    p.startColor = startColor;
    p.color = startColor * ColorAt(0);
    float speed = Rand(startSpeed), size = Rand(startSize);
    p.position = point * unit;
    p.velocity = dir * (speed * unit);
    p.size = size * unit;
    if (simulationSpace == Space::World) {
        p.position = toRoot.Apply(p.position);
        p.velocity = toRoot.ApplyVector(p.velocity);
        p.size *= AverageScale(toRoot);
    }
    m_Particles.push_back(p);
}

void ParticleSystem::Emit(int n) {
    if (!gameObject() || n <= 0) return;
    Affine2 m = gameObject()->transform().LocalToWorld();
    float unit = UnitScale();
    for (int i = 0; i < n; ++i) EmitOne(m, unit);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0 || !gameObject()) return;
    Affine2 m = gameObject()->transform().LocalToWorld();
    float unit = UnitScale();

    // Existing particles age and move first, so new ones start at their spawn point.
    Vec2 g{0, -kGravity * gravityModifier * unit * AverageScale(m)};
    // Gravity is built in world axes; the inverse turns it into local ones, so particles still
    // fall down the world when the object is rotated.
    if (simulationSpace == Space::Local && gravityModifier != 0) g = m.Inverse().ApplyVector(g);
    // Survivors slide down over expired particles, which keeps emission order without erasing one
    // by one.
    std::size_t w = 0;
    for (std::size_t i = 0; i < m_Particles.size(); ++i) {
        Particle& p = m_Particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.color = p.startColor * ColorAt(p.age / p.lifetime);
        if (w != i) m_Particles[w] = p;
        ++w;
    }
    m_Particles.resize(w);

    if (m_Playing && m_Emitting) {
        float t1 = m_Time + dt;
        auto fireBursts = [&](float until) {
            while (m_NextBurst < bursts.size() && bursts[m_NextBurst].time <= until &&
                   bursts[m_NextBurst].time < duration) {
                for (int i = 0; i < bursts[m_NextBurst].count; ++i) EmitOne(m, unit);
                ++m_NextBurst;
            }
        };
        fireBursts(t1);
        // Fractions carry over between steps: at 10 per second, a step of 0.25 emits 2 and keeps
        // 0.5, so the next emits 3. At the particle cap the carry is still spent, so no backlog
        // builds up.
        m_EmitCarry += emissionRate * dt;
        while (m_EmitCarry >= 1) {
            EmitOne(m, unit);
            m_EmitCarry -= 1;
        }
        if (t1 >= duration) {
            if (looping && duration > 0) {
                // Time past the end moves into the new cycle: with duration 5, 5.2 becomes 0.2,
                // and bursts due by then fire in this same step.
                t1 = std::fmod(t1, duration);
                m_NextBurst = 0;
                fireBursts(t1);
            } else {
                m_Emitting = false;
            }
        }
        m_Time = t1;
    }
    // A finished one-shot stops playing once its last particle is gone.
    if (m_Playing && !m_Emitting && m_Particles.empty()) m_Playing = false;
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out.assign(m_Particles.begin(), m_Particles.end());
    return static_cast<int>(out.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
    count = std::clamp(count, 0, static_cast<int>(in.size()));
    m_Particles.assign(in.begin(), in.begin() + count);
}

void ParticleSystem::Render(RenderContext& ctx) {
    if (m_Particles.empty() || !gameObject()) return;
    SpritePtr s = sprite ? sprite : SpriteCache::WhiteDot();
    Vec2 uv[4];
    RenderContext::SpriteUVs(*s, uv);
    bool local = simulationSpace == Space::Local;
    Affine2 m = gameObject()->transform().LocalToWorld();
    // World-space sizes were already scaled at spawn or by SetSimulationSpace.
    float k = local ? AverageScale(m) : 1.0f;

    static std::vector<Vertex> verts;
    static std::vector<int> idx;
    verts.clear();
    idx.clear();
    for (const Particle& p : m_Particles) {
        Vec2 c = local ? m.Apply(p.position) : p.position;
        float h = p.size * k * 0.5f;
        Color col = p.color * color;
        int base = static_cast<int>(verts.size());
        verts.push_back({{c.x - h, c.y - h}, col, uv[0]});
        verts.push_back({{c.x + h, c.y - h}, col, uv[1]});
        verts.push_back({{c.x + h, c.y + h}, col, uv[2]});
        verts.push_back({{c.x - h, c.y + h}, col, uv[3]});
        for (int d : {0, 1, 2, 0, 2, 3}) idx.push_back(base + d);
    }
    ctx.DrawMesh(s->texture.get(), verts.data(), static_cast<int>(verts.size()), idx.data(),
                 static_cast<int>(idx.size()));
}

}  // namespace tw
