/*
 * Runs tweens: each one captures a start and an end value, turns elapsed time into eased progress
 * and writes the result to an object or a setter. TweenCore holds this state machine and maths,
 * and both TweenComponent (authored in templates) and Tweener (made in code) wrap one.
 * TweenManager::Update steps the registered nodes first and queues start, step and complete events
 * by id, then fires them once stepping is over, so callbacks may kill tweens or destroy objects.
 * Start values are read at the first step after the delay, not at creation, which lets the chained
 * setters work on a tween already set playing. BuildTween at the end checks a template's JSON and
 * adds a component only when it caused no errors.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Template.h"

namespace tw {

namespace {

// Not owned. TweenComponent::Sync registers with this manager, and the manager's destructor clears
// the pointer if it still names itself.
TweenManager* g_CurrentManager = nullptr;

struct EaseEntry {
    Ease ease;
    const char* name;
};
// Serves both directions, ParseEase and EaseName, so a new ease needs a row here as well as a case
// in EaseValue. Names match exactly, including upper and lower case.
constexpr EaseEntry kEaseNames[] = {
    {Ease::Linear, "Linear"},         {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},   {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},       {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"}, {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},         {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},   {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InElastic, "InElastic"},   {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"}, {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};

struct KindEntry {
    TweenKind kind;
    const char* name;
};
// "value" parses like the others, but BuildTween turns it away because such a tween needs a setter
// function, which JSON cannot give.
constexpr KindEntry kKindNames[] = {
    {TweenKind::Position, "position"}, {TweenKind::LocalPosition, "localPosition"},
    {TweenKind::AnchorPos, "anchorPos"}, {TweenKind::Scale, "scale"},
    {TweenKind::Alpha, "alpha"},       {TweenKind::Color, "color"},
    {TweenKind::Rotation, "rotation"}, {TweenKind::Fill, "fill"},
    {TweenKind::Path, "path"},         {TweenKind::Value, "value"},
};

// Four parabolas of the same steepness, each shifted to its own low point and lifted so that
// neighbours meet. For t = 0.5 the second applies: t becomes 0.5 - 0.5455 = -0.0455, and 7.5625 *
// 0.00207 + 0.75 gives about 0.766. The other two bounce eases are built from this one by
// mirroring.
float OutBounce(float t) {
    const float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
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

// The renderables a colour or alpha tween drives.
void CollectRenderables(GameObject* obj, bool children, std::vector<Renderable*>& out) {
    if (children) {
        obj->GetComponentsInChildren<Renderable>(out, true);
        return;
    }
    // Without children, just the object's own components count. The dynamic_cast is needed because
    // the list holds plain components and several types can be renderable.
    for (auto& c : obj->components())
        if (auto* r = dynamic_cast<Renderable*>(c.get())) out.push_back(r);
}

// The first component that implements IFillable wins, so a fill tween drives one component even if
// the object has more of them.
IFillable* FindFillable(GameObject* obj) {
    for (auto& c : obj->components())
        if (auto* f = dynamic_cast<IFillable*>(c.get())) return f;
    return nullptr;
}

}  // namespace

// ---- eases ----

float EaseValue(Ease e, float t) {
    // Expects t in 0..1, which Progress ensures by clamping. The result may leave that range: the
    // back and elastic eases overshoot, and the callers interpolate without clamping it.
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1, c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // The in-out eases join two halves at t = 0.5: the first is the "in" curve squeezed into
        // half the range, the second its mirror image. At t = 0.75 this gives 1 - 0.5 * 0.5 / 2 =
        // 0.875.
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
        // The power alone gives 2^-10, about 0.001, at t = 0, so the end is pinned to make the
        // tween begin exactly on its start value. OutExpo does the same at t = 1.
        case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        // The max keeps a rounding error from putting a tiny negative number under the root, which
        // would give NaN and spread into the object's transform.
        case Ease::InCirc: return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
        case Ease::OutCirc: return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1)));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t))) / 2
                            : (std::sqrt(std::max(0.0f, 1 - std::pow(-2 * t + 2, 2.0f))) + 1) / 2;
        // Goes below zero early on: at t = 0.5 it is 2.70158 * 0.125 - 1.70158 * 0.25, about
        // -0.088, so the object first backs away from its target.
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic:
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
        // Time and value are both reversed, which turns the bounces at the end into bounces at the
        // start.
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    return t;
}

// On an unknown name out is left as it was, so a caller's default survives.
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

bool ParseTweenKind(std::string_view name, TweenKind& out) {
    for (auto& k : kKindNames)
        if (name == k.name) {
            out = k.kind;
            return true;
        }
    return false;
}

const char* TweenKindName(TweenKind kind) {
    for (auto& k : kKindNames)
        if (k.kind == kind) return k.name;
    return "";
}

// ---- ease curve ----

EaseCurve::EaseCurve(std::vector<EaseKey> keys) : m_Keys(std::move(keys)) { Sort(); }

// Evaluate and AddKey search by bisection and need the keys ordered by time. The sort is stable,
// so keys with equal times keep the order they were given in, which matters because such a pair
// makes a jump in the curve.
void EaseCurve::Sort() {
    std::stable_sort(m_Keys.begin(), m_Keys.end(), [](const EaseKey& a, const EaseKey& b) { return a.time < b.time; });
}

void EaseCurve::SetKeys(std::vector<EaseKey> keys) {
    m_Keys = std::move(keys);
    Sort();
}

// Returns the index where the key ended up. A key with the same time as existing ones goes after
// them.
int EaseCurve::AddKey(EaseKey key) {
    auto it = std::upper_bound(m_Keys.begin(), m_Keys.end(), key.time,
                               [](float t, const EaseKey& k) { return t < k.time; });
    auto index = it - m_Keys.begin();  // before the insert: it may reallocate
    m_Keys.insert(it, key);
    return static_cast<int>(index);
}

// Erases and inserts again so the order holds even when the time changes; the returned index can
// differ from the one passed in. With keys at 0, 0.5 and 1, moving index 0 to time 0.7 returns 1.
// An index out of range returns -1 and changes nothing.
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

// Cubic Hermite interpolation between the two keys around t. No keys means a linear ease, and
// outside the key range the end values hold. Keys (0, 0) and (1, 1) with zero tangents give at t =
// 0.25: 3 * 0.0625 - 2 * 0.015625 = 0.15625.
float EaseCurve::Evaluate(float t) const {
    if (m_Keys.empty()) return t;
    if (t <= m_Keys.front().time) return m_Keys.front().value;
    if (t >= m_Keys.back().time) return m_Keys.back().value;
    // Finds the first key strictly later than t. The two range checks above guarantee that it
    // exists and has a key before it, so it - 1 is valid.
    auto it = std::upper_bound(m_Keys.begin(), m_Keys.end(), t, [](float x, const EaseKey& k) { return x < k.time; });
    const EaseKey& k1 = *it;
    const EaseKey& k0 = *(it - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    float s = (t - k0.time) / dt, s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes in value per unit of time, so they are scaled by dt to fit the segment's
    // own 0..1 parameter.
    return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}

// ---- core ----

namespace detail {

// From Rewound it starts over, delay included; from Paused it goes on where it stopped. A playing
// or completed tween ignores the call, so replaying a completed one needs a Rewind first.
void TweenCore::Play() {
    if (m_State == State::Rewound) {
        m_State = State::Playing;
        m_Started = false;
        m_DelayElapsed = 0;
        m_Elapsed = 0;
    } else if (m_State == State::Paused) {
        m_State = State::Playing;
    }
}

void TweenCore::Pause() {
    if (m_State == State::Playing) m_State = State::Paused;
}

// Resets the clocks and, once values have been captured, applies the state at time zero. The
// captured values are kept, but the next run captures again at its first step.
void TweenCore::Rewind(GameObject* obj) {
    m_State = State::Rewound;
    m_Started = false;
    m_DelayElapsed = 0;
    m_Elapsed = 0;
    if (!m_Captured) {
        // Never started: only an authored start value has anything to go back to.
        bool authoredStart = settings.kind == TweenKind::Path ? !settings.relative && !settings.points.empty() : settings.fromMask != 0;
        if (!authoredStart) return;
        // With an authored start, the object can be put there before the first play. Components
        // not covered by the from mask are taken from the object as it is now.
        Capture(obj);
    }
    ApplyAt(obj, 0);
}

// Jumps to the end of all loops, skipping what is left of the delay. The result follows the loop
// type: a yoyo tween with 2 loops ends back at its start value, since its second cycle runs
// backwards.
void TweenCore::CompleteNow(GameObject* obj) {
    if (m_State == State::Complete) return;
    // A tween still waiting in its delay has no start and end values yet.
    if (!m_Started) Capture(obj);
    m_Started = true;
    double dur = std::max(0.0f, settings.duration);
    m_Elapsed = settings.loops > 0 ? dur * settings.loops : dur;
    ApplyAt(obj, m_Elapsed);
    m_State = State::Complete;
}

// Moves time forward by one frame, writes the new value and reports what happened. It calls no
// callbacks apart from a Value tween's setter; the caller queues events from the result. A
// negative time step counts as zero.
TweenCore::StepResult TweenCore::Advance(GameObject* obj, float dtIn) {
    StepResult r;
    if (m_State != State::Playing) return r;
    double dt = std::max(0.0f, dtIn);
    if (!m_Started) {
        m_DelayElapsed += dt;
        // The slack lets a delay that is a whole number of frames end on that frame in spite of
        // rounding.
        if (m_DelayElapsed + 1e-6 < settings.delay) return r;
        // Time beyond the delay goes into the first cycle. With a delay of 0.05 s and frames of
        // 1/30 s, the delay ends in the second frame with about 0.0167 s already played. The max
        // covers the case where the slack let the delay end a hair early.
        dt = std::max(0.0, m_DelayElapsed - settings.delay);
        m_Started = true;
        r.started = true;
        Capture(obj);
        m_Elapsed = 0;
    }
    const bool finite = settings.loops > 0;
    const double dur = settings.duration;
    // A zero duration would divide by zero below. A finite tween reports all its loops at once and
    // completes in its first step; an endless one stays playing and reports one step per frame.
    if (dur <= 0) {
        r.steps = finite ? settings.loops : 1;
        ApplyAt(obj, 0);
        if (finite) {
            m_State = State::Complete;
            r.completed = true;
        }
        return r;
    }
    double prev = m_Elapsed;
    m_Elapsed += dt;
    const double total = finite ? dur * settings.loops : std::numeric_limits<double>::infinity();
    // Frame steps of 1/30 s do not sum exactly; a hair of slack keeps whole durations whole.
    if (finite && m_Elapsed + 1e-6 >= total) m_Elapsed = total;
    // Counts the cycle ends passed in this frame, which can be several in a long one: with a
    // duration of 1, going from 0.9 to 2.1 gives 2. The end of the last cycle counts too, so a
    // step is reported along with completion.
    r.steps = static_cast<int>(std::floor(m_Elapsed / dur) - std::floor(prev / dur));
    ApplyAt(obj, m_Elapsed);
    if (finite && m_Elapsed >= total) {
        m_State = State::Complete;
        // Incremental loops are left out because their cycle number is part of the value, and
        // folding the time would throw the object back. Steps were counted before the fold, and
        // the next frame starts from the folded time, so no cycle is counted twice.
        r.completed = true;
    } else if (!finite && settings.loopType != LoopType::Incremental && m_Elapsed > dur * 10000) {
        m_Elapsed = std::fmod(m_Elapsed, 2 * dur);  // keeps precision in endless loops (parity kept for yoyo)
    }
    return r;
}

float TweenCore::EaseAt(float t) const { return settings.useCurve ? settings.curve.Evaluate(t) : EaseValue(settings.ease, t); }

// Turns elapsed time into eased progress, where 0 is the start value and 1 the end value. With a
// duration of 2 and 5 s elapsed, the cycle is 2 and the fraction 0.5: linear Incremental gives
// 2.5, while Restart and Yoyo give 0.5. A zero duration counts as the end of the last cycle.
float TweenCore::Progress(double elapsed) const {
    const bool finite = settings.loops > 0;
    const double dur = settings.duration;
    double cycle = 0, frac = 1;
    if (dur <= 0) {
        cycle = finite ? settings.loops - 1 : 0;
    } else {
        double c = std::floor(elapsed / dur);
        // At the very end the division gives a cycle that does not exist. Using the last one with
        // the fraction left at 1 makes a Restart tween stop on its end value instead of jumping to
        // its start.
        if (finite && c >= settings.loops) {
            cycle = settings.loops - 1;
        } else {
            cycle = c;
            frac = (elapsed - c * dur) / dur;
        }
    }
    float f = static_cast<float>(std::clamp(frac, 0.0, 1.0));
    switch (settings.loopType) {
        case LoopType::Restart: return EaseAt(f);
        // Odd cycles run backwards by reversing time before the ease, so the way back retraces the
        // same curve.
        case LoopType::Yoyo: return std::fmod(cycle, 2.0) >= 1.0 ? EaseAt(1 - f) : EaseAt(f);
        case LoopType::Incremental: return static_cast<float>(cycle) + EaseAt(f);
    }
    return EaseAt(f);
}

// Fixes the start and end values for this run. With neither "to" nor "by" for a component, its end
// equals its start, so it holds still: a position tween to [x, y] keeps z.
void TweenCore::Capture(GameObject* obj) {
    TweenVec cur = Read(obj);
    m_Start = cur;
    for (int i = 0; i < 4; ++i)
        if (settings.fromMask & (1u << i)) m_Start.v[i] = settings.from.v[i];
    m_End = m_Start;
    for (int i = 0; i < 4; ++i) {
        // "by" counts from the start value, after any "from" has replaced it: from 2 by 3 ends at
        // 5. For a component with both masks set, "by" wins.
        if (settings.byMask & (1u << i)) m_End.v[i] += settings.by.v[i];
        else if (settings.toMask & (1u << i)) m_End.v[i] = settings.to.v[i];
    }
    if (settings.kind == TweenKind::Path && obj) {
        // Kept for ApplyPath, which falls back to it where the path has no direction.
        m_BaseRotation = settings.localSpace ? obj->transform().localRotation : obj->transform().Rotation();
        m_PathPts.clear();
        for (const Vec3& p : settings.points) {
            Vec3 q = p;
            // Relative points are offsets from the object's current place, so a first point other
            // than [0, 0] makes it jump there at the start. If the points carry no z, the object's
            // own z is kept along the whole path.
            if (settings.relative) q = Vec3{cur.v[0] + p.x, cur.v[1] + p.y, settings.pointsHaveZ ? cur.v[2] + p.z : cur.v[2]};
            else if (!settings.pointsHaveZ) q.z = cur.v[2];
            m_PathPts.push_back(q);
        }
        BuildPath();
    }
    m_Captured = true;
}

void TweenCore::ApplyAt(GameObject* obj, double elapsed) {
    float p = Progress(elapsed);
    if (settings.kind == TweenKind::Path) {
        ApplyPath(obj, p);
        return;
    }
    TweenVec v;
    // Progress is not clamped here: values below 0 or above 1 carry the overshoot of back and
    // elastic eases and the growing offset of Incremental loops.
    for (int i = 0; i < 4; ++i) v.v[i] = m_Start.v[i] + (m_End.v[i] - m_Start.v[i]) * p;
    Write(obj, v);
}

// Gets the current value in the layout that Write uses, with unused components left at their
// defaults. The two must agree for each kind, or a tween without "from" would jump on its first
// frame.
TweenVec TweenCore::Read(GameObject* obj) const {
    TweenVec v;
    if (settings.kind == TweenKind::Value) {
        // A Value tween has no object to read, so its start is whatever was given as "from".
        v = settings.from;
        return v;
    }
    if (!obj) return v;
    Transform& t = obj->transform();
    auto set3 = [&v](Vec3 p) { v.v[0] = p.x, v.v[1] = p.y, v.v[2] = p.z; };
    switch (settings.kind) {
        case TweenKind::Position: set3(t.Position()); break;
        case TweenKind::LocalPosition: set3(t.LocalPosition()); break;
        case TweenKind::Path: set3(settings.localSpace ? t.LocalPosition() : t.Position()); break;
        case TweenKind::AnchorPos:
            // Objects without a rect fall back to their local position, and Write does the same.
            if (obj->HasRect()) v.v[0] = obj->rect().anchoredPosition.x, v.v[1] = obj->rect().anchoredPosition.y;
            else set3(t.LocalPosition());
            break;
        case TweenKind::Scale: v.v[0] = t.localScale.x, v.v[1] = t.localScale.y; break;
        case TweenKind::Rotation: v.v[0] = t.localRotation; break;
        case TweenKind::Alpha: {
            v.v[0] = 1;
            // A CanvasGroup takes precedence over the renderables here and in Write, so fading an
            // object with one leaves the colours of its renderables alone.
            if (auto* g = obj->GetComponent<CanvasGroup>()) {
                v.v[0] = g->alpha;
                break;
            }
            std::vector<Renderable*> rs;
            CollectRenderables(obj, settings.children, rs);
            // The first renderable stands for all of them. Write then gives each the same alpha,
            // so differences between them are lost from the first step on.
            if (!rs.empty()) v.v[0] = rs.front()->color.a;
            break;
        }
        case TweenKind::Color: {
            std::vector<Renderable*> rs;
            CollectRenderables(obj, settings.children, rs);
            Color c = rs.empty() ? Color::White() : rs.front()->color;
            v.v[0] = c.r, v.v[1] = c.g, v.v[2] = c.b, v.v[3] = c.a;
            break;
        }
        case TweenKind::Fill:
            if (auto* f = FindFillable(obj)) v.v[0] = f->Fill();
            break;
        case TweenKind::Value: break;
    }
    return v;
}

void TweenCore::Write(GameObject* obj, const TweenVec& v) const {
    if (settings.kind == TweenKind::Value) {
        // The setter is caller code that runs in the middle of stepping, so it may kill this tween
        // or start others.
        if (settings.setter) settings.setter(v.v[0]);
        return;
    }
    if (!obj) return;
    Transform& t = obj->transform();
    switch (settings.kind) {
        case TweenKind::Position: t.SetPosition({v.v[0], v.v[1], v.v[2]}); break;
        case TweenKind::LocalPosition: t.SetLocalPosition({v.v[0], v.v[1], v.v[2]}); break;
        case TweenKind::AnchorPos:
            if (obj->HasRect()) obj->rect().anchoredPosition = {v.v[0], v.v[1]};
            else t.SetLocalPosition({v.v[0], v.v[1], t.LocalPosition().z});
            break;
        case TweenKind::Scale: t.localScale = {v.v[0], v.v[1]}; break;
        case TweenKind::Rotation: t.localRotation = v.v[0]; break;
        case TweenKind::Alpha: {
            if (auto* g = obj->GetComponent<CanvasGroup>()) {
                g->alpha = v.v[0];
                break;
            }
            std::vector<Renderable*> rs;
            CollectRenderables(obj, settings.children, rs);
            for (auto* r : rs) r->color.a = v.v[0];
            break;
        }
        case TweenKind::Color: {
            std::vector<Renderable*> rs;
            CollectRenderables(obj, settings.children, rs);
            for (auto* r : rs) r->color = Color{v.v[0], v.v[1], v.v[2], v.v[3]};
            break;
        }
        case TweenKind::Fill:
            if (auto* f = FindFillable(obj)) f->SetFill(v.v[0]);
            break;
        // Paths go through ApplyPath, and Value was handled before the switch.
        case TweenKind::Path:
        case TweenKind::Value: break;
    }
}

// Turns the captured points into a polyline plus the running distance at each sample, which
// PathPoint uses to move at constant speed. The two lists have the same length, and the distances
// never decrease.
void TweenCore::BuildPath() {
    m_Samples.clear();
    m_Lengths.clear();
    const auto& pts = m_PathPts;
    if (pts.empty()) return;
    // A curve through one or two points is no more than a point or a line, so the points
    // themselves are enough.
    if (settings.pathType == PathType::Linear || pts.size() < 3) {
        m_Samples = pts;
    } else {
        // Uniform Catmull-Rom through every point, ends doubled; sampled densely for constant speed.
        constexpr int kPerSegment = 16;
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            // At the ends the missing neighbour is replaced by the end point itself, so the curve
            // still passes through the first and the last point.
            Vec3 p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1], p3 = pts[std::min(i + 2, pts.size() - 1)];
            for (int k = 0; k < kPerSegment; ++k) {
                float t = static_cast<float>(k) / kPerSegment, t2 = t * t, t3 = t2 * t;
                auto cr = [&](float a, float b, float c, float d) {
                    return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
                };
                m_Samples.push_back({cr(p0.x, p1.x, p2.x, p3.x), cr(p0.y, p1.y, p2.y, p3.y), cr(p0.z, p1.z, p2.z, p3.z)});
            }
        }
        // Each segment is sampled from its start up to just before its end, so the final point has
        // to be added: 3 points give 2 * 16 + 1 = 33 samples.
        m_Samples.push_back(pts.back());
    }
    float len = 0;
    m_Lengths.push_back(0);
    for (std::size_t i = 1; i < m_Samples.size(); ++i) {
        // Distance is measured in x and y only, so a change in z does not affect the speed.
        len += Vec2::Distance(m_Samples[i - 1].xy(), m_Samples[i].xy());
        m_Lengths.push_back(len);
    }
}

// Finds the point at fraction s of the path's length. With distances 0, 3 and 7 and s = 0.5, the
// target is 3.5: it falls in the second piece, at (3.5 - 3) / 4 = 0.125 of it. Since s is clamped,
// an overshooting ease stops at the path's ends.
Vec3 TweenCore::PathPoint(float s, Vec2* dir) const {
    if (m_Samples.empty()) return {};
    // Nothing to measure along: the first point is returned with an empty direction, and ApplyPath
    // then uses the base rotation.
    if (m_Samples.size() == 1 || m_Lengths.back() <= 0) {
        if (dir) *dir = {};
        return m_Samples.front();
    }
    float target = Clamp01(s) * m_Lengths.back();
    auto it = std::upper_bound(m_Lengths.begin(), m_Lengths.end(), target);
    std::size_t j = static_cast<std::size_t>(it - m_Lengths.begin());
    // At the end of the path the search runs past the last entry, and the clamp brings it back to
    // the last piece.
    j = std::clamp<std::size_t>(j, 1, m_Samples.size() - 1);
    // Skip zero-length pieces so the direction is never empty.
    std::size_t a = j - 1;
    float seg = m_Lengths[j] - m_Lengths[a];
    float f = seg > 0 ? (target - m_Lengths[a]) / seg : 1.0f;
    if (dir) {
        std::size_t b = j;
        while (b + 1 < m_Samples.size() && Vec2::Distance(m_Samples[a].xy(), m_Samples[b].xy()) <= 1e-6f) ++b;
        *dir = m_Samples[b].xy() - m_Samples[a].xy();
    }
    return Vec3::Lerp(m_Samples[a], m_Samples[j], f);
}

// Places the object on the path and, with orient set, turns it along the direction of travel.
// Samples exist only after Capture has built them, so before that the call does nothing.
void TweenCore::ApplyPath(GameObject* obj, float p) const {
    if (!obj || m_Samples.empty()) return;
    Vec3 offset{};
    float s = p;
    if (settings.loopType == LoopType::Incremental) {
        // For incremental loops the whole part of the progress says how many path lengths to add,
        // each one being the way from the first point to the last. The fraction is the place on
        // the path.
        float k = std::floor(p);
        s = p - k;
        // A whole number is taken as the end of the cycle before: 2 becomes k = 1 and s = 1. The
        // position is the same either way, but the direction then comes from the end of the path
        // and not from its beginning.
        if (s <= 0 && k > 0) {
            k -= 1;
            s = 1;
        }
        offset = (m_PathPts.back() - m_PathPts.front()) * k;
    }
    Vec2 dir;
    Vec3 pos = PathPoint(s, &dir) + offset;
    Transform& t = obj->transform();
    if (settings.localSpace) t.SetLocalPosition(pos);
    else t.SetPosition(pos);
    if (settings.orient && dir.SqrLength() > 1e-12f) {
        // Our art faces up: the up axis follows the path.
        float angle = std::atan2(dir.y, dir.x) * kRad2Deg - 90 + settings.orientOffset;
        if (settings.localSpace) t.localRotation = angle;
        else t.SetRotation(angle);
    } else if (settings.orient) {
        if (settings.localSpace) t.localRotation = m_BaseRotation;
        else t.SetRotation(m_BaseRotation);
    }
}

}  // namespace detail

// ---- callbacks ----

int TweenCallbacks::Add(std::function<void()> fn) {
    int h = m_Next++;
    m_List.emplace_back(h, std::move(fn));
    return h;
}

bool TweenCallbacks::Remove(int handle) {
    for (auto it = m_List.begin(); it != m_List.end(); ++it)
        if (it->first == handle) {
            m_List.erase(it);
            return true;
        }
    return false;
}

// Replaces all callbacks, including those that other code added. An empty function just clears the
// list.
void TweenCallbacks::Set(std::function<void()> fn) {
    m_List.clear();
    if (fn) Add(std::move(fn));
}

// ---- authored tweens ----

TweenComponent::~TweenComponent() {
    if (m_Manager) m_Manager->Remove(this);
}

// Keeps one rule: the component is registered exactly while it is enabled and its core is playing.
// Every method that changes either has to call this afterwards. If no manager is current, the
// tween stays unregistered until a later call finds one.
void TweenComponent::Sync() {
    bool want = m_Live && m_Core.IsPlaying();
    if (want && !m_Manager) {
        if (TweenManager* m = TweenManager::Current()) {
            m->Add(this);
        } else {
            static bool warned = false;
            if (!warned) Log::Warning("No tween manager is running; authored tweens will not advance.");
            warned = true;
        }
    } else if (!want && m_Manager) {
        m_Manager->Remove(this);
    }
}

void TweenComponent::Play() {
    // Read before Play changes the state. Followers start along with a fresh run, not when a
    // paused tween resumes.
    bool fresh = IsRewound();
    m_Core.Play();
    Sync();
    if (fresh) TriggerFollowers(Link::With);
}

void TweenComponent::Restart() {
    // Rewinding first puts the object back on its start value, so the new run captures the same
    // start. A tween by 10 from 5 goes to 15 each time and does not pile up.
    m_Core.Rewind(gameObject());
    m_Core.Play();
    Sync();
    TriggerFollowers(Link::With);
}

void TweenComponent::Rewind() {
    m_Core.Rewind(gameObject());
    Sync();
}

void TweenComponent::Pause() {
    m_Core.Pause();
    Sync();
}

void TweenComponent::TogglePause() {
    if (IsPlaying()) Pause();
    else Play();
}

void TweenComponent::Complete(bool withCallbacks) {
    if (IsComplete()) return;
    m_Core.CompleteNow(gameObject());
    Sync();
    // Fires at once instead of through the queue, and also starts the "play after" followers;
    // without callbacks those stay as they are. This comes last because a callback may destroy
    // this component.
    if (withCallbacks) Fire(GetInstanceId(), 2);
}

// Called by TweenManager::Update. Events are queued by instance id in the order start, steps,
// complete, and run after all nodes have stepped; a component destroyed in between is then
// skipped.
void TweenComponent::ManagerStep(float scaledDt, float unscaledDt) {
    auto r = m_Core.Advance(gameObject(), m_Core.settings.ignoreTimeScale ? unscaledDt : scaledDt);
    if (m_Manager) {
        auto& pending = m_Manager->m_Pending;
        if (r.started) pending.push_back({true, GetInstanceId(), 0});
        for (int i = 0; i < r.steps; ++i) pending.push_back({true, GetInstanceId(), 1});
        if (r.completed) pending.push_back({true, GetInstanceId(), 2});
    }
    // A completed core is no longer playing, so this takes the component out of the manager.
    if (r.completed) Sync();
}

// Static and working from an id, because any callback may destroy the component; it is looked up
// again before each one. The handles are listed first, so a callback added during the firing waits
// for the next event, and a removed one is skipped.
void TweenComponent::Fire(InstanceId self, int which) {
    auto resolve = [self]() { return dynamic_cast<TweenComponent*>(GameObject::ComponentFromId(self)); };
    TweenComponent* c = resolve();
    if (!c) return;
    TweenCallbacks& list = which == 0 ? c->OnStart : which == 1 ? c->OnStep : c->OnComplete;
    std::vector<int> handles;
    for (auto& [h, fn] : list.m_List) handles.push_back(h);
    for (int h : handles) {
        // A callback may remove later ones, or destroy the tween's object.
        c = resolve();
        if (!c) return;
        TweenCallbacks& cur = which == 0 ? c->OnStart : which == 1 ? c->OnStep : c->OnComplete;
        std::function<void()> fn;
        for (auto& [hh, f] : cur.m_List)
            if (hh == h) fn = f;
        if (fn) fn();
    }
    if (which == 2)
        if ((c = resolve())) c->TriggerFollowers(Link::After);
}

// The flag breaks cycles: two tweens that each play with the other would otherwise restart one
// another without end. The list is copied because a restarted tween can run code that changes it.
void TweenComponent::TriggerFollowers(Link kind) {
    if (m_Triggering || m_Followers.empty()) return;
    m_Triggering = true;
    auto followers = m_Followers;
    for (auto& [fid, k] : followers)
        if (k == kind)
            if (auto* f = dynamic_cast<TweenComponent*>(GameObject::ComponentFromId(fid))) f->Restart();
    m_Triggering = false;
}

// Registers this tween with the leaders named in playWith and playAfter. The search covers this
// object and its children, then widens parent by parent, so the nearest tween with that id wins.
void TweenComponent::ResolveLinks(bool warn) {
    auto find = [this](const std::string& name) -> TweenComponent* {
        for (GameObject* scope = gameObject(); scope; scope = scope->parent())
            for (auto* t : scope->GetComponentsInChildren<TweenComponent>(true))
                if (t != this && t->id == name) return t;
        return nullptr;
    };
    bool done = true;
    for (auto [name, kind] : {std::pair<std::string*, Link>{&playWith, Link::With}, {&playAfter, Link::After}}) {
        if (name->empty()) continue;
        bool linked = false;
        if (TweenComponent* leader = find(*name)) {
            bool known = false;
            // Linking can run twice, from Awake and from OnEnable; the check keeps a follower from
            // being restarted twice by one event.
            for (auto& [fid, k] : leader->m_Followers) known = known || (fid == GetInstanceId() && k == kind);
            if (!known) leader->m_Followers.emplace_back(GetInstanceId(), kind);
            linked = true;
        }
        if (!linked) {
            done = false;
            if (warn)
                Log::Warning("Tween '" + id + "' on '" + (gameObject() ? gameObject()->Path() : std::string()) +
                             "' follows tween '" + *name + "', which is not in its hierarchy.");
        }
    }
    // After a quiet attempt that failed, OnEnable tries once more. After an attempt with warnings
    // the matter is closed, so the message does not come back each time the object is enabled.
    m_LinksResolved = done || warn;
}

void TweenComponent::Awake() { ResolveLinks(false); }

void TweenComponent::OnEnable() {
    // Has to come before Restart, whose Sync registers the tween only when it is live.
    m_Live = true;
    if (!m_LinksResolved) ResolveLinks(true);
    if (playOnEnable) Restart();
    else Sync();
}

void TweenComponent::OnDisable() {
    m_Live = false;
    Sync();
}

// Looks at this object only and returns the first match; FindInChildren covers the whole subtree.
TweenComponent* TweenComponent::Find(GameObject* obj, const std::string& id) {
    if (!obj) return nullptr;
    for (auto& c : obj->components())
        if (auto* t = dynamic_cast<TweenComponent*>(c.get()); t && t->id == id) return t;
    return nullptr;
}

TweenComponent* TweenComponent::FindInChildren(GameObject* obj, const std::string& id, bool includeInactive) {
    if (!obj) return nullptr;
    for (auto* t : obj->GetComponentsInChildren<TweenComponent>(includeInactive))
        if (t->id == id) return t;
    return nullptr;
}

std::vector<TweenComponent*> TweenComponent::FindAll(GameObject* obj, const std::string& id, bool includeInactive) {
    std::vector<TweenComponent*> out;
    if (!obj) return out;
    for (auto* t : obj->GetComponentsInChildren<TweenComponent>(includeInactive))
        if (id.empty() || t->id == id) out.push_back(t);
    return out;
}

namespace {
// Returns how many tweens the action was called on, even where it changed nothing, such as Play on
// one already playing.
template <class F> int ForEachTween(GameObject* obj, const std::string& id, F f) {
    // By instance id: an action may start linked tweens or change the hierarchy.
    std::vector<InstanceId> ids;
    for (auto* t : TweenComponent::FindAll(obj, id, true)) ids.push_back(t->GetInstanceId());
    int n = 0;
    for (InstanceId i : ids)
        if (auto* t = dynamic_cast<TweenComponent*>(GameObject::ComponentFromId(i))) {
            f(t);
            ++n;
        }
    return n;
}
}  // namespace

// Inactive objects are included: their tweens change state at once but do not advance until the
// object is enabled.
int TweenComponent::PlayById(GameObject* o, const std::string& id) { return ForEachTween(o, id, [](TweenComponent* t) { t->Play(); }); }
int TweenComponent::RestartById(GameObject* o, const std::string& id) { return ForEachTween(o, id, [](TweenComponent* t) { t->Restart(); }); }
int TweenComponent::RewindById(GameObject* o, const std::string& id) { return ForEachTween(o, id, [](TweenComponent* t) { t->Rewind(); }); }
int TweenComponent::PauseById(GameObject* o, const std::string& id) { return ForEachTween(o, id, [](TweenComponent* t) { t->Pause(); }); }
int TweenComponent::TogglePauseById(GameObject* o, const std::string& id) { return ForEachTween(o, id, [](TweenComponent* t) { t->TogglePause(); }); }
int TweenComponent::CompleteById(GameObject* o, const std::string& id) { return ForEachTween(o, id, [](TweenComponent* t) { t->Complete(); }); }

// ---- code tweens ----

GameObject* Tweener::Target() const { return m_Target ? GameObject::FromId(m_Target) : nullptr; }

// An id of 0 means none was set, so a Value tween without a link can never lose its target.
bool Tweener::TargetGone() const {
    return (m_Target && !GameObject::FromId(m_Target)) || (m_Link && !GameObject::FromId(m_Link));
}

// Only marks the tween and takes it off the stepping list. The object stays in m_Tweeners until a
// later Update, so pointers held by callers and events already queued can still reach it for now.
void Tweener::Die() {
    m_Dead = true;
    if (m_Manager) m_Manager->Remove(this);
}

// Each overload sets useCurve, so the last SetEase call decides.
Tweener* Tweener::SetEase(Ease e) {
    m_Core.settings.ease = e;
    m_Core.settings.useCurve = false;
    return this;
}
Tweener* Tweener::SetEase(EaseCurve curve) {
    m_Core.settings.curve = std::move(curve);
    m_Core.settings.useCurve = true;
    return this;
}
Tweener* Tweener::SetDelay(float s) {
    m_Core.settings.delay = std::max(0.0f, s);
    return this;
}
Tweener* Tweener::SetLoops(int loops, LoopType type) {
    // Normalises the count: 0 becomes 1, and any negative number becomes -1 for endless.
    m_Core.settings.loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
    m_Core.settings.loopType = type;
    return this;
}
Tweener* Tweener::SetUpdate(bool ignoreTimeScale) {
    m_Core.settings.ignoreTimeScale = ignoreTimeScale;
    return this;
}
// Moves the target between "to" and "by", and back. It takes effect at Capture, so it has to be
// called before the first step; later calls show only in a new run. Paths just keep a flag, since
// their points are shifted at capture.
Tweener* Tweener::SetRelative(bool relative) {
    auto& s = m_Core.settings;
    if (s.kind == TweenKind::Path) {
        s.relative = relative;
    } else if (relative && s.toMask) {
        s.by = s.to;
        s.byMask = s.toMask;
        s.toMask = 0;
    } else if (!relative && s.byMask) {
        s.to = s.by;
        s.toMask = s.byMask;
        s.byMask = 0;
    }
    return this;
}
Tweener* Tweener::SetPathType(PathType type) {
    m_Core.settings.pathType = type;
    return this;
}
Tweener* Tweener::SetOrient(bool orient, float offset) {
    m_Core.settings.orient = orient;
    m_Core.settings.orientOffset = offset;
    return this;
}
// Ties the tween's life to another object: once that is gone, the next step ends the tween without
// callbacks. Linking to null or to a destroyed object ends it right away.
Tweener* Tweener::SetLink(GameObject* obj) {
    m_Link = obj ? obj->GetInstanceId() : 0;
    if (!obj || obj->IsDestroyed()) Die();
    return this;
}
Tweener* Tweener::OnComplete(std::function<void()> fn) {
    m_OnComplete = std::move(fn);
    return this;
}
Tweener* Tweener::OnStart(std::function<void()> fn) {
    m_OnStart = std::move(fn);
    return this;
}
Tweener* Tweener::OnStep(std::function<void()> fn) {
    m_OnStep = std::move(fn);
    return this;
}
Tweener* Tweener::OnUpdate(std::function<void()> fn) {
    m_OnUpdate = std::move(fn);
    return this;
}

void Tweener::Pause() {
    if (!m_Dead) m_Core.Pause();
}
void Tweener::Play() {
    if (!m_Dead) m_Core.Play();
}

void Tweener::Complete() { Kill(true); }

// With complete set, the end value is written and OnComplete runs before this returns, but not if
// the target is gone. A tween that already ended by itself is dead here, so the call does nothing
// and its queued OnComplete still runs.
void Tweener::Kill(bool complete) {
    if (m_Dead) return;
    // Makes FireTweener drop the events already queued for this tween.
    m_Killed = true;
    if (!complete || TargetGone()) {
        Die();
        return;
    }
    m_Core.CompleteNow(Target());
    // Copied and called last, when the tween is already dead: the callback may then start or kill
    // tweens without finding this one still active.
    auto cb = m_OnComplete;
    Die();
    if (cb) cb();
}

void Tweener::ManagerStep(float scaledDt, float unscaledDt) {
    if (m_Dead) return;
    // Checked before each step, so nothing is written once the target or the linked object is
    // gone.
    if (TargetGone()) {
        Die();
        return;
    }
    auto r = m_Core.Advance(Target(), m_Core.settings.ignoreTimeScale ? unscaledDt : scaledDt);
    // Uses m_Owner because a setter run by Advance may kill this tween, and that clears m_Manager.
    auto& pending = m_Owner->m_Pending;
    if (r.started) pending.push_back({false, m_Id, 0});
    for (int i = 0; i < r.steps; ++i) pending.push_back({false, m_Id, 1});
    // Unlike the other callbacks, this one runs right away during stepping, so it sees the value
    // just written. It stays silent while the delay lasts.
    if (m_OnUpdate && (r.started || m_Core.Started())) {
        auto cb = m_OnUpdate;
        cb();
    }
    if (r.completed) {
        pending.push_back({false, m_Id, 2});
        Die();
    }
}

// ---- manager ----

TweenManager::TweenManager() = default;

// Components can outlive the manager, so they are detached first; otherwise their destructors
// would call Remove on a manager that no longer exists.
TweenManager::~TweenManager() {
    for (auto* n : m_Nodes)
        if (n) {
            n->m_Manager = nullptr;
            n->m_Slot = -1;
        }
    m_Nodes.clear();
    m_Tweeners.clear();
    if (g_CurrentManager == this) g_CurrentManager = nullptr;
}

TweenManager* TweenManager::Current() { return g_CurrentManager; }
void TweenManager::SetCurrent(TweenManager* m) { g_CurrentManager = m; }

// The slot index lets Remove find a node without a search. Nodes always go at the end, where an
// Update in progress does not reach them.
void TweenManager::Add(detail::TweenNode* n) {
    if (n->m_Manager == this) return;
    n->m_Manager = this;
    n->m_Slot = static_cast<int>(m_Nodes.size());
    m_Nodes.push_back(n);
}

// Leaves a null hole instead of shifting the list, because Update may be walking it by index and
// would skip a node. Compact closes the holes after stepping.
void TweenManager::Remove(detail::TweenNode* n) {
    if (n->m_Manager != this) return;
    if (n->m_Slot >= 0 && static_cast<std::size_t>(n->m_Slot) < m_Nodes.size() && m_Nodes[n->m_Slot] == n)
        m_Nodes[n->m_Slot] = nullptr;
    n->m_Manager = nullptr;
    n->m_Slot = -1;
    m_Holes = true;
}

void TweenManager::Compact() {
    if (!m_Holes) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < m_Nodes.size(); ++r)
        if (m_Nodes[r]) {
            m_Nodes[w] = m_Nodes[r];
            // A moved node must learn its new slot, or its later Remove would not clear the right
            // entry.
            m_Nodes[w]->m_Slot = static_cast<int>(w);
            ++w;
        }
    m_Nodes.resize(w);
    m_Holes = false;
}

// Creates a tween that is already playing. Since values are captured at the first step, the caller
// can still set the target and options after this returns. A negative duration becomes 0.
Tweener* TweenManager::Make(GameObject* obj, TweenKind kind, float duration) {
    TweenId id = m_NextId++;
    auto t = std::unique_ptr<Tweener>(new Tweener(this, id, obj ? obj->GetInstanceId() : 0));
    t->m_Core.settings.kind = kind;
    t->m_Core.settings.duration = std::max(0.0f, duration);
    Tweener* raw = t.get();
    m_Tweeners.emplace(id, std::move(t));
    m_Order.push_back(id);
    if (kind != TweenKind::Value && (!obj || obj->IsDestroyed())) {
        // The caller still gets a valid pointer, so chained setters need no null check. The tween
        // never enters the stepping list, its callbacks do not run, and the next Update deletes
        // it.
        raw->m_Dead = true;  // a tween of nothing: quietly does nothing
        return raw;
    }
    raw->m_Core.Play();
    Add(raw);
    return raw;
}

namespace {
TweenVec Vec(float a, float b = 0, float c = 0, float d = 0) {
    TweenVec v;
    v.v[0] = a, v.v[1] = b, v.v[2] = c, v.v[3] = d;
    return v;
}
}  // namespace

Tweener* TweenManager::Move(GameObject* obj, Vec3 to, float d) {
    Tweener* t = Make(obj, TweenKind::Position, d);
    t->m_Core.settings.to = Vec(to.x, to.y, to.z);
    // One bit per component: x, y and z are all driven, so the object's own z is replaced too.
    t->m_Core.settings.toMask = 0b111;
    return t;
}
Tweener* TweenManager::LocalMove(GameObject* obj, Vec3 to, float d) {
    Tweener* t = Make(obj, TweenKind::LocalPosition, d);
    t->m_Core.settings.to = Vec(to.x, to.y, to.z);
    t->m_Core.settings.toMask = 0b111;
    return t;
}
Tweener* TweenManager::AnchorMove(GameObject* obj, Vec2 to, float d) {
    Tweener* t = Make(obj, TweenKind::AnchorPos, d);
    t->m_Core.settings.to = Vec(to.x, to.y);
    t->m_Core.settings.toMask = 0b11;
    return t;
}
Tweener* TweenManager::Scale(GameObject* obj, Vec2 to, float d) {
    Tweener* t = Make(obj, TweenKind::Scale, d);
    t->m_Core.settings.to = Vec(to.x, to.y);
    t->m_Core.settings.toMask = 0b11;
    return t;
}
Tweener* TweenManager::Fade(GameObject* obj, float to, float d) {
    Tweener* t = Make(obj, TweenKind::Alpha, d);
    t->m_Core.settings.to = Vec(to);
    t->m_Core.settings.toMask = 0b1;
    return t;
}
Tweener* TweenManager::ColorTo(GameObject* obj, Color to, float d) {
    Tweener* t = Make(obj, TweenKind::Color, d);
    t->m_Core.settings.to = Vec(to.r, to.g, to.b, to.a);
    t->m_Core.settings.toMask = 0b1111;
    return t;
}
Tweener* TweenManager::Rotate(GameObject* obj, float to, float d) {
    Tweener* t = Make(obj, TweenKind::Rotation, d);
    t->m_Core.settings.to = Vec(to);
    t->m_Core.settings.toMask = 0b1;
    return t;
}
Tweener* TweenManager::FillTo(GameObject* obj, float to, float d) {
    Tweener* t = Make(obj, TweenKind::Fill, d);
    t->m_Core.settings.to = Vec(to);
    t->m_Core.settings.toMask = 0b1;
    return t;
}
Tweener* TweenManager::Value(float from, float to, float d, std::function<void(float)> setter) {
    Tweener* t = Make(nullptr, TweenKind::Value, d);
    auto& s = t->m_Core.settings;
    s.from = Vec(from);
    // Capture needs the from bit, and Read also returns this value, since there is no object to
    // ask.
    s.fromMask = 0b1;
    s.to = Vec(to);
    s.toMask = 0b1;
    s.setter = std::move(setter);
    return t;
}
Tweener* TweenManager::PathMove(GameObject* obj, std::vector<Vec2> points, float d, PathType type) {
    Tweener* t = Make(obj, TweenKind::Path, d);
    auto& s = t->m_Core.settings;
    for (Vec2 p : points) s.points.push_back({p.x, p.y, 0});
    // The points are two-dimensional; the zeros stored above are ignored and the object keeps its
    // own z.
    s.pointsHaveZ = false;
    s.pathType = type;
    if (points.empty()) t->Die();
    return t;
}

// Works in a fixed order: delete tweens that died earlier, step the nodes, close the holes, then
// fire the queued events. Tweens that finish in this call are still stored when their events fire,
// since they are deleted by the next Update.
void TweenManager::Update(float scaledDt, float unscaledDt) {
    // Tweens that ended before this update go now; their pointers were good until here.
    if (!m_Tweeners.empty()) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < m_Order.size(); ++r) {
            auto it = m_Tweeners.find(m_Order[r]);
            if (it == m_Tweeners.end()) continue;
            if (it->second->m_Dead) {
                // Dead tweens have already left the node list through Die or never joined it, so
                // no node pointer is left behind.
                m_Tweeners.erase(it);
                continue;
            }
            m_Order[w++] = m_Order[r];
        }
        m_Order.resize(w);
    }
    // Tweens added while stepping start next frame.
    std::size_t n = m_Nodes.size();
    for (std::size_t i = 0; i < n; ++i)
        if (detail::TweenNode* node = m_Nodes[i]) node->ManagerStep(scaledDt, unscaledDt);
    Compact();
    std::vector<Pending> pending;
    // Swapping empties the queue and gives the loop a list of its own that callbacks cannot
    // change.
    pending.swap(m_Pending);
    for (auto& p : pending) {
        if (p.component) TweenComponent::Fire(p.id, p.which);
        else FireTweener(p.id, p.which);
    }
}

void TweenManager::FireTweener(TweenId id, int which) {
    auto it = m_Tweeners.find(id);
    if (it == m_Tweeners.end()) return;
    Tweener* t = it->second.get();
    // Tests m_Killed and not m_Dead, because a tween that has just completed is dead but must
    // still run its OnComplete.
    if (t->m_Killed || t->TargetGone()) return;
    auto cb = which == 0 ? t->m_OnStart : which == 1 ? t->m_OnStep : t->m_OnComplete;
    if (cb) cb();
}

Tweener* TweenManager::Find(TweenId id) {
    auto it = m_Tweeners.find(id);
    // Dead tweens are stored for a while but count as not found.
    return it == m_Tweeners.end() || it->second->m_Dead ? nullptr : it->second.get();
}

bool TweenManager::Kill(TweenId id, bool complete) {
    Tweener* t = Find(id);
    if (!t) return false;
    t->Kill(complete);
    return true;
}

// Matches the tween's target, not an object set with SetLink. Ids are collected first because
// OnComplete callbacks may create or kill tweens during the loop; one killed that way in the
// meantime is not counted.
int TweenManager::KillAll(GameObject* obj, bool complete) {
    if (!obj) return 0;
    InstanceId target = obj->GetInstanceId();
    std::vector<TweenId> ids;
    for (TweenId id : m_Order)
        if (auto it = m_Tweeners.find(id); it != m_Tweeners.end() && !it->second->m_Dead && it->second->m_Target == target)
            ids.push_back(id);
    int n = 0;
    for (TweenId id : ids) n += Kill(id, complete) ? 1 : 0;
    return n;
}

void TweenManager::KillAll() {
    // Runs no callbacks and erases nothing from the map, so it can be walked directly.
    for (auto& [id, t] : m_Tweeners) t->Kill(false);
}

// Counts registered nodes of both sorts. A paused component has left the list, while a paused code
// tween still counts.
std::size_t TweenManager::ActiveCount() const {
    std::size_t n = 0;
    for (auto* node : m_Nodes) n += node ? 1 : 0;
    return n;
}

// ---- template component ----

namespace {

// Every property a tween may have. A new one must be added here too, or BuildTween reports it as
// unknown and builds nothing.
const char* const kTweenKeys[] = {"type",        "id",      "kind",      "from",      "to",           "by",
                                  "duration",    "delay",   "loops",     "loopType",  "ease",         "playOnEnable",
                                  "ignoreTimeScale", "children", "playWith", "playAfter", "points",    "pathType",
                                  "orient",      "orientOffset", "space", "relative"};

// Reads "from"/"to"/"by" for a kind; false after reporting an error.
bool ReadTweenValue(const Json& props, const char* key, TweenKind kind, TweenVec& out, std::uint8_t& mask,
                    TemplateContext& ctx) {
    auto it = props.find(key);
    // An absent key is fine and leaves the mask at zero. Whether one of "to" and "by" is required
    // is checked in BuildTween.
    if (it == props.end()) return true;
    const Json& j = *it;
    auto numbers = [&](std::size_t lo, std::size_t hi) {
        if (!j.is_array() || j.size() < lo || j.size() > hi) return false;
        for (auto& e : j)
            if (!e.is_number()) return false;
        for (std::size_t i = 0; i < j.size(); ++i) out.v[i] = j[i].get<float>();
        // The mask follows the length of the array: two numbers give 0b11 and three give 0b111, so
        // a position written as [x, y] leaves z untouched.
        mask = static_cast<std::uint8_t>((1u << j.size()) - 1);
        return true;
    };
    switch (kind) {
        case TweenKind::Position:
        case TweenKind::LocalPosition:
            if (numbers(2, 3)) return true;
            ctx.Error(std::string("expected [x, y] or [x, y, z] for '") + key + "'", key);
            return false;
        case TweenKind::AnchorPos:
            if (numbers(2, 2)) return true;
            ctx.Error(std::string("expected [x, y] for '") + key + "'", key);
            return false;
        case TweenKind::Scale:
            if (j.is_number()) {
                out.v[0] = out.v[1] = j.get<float>();
                mask = 0b11;
                return true;
            }
            if (numbers(2, 2)) return true;
            ctx.Error(std::string("expected [sx, sy] or one number for '") + key + "'", key);
            return false;
        case TweenKind::Alpha:
        case TweenKind::Rotation:
        case TweenKind::Fill:
        case TweenKind::Value:
            if (j.is_number()) {
                out.v[0] = j.get<float>();
                mask = 0b1;
                return true;
            }
            ctx.Error(std::string("expected a number for '") + key + "'", key);
            return false;
        case TweenKind::Color: {
            // ColorOf reports its own errors and returns a colour in any case, so a failure shows
            // only in the error count.
            std::size_t before = ctx.Errors().size();
            Color c = ctx.ColorOf(props, key, Color::White());
            if (ctx.Errors().size() != before) return false;
            out = Vec(c.r, c.g, c.b, c.a);
            mask = 0b1111;
            return true;
        }
        case TweenKind::Path:
            ctx.Error(std::string("a path tween takes \"points\", not '") + key + "'", key);
            return false;
    }
    return false;
}

// Accepts an ease name or an object with curve keys. Each key is [time, value], with both tangents
// 0, or has the two tangents as well. Without the property the default ease stays.
bool ReadEase(const Json& props, TweenSettings& settings, TemplateContext& ctx) {
    auto it = props.find("ease");
    if (it == props.end()) return true;
    if (it->is_string()) {
        if (ParseEase(it->get<std::string>(), settings.ease)) return true;
        ctx.Error("unknown ease '" + it->get<std::string>() + "'", "ease");
        return false;
    }
    if (it->is_object() && it->contains("keys") && (*it)["keys"].is_array() && !(*it)["keys"].empty()) {
        std::vector<EaseKey> keys;
        const Json& arr = (*it)["keys"];
        for (std::size_t i = 0; i < arr.size(); ++i) {
            const Json& k = arr[i];
            bool ok = k.is_array() && (k.size() == 2 || k.size() == 4);
            for (std::size_t n = 0; ok && n < k.size(); ++n) ok = k[n].is_number();
            if (!ok) {
                ctx.Error("expected [time, value] or [time, value, inTangent, outTangent] for an ease key",
                          "ease/keys/" + std::to_string(i));
                return false;
            }
            EaseKey key{k[0].get<float>(), k[1].get<float>(), 0, 0};
            if (k.size() == 4) key.inTangent = k[2].get<float>(), key.outTangent = k[3].get<float>();
            keys.push_back(key);
        }
        settings.curve.SetKeys(std::move(keys));
        settings.useCurve = true;
        return true;
    }
    ctx.Error("expected an ease name or {\"keys\": [[time, value, in, out], ...]}", "ease");
    return false;
}

// Goes on after most errors so that one pass reports as many problems as it can. A missing or
// unknown kind stops it at once, because the checks that follow depend on the kind.
Component* BuildTween(GameObject& owner, const Json& p, TemplateContext& ctx) {
    const std::size_t errorsBefore = ctx.Errors().size();
    for (auto& [key, value] : p.items()) {
        bool known = false;
        for (const char* k : kTweenKeys) known = known || key == k;
        if (!known) ctx.Error("unknown tween property '" + key + "'", key);
    }
    TweenSettings settings;
    std::string kindName = ctx.String(p, "kind", "");
    if (kindName.empty()) {
        ctx.Error("a tween needs a \"kind\" (position, localPosition, anchorPos, scale, alpha, color, rotation, fill, path)");
        return nullptr;
    }
    if (!ParseTweenKind(kindName, settings.kind) || settings.kind == TweenKind::Value) {
        ctx.Error("unknown tween kind '" + kindName + "'", "kind");
        return nullptr;
    }
    ReadTweenValue(p, "from", settings.kind, settings.from, settings.fromMask, ctx);
    ReadTweenValue(p, "to", settings.kind, settings.to, settings.toMask, ctx);
    ReadTweenValue(p, "by", settings.kind, settings.by, settings.byMask, ctx);
    if (settings.kind != TweenKind::Path) {
        if (p.contains("to") && p.contains("by")) ctx.Error("give either \"to\" or \"by\", not both", "by");
        else if (!p.contains("to") && !p.contains("by")) ctx.Error("a " + kindName + " tween needs \"to\" or \"by\"");
    } else {
        auto it = p.find("points");
        if (it == p.end() || !it->is_array() || it->size() < 2) {
            ctx.Error("a path tween needs \"points\": at least two [x, y] or [x, y, z]", "points");
        } else {
            settings.pointsHaveZ = true;
            for (std::size_t i = 0; i < it->size(); ++i) {
                const Json& q = (*it)[i];
                bool ok = q.is_array() && (q.size() == 2 || q.size() == 3);
                for (std::size_t n = 0; ok && n < q.size(); ++n) ok = q[n].is_number();
                if (!ok) {
                    ctx.Error("expected [x, y] or [x, y, z]", "points/" + std::to_string(i));
                    continue;
                }
                // One point with only two numbers switches z off for the whole path: [[0, 0, 5],
                // [1, 1]] keeps the object's own z throughout.
                settings.pointsHaveZ = settings.pointsHaveZ && q.size() == 3;
                settings.points.push_back({q[0].get<float>(), q[1].get<float>(), q.size() == 3 ? q[2].get<float>() : 0.0f});
            }
        }
        std::string type = ctx.String(p, "pathType", "linear");
        if (type == "linear") settings.pathType = PathType::Linear;
        else if (type == "catmullRom") settings.pathType = PathType::CatmullRom;
        else ctx.Error("unknown path type '" + type + "' (linear or catmullRom)", "pathType");
        settings.orient = ctx.Bool(p, "orient", false);
        settings.orientOffset = ctx.Float(p, "orientOffset", 0);
        std::string space = ctx.String(p, "space", "world");
        if (space == "local") settings.localSpace = true;
        else if (space != "world") ctx.Error("unknown path space '" + space + "' (world or local)", "space");
        settings.relative = ctx.Bool(p, "relative", false);
    }
    settings.duration = ctx.Float(p, "duration", 1);
    if (settings.duration < 0) ctx.Error("a tween's duration cannot be negative", "duration");
    settings.delay = ctx.Float(p, "delay", 0);
    if (settings.delay < 0) ctx.Error("a tween's delay cannot be negative", "delay");
    settings.loops = ctx.Int(p, "loops", 1);
    if (settings.loops == 0 || settings.loops < -1) ctx.Error("loops must be -1 (forever) or at least 1", "loops");
    std::string loopType = ctx.String(p, "loopType", "restart");
    if (loopType == "restart") settings.loopType = LoopType::Restart;
    else if (loopType == "yoyo") settings.loopType = LoopType::Yoyo;
    else if (loopType == "incremental") settings.loopType = LoopType::Incremental;
    else ctx.Error("unknown loop type '" + loopType + "' (restart, yoyo or incremental)", "loopType");
    ReadEase(p, settings, ctx);
    settings.ignoreTimeScale = ctx.Bool(p, "ignoreTimeScale", false);
    settings.children = ctx.Bool(p, "children", false);
    std::string id = ctx.String(p, "id", "");
    bool playOnEnable = ctx.Bool(p, "playOnEnable", false);
    std::string playWith = ctx.String(p, "playWith", "");
    std::string playAfter = ctx.String(p, "playAfter", "");
    if (!playWith.empty() && !playAfter.empty()) ctx.Error("give either \"playWith\" or \"playAfter\", not both", "playAfter");
    // Compares with the count at entry, because the context may already hold errors from elsewhere
    // in the template. The component is added only after this, so a bad tween leaves nothing on
    // the owner.
    if (ctx.Errors().size() != errorsBefore) return nullptr;

    auto* t = owner.AddComponent<TweenComponent>();
    t->id = std::move(id);
    t->playOnEnable = playOnEnable;
    t->playWith = std::move(playWith);
    t->playAfter = std::move(playAfter);
    t->Settings() = std::move(settings);
    return t;
}

}  // namespace

// Has to run before templates are built, since the factory is looked up by this type name.
void RegisterTweenComponents() { ComponentRegistry::Instance().Register("Tween", BuildTween); }

}  // namespace tw
