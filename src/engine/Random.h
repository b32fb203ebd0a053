#pragma once
#include <cstdint>
#include <random>

namespace tw {

// The one seedable random source of the game.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(std::uint64_t seed) { m_Engine.seed(seed); }
    // Uniform in [0, 1).
    float Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_Engine) * 0.99999994f; }
    // Uniform in [min, max) for ints (max exclusive; returns min when max <= min).
    int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(m_Engine);
    }
    // Uniform in [min, max] for floats.
    float Range(float min, float max) { return min + (max - min) * Value(); }
    std::mt19937_64& Engine() { return m_Engine; }

private:
    std::mt19937_64 m_Engine;
};

}  // namespace tw
