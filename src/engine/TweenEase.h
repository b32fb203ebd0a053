#pragma once
// Eases: the named easing functions and ease curves made of keys (see Tween.h for how a tween
// uses them).
#include <cstddef>
#include <string_view>
#include <vector>

namespace tw {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased fraction for t in 0..1 (Back and Elastic leave 0..1 on purpose).
float EaseValue(Ease ease, float t);
bool ParseEase(std::string_view name, Ease& out);
const char* EaseName(Ease ease);

// One key of an ease curve: Hermite segments between keys, as in an animation curve.
struct EaseKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class EaseCurve {
public:
    EaseCurve() = default;
    explicit EaseCurve(std::vector<EaseKey> keys);
    // Before the first key: its value; after the last: the last value. No keys: t itself.
    float Evaluate(float t) const;
    const std::vector<EaseKey>& Keys() const { return m_Keys; }
    std::size_t KeyCount() const { return m_Keys.size(); }
    void SetKeys(std::vector<EaseKey> keys);
    // Inserts in time order; returns its index.
    int AddKey(EaseKey key);
    // Replaces key `index` (the curve stays in time order); returns the key's new index, or -1
    // for an index past the end.
    int MoveKey(std::size_t index, EaseKey key);
    bool RemoveKey(std::size_t index);

private:
    void Sort();
    std::vector<EaseKey> m_Keys;
};

}  // namespace tw
