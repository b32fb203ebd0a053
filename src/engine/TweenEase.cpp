// Eases: the named curves, their names, and authored ease curves with Hermite keys.
#include "engine/TweenEase.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/Math.h"

namespace tw {

namespace {

// Maps a progress value t to an eased value, through either a named formula or a curve of authored
// keys. EaseValue picks the formula by enum, with the bounce eases sharing one helper, while
// ParseEase and EaseName search a single name table in opposite directions. EaseCurve keeps its
// keys sorted by time: the constructor and SetKeys sort the whole list, and AddKey and MoveKey
// insert at the right place. Evaluate depends on that order, because it finds the segment around t
// by binary search.
struct EaseEntry {
    Ease ease;
    const char* name;
};
// Both name lookups read this table, so a new Ease needs a row here as well as a case in
// EaseValue. Without the row, ParseEase rejects the name and EaseName reports "Linear".
constexpr EaseEntry kEaseNames[] = {
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};

// Four parabolas of equal steepness that meet at height 1. At t = 1/2.75 the first gives 7.5625 *
// 0.1322 = 1, and the second starts there at 0.25 + 0.75 = 1.
float OutBounce(float t) {
    const float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        // Shifts t so this parabola's lowest point sits at zero. For t = 0.5 the shifted value is
        // about -0.0455, and the result is 0.0156 + 0.75 = 0.7656.
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

}  // namespace

// ---- eases ----

float EaseValue(Ease e, float t) {
    // c3 is c1 + 1 so that InBack ends on c3 - c1 = 1. The elastic sines take 10t or 20t, so c4
    // gives a wave 0.3 of t long and c5 one of 0.225.
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1, c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // The InOut eases join two mirrored halves at t = 0.5. Here t = 0.25 gives 0.125 and t =
        // 0.75 gives 1 - 0.25 / 2 = 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
        // The power never reaches zero: at t = 0 it would still be 2^-10, about 0.001, so the end
        // is pinned to make the tween start exactly on its value.
        case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        // The max keeps the square root real when t lies slightly outside 0..1.
        case Ease::InCirc: return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
        case Ease::OutCirc: return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1)));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t))) / 2
                            : (std::sqrt(std::max(0.0f, 1 - std::pow(-2 * t + 2, 2.0f))) + 1) / 2;
        // Dips below zero before rising: t = 0.5 gives about 0.338 - 0.425 = -0.088.
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic:
            // Without this pin the formula would give about -0.0005 at t = 0.
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case Ease::OutElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only for a value that is not one of the enumerators; it behaves as Linear.
    return t;
}

// The match is exact and case sensitive. On failure out keeps its old value, so a caller's default
// survives.
bool ParseEase(std::string_view name, Ease& out) {
    for (auto& e : kEaseNames)
        if (name == e.name) {
            out = e.ease;
            return true;
        }
    return false;
}

const char* EaseName(Ease ease) {
    for (auto& e : kEaseNames)
        if (e.ease == ease) return e.name;
    return "Linear";
}

// ---- ease curve ----

EaseCurve::EaseCurve(std::vector<EaseKey> keys) : m_Keys(std::move(keys)) { Sort(); }

// The stable sort keeps keys of equal time in their given order, which decides the two sides of a
// jump in the curve.
void EaseCurve::Sort() {
    std::stable_sort(m_Keys.begin(), m_Keys.end(), [](const EaseKey& a, const EaseKey& b) { return a.time < b.time; });
}

void EaseCurve::SetKeys(std::vector<EaseKey> keys) {
    m_Keys = std::move(keys);
    Sort();
}

// A key goes after those with the same time: adding 0.5 to times 0, 0.5, 0.5, 1 returns index 3.
int EaseCurve::AddKey(EaseKey key) {
    auto it =
        std::upper_bound(m_Keys.begin(), m_Keys.end(), key.time, [](float t, const EaseKey& k) { return t < k.time; });
    auto index = it - m_Keys.begin();  // before the insert: it may reallocate
    m_Keys.insert(it, key);
    return static_cast<int>(index);
}

// The returned index counts the list after the old key is gone. With times 0, 0.5, 1, moving key 0
// to time 0.7 returns 1.
int EaseCurve::MoveKey(std::size_t index, EaseKey key) {
    if (index >= m_Keys.size()) return -1;
    m_Keys.erase(m_Keys.begin() + static_cast<std::ptrdiff_t>(index));
    return AddKey(key);
}

bool EaseCurve::RemoveKey(std::size_t index) {
    if (index >= m_Keys.size()) return false;
    m_Keys.erase(m_Keys.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

float EaseCurve::Evaluate(float t) const {
    if (m_Keys.empty()) return t;
    if (t <= m_Keys.front().time) return m_Keys.front().value;
    if (t >= m_Keys.back().time) return m_Keys.back().value;
    // The two checks above leave t strictly between the first and last times, so the search cannot
    // return begin or end and it - 1 exists. With two keys at time 0.5, t = 0.5 takes the later
    // one as k0, so the curve jumps there.
    auto it = std::upper_bound(m_Keys.begin(), m_Keys.end(), t, [](float x, const EaseKey& k) { return x < k.time; });
    const EaseKey& k1 = *it;
    const EaseKey& k0 = *(it - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    // Tangents are slopes per unit of time, so they are scaled by dt to fit s, which runs 0..1
    // within the segment. Between (0, 0) and (1, 1) with zero tangents, t = 0.25 gives 0.15625;
    // with both tangents 1 it gives 0.25, a straight line.
    float s = (t - k0.time) / dt, s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}

}  // namespace tw
