// The play state and value logic that authored and code tweens share: reading and writing the
// animated property, loops, eases and paths.
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Scratch.h"

namespace tw {

namespace {

struct KindEntry {
    TweenKind kind;
    const char* name;
};
// Both lookups below use this table, with exact, case-sensitive names. A kind without a row can't
// be parsed and gets "" as its name.
constexpr KindEntry kKindNames[] = {
    {TweenKind::Position, "position"},   {TweenKind::LocalPosition, "localPosition"},
    {TweenKind::AnchorPos, "anchorPos"}, {TweenKind::Scale, "scale"},
    {TweenKind::Alpha, "alpha"},         {TweenKind::Color, "color"},
    {TweenKind::Rotation, "rotation"},   {TweenKind::Fill, "fill"},
    {TweenKind::Path, "path"},           {TweenKind::Value, "value"},
};

// The renderables a colour or alpha tween drives.
void CollectRenderables(GameObject* obj, bool children, std::vector<Renderable*>& out) {
    // Inactive renderables are taken too, so they show the right colour when they are enabled
    // later.
    if (children) {
        obj->GetComponentsInChildren<Renderable>(out, true);
        return;
    }
    for (auto& c : obj->components())
        if (auto* r = dynamic_cast<Renderable*>(c.get())) out.push_back(r);
}

// The first match in component order wins. The cast goes across from Component to an unrelated
// interface, so it has to be dynamic.
IFillable* FindFillable(GameObject* obj) {
    for (auto& c : obj->components())
        if (auto* f = dynamic_cast<IFillable*>(c.get())) return f;
    return nullptr;
}

}  // namespace

// On an unknown name out keeps its former value.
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

// ---- core ----

namespace detail {

// Start values are not taken here but in Advance once the delay is over. A completed tween matches
// neither branch and stays complete.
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
    // Pausing a rewound tween must do nothing: as Paused it would resume without the reset that a
    // fresh run gets.
    if (m_State == State::Playing) m_State = State::Paused;
}

void TweenCore::Rewind(GameObject* obj) {
    m_State = State::Rewound;
    m_Started = false;
    m_DelayElapsed = 0;
    m_Elapsed = 0;
    if (!m_Captured) {
        // Never started: only an authored start value has anything to go back to.
        bool authoredStart =
            settings.kind == TweenKind::Path ? !settings.relative && !settings.points.empty() : settings.fromMask != 0;
        // With no start value to go back to, the object is left as it is.
        if (!authoredStart) return;
        // Taking the authored start now lets a restarted tween show its "from" value during the
        // delay, for example an alpha of 0 before a fade in.
        Capture(obj);
    }
    ApplyAt(obj, 0);
}

void TweenCore::CompleteNow(GameObject* obj) {
    if (m_State == State::Complete) return;
    // Completing from the rewound state or during the delay still needs start values, since "by"
    // and missing components build on them.
    if (!m_Started) Capture(obj);
    m_Started = true;
    double dur = std::max(0.0f, settings.duration);
    m_Elapsed = settings.loops > 0 ? dur * settings.loops : dur;
    ApplyAt(obj, m_Elapsed);
    m_State = State::Complete;
}

TweenCore::StepResult TweenCore::Advance(GameObject* obj, float dtIn) {
    StepResult r;
    if (m_State != State::Playing) return r;
    // Negative time steps count as zero, so a tween can't run backwards.
    double dt = std::max(0.0f, dtIn);
    if (!m_Started) {
        m_DelayElapsed += dt;
        if (m_DelayElapsed + 1e-6 < settings.delay) return r;
        // Time beyond the delay goes into the animation: with a delay of 0.5 and 0.52 elapsed, the
        // first step is 0.02.
        dt = std::max(0.0, m_DelayElapsed - settings.delay);
        m_Started = true;
        r.started = true;
        // Taken again for each run, so an object moved during the delay starts from its current
        // place.
        Capture(obj);
        m_Elapsed = 0;
    }
    const bool finite = settings.loops > 0;
    const double dur = settings.duration;
    // Handled apart because the code below divides by the duration. A finite tween reports all its
    // cycles and completes in this one call; an endless one reports one step per call and keeps
    // playing.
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
    // Counts the cycle ends crossed in this step. With a duration of 0.5, going from 0.4 to 1.1
    // gives floor(2.2) - floor(0.8) = 2.
    r.steps = static_cast<int>(std::floor(m_Elapsed / dur) - std::floor(prev / dur));
    ApplyAt(obj, m_Elapsed);
    if (finite && m_Elapsed >= total) {
        m_State = State::Complete;
        r.completed = true;
    } else if (!finite && settings.loopType != LoopType::Incremental && m_Elapsed > dur * 10000) {
        // Incremental tweens are left out because their value grows with the cycle number, and
        // wrapping would throw them back. The next call reads the wrapped time as its previous
        // time, so the step count stays right.
        m_Elapsed = std::fmod(m_Elapsed, 2 * dur);  // keeps precision in endless loops (parity kept for yoyo)
    }
    return r;
}

// The result may leave 0..1, as Back and Elastic eases and custom curves do, and callers must cope
// with that.
float TweenCore::EaseAt(float t) const {
    return settings.useCurve ? settings.curve.Evaluate(t) : EaseValue(settings.ease, t);
}

float TweenCore::Progress(double elapsed) const {
    const bool finite = settings.loops > 0;
    const double dur = settings.duration;
    // The default fraction of 1 puts a tween without duration at the end of its last cycle.
    double cycle = 0, frac = 1;
    if (dur <= 0) {
        cycle = finite ? settings.loops - 1 : 0;
    } else {
        double c = std::floor(elapsed / dur);
        // At the exact end the time belongs to the last cycle, not to the start of another. With a
        // duration of 0.5 and 2 loops, 1.0 gives cycle 1 and fraction 1.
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
        // Odd cycles run the ease backwards: at 1.25 cycles the fraction is 0.25 and the ease is
        // taken at 0.75. An even number of loops therefore ends at the start value.
        case LoopType::Yoyo: return std::fmod(cycle, 2.0) >= 1.0 ? EaseAt(1 - f) : EaseAt(f);
        // Each finished cycle adds a whole span: from 0 to 10 with a linear ease, halfway through
        // the third cycle is 2.5, which gives 25.
        case LoopType::Incremental: return static_cast<float>(cycle) + EaseAt(f);
    }
    return EaseAt(f);
}

void TweenCore::Capture(GameObject* obj) {
    TweenVec cur = Read(obj);
    m_Start = cur;
    for (int i = 0; i < 4; ++i)
        if (settings.fromMask & (1u << i)) m_Start.v[i] = settings.from.v[i];
    // Components with neither "by" nor "to" end where they start and so stay still. "by" wins over
    // "to" and adds to the start after "from" is applied: start (3, 4) with only x given as 2 ends
    // at (5, 4).
    m_End = m_Start;
    for (int i = 0; i < 4; ++i) {
        if (settings.byMask & (1u << i)) m_End.v[i] += settings.by.v[i];
        else if (settings.toMask & (1u << i)) m_End.v[i] = settings.to.v[i];
    }
    if (settings.kind == TweenKind::Path && obj) {
        // Kept in the same space ApplyPath writes to, as the rotation to use when the path has no
        // direction.
        m_BaseRotation = settings.localSpace ? obj->transform().localRotation : obj->transform().Rotation();
        m_PathPts.clear();
        for (const Vec3& p : settings.points) {
            // Offsets build on the object's position, and "from" has no part in it. An object at
            // (2, 1, 5) with the relative point [3, 0] gets (5, 1, 5), as a missing z keeps the
            // object's.
            Vec3 q = p;
            if (settings.relative)
                q = Vec3{cur.v[0] + p.x, cur.v[1] + p.y, settings.pointsHaveZ ? cur.v[2] + p.z : cur.v[2]};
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
    // The progress is not clamped, so overshooting eases work: from 0 to 10 at 1.1 gives 11.
    for (int i = 0; i < 4; ++i) v.v[i] = m_Start.v[i] + (m_End.v[i] - m_Start.v[i]) * p;
    Write(obj, v);
}

// Must choose its source by the same rules as Write, or the tween would start from one property
// and drive another.
TweenVec TweenCore::Read(GameObject* obj) const {
    TweenVec v;
    if (settings.kind == TweenKind::Value) {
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
            if (obj->HasRect()) v.v[0] = obj->rect().anchoredPosition.x, v.v[1] = obj->rect().anchoredPosition.y;
            else set3(t.LocalPosition());
            break;
        case TweenKind::Scale: v.v[0] = t.localScale.x, v.v[1] = t.localScale.y; break;
        // Degrees are plain numbers and don't wrap: from 350 to 10 turns back through 180, not
        // forward by 20.
        case TweenKind::Rotation: v.v[0] = t.localRotation; break;
        case TweenKind::Alpha: {
            v.v[0] = 1;
            if (auto* g = obj->GetComponent<CanvasGroup>()) {
                v.v[0] = g->alpha;
                break;
            }
            Scratch<Renderable*> rs;
            CollectRenderables(obj, settings.children, *rs);
            // The first renderable gives the start value for all of them; Write then sets the same
            // alpha on each, so differences between them are lost.
            if (!rs->empty()) v.v[0] = rs->front()->color.a;
            break;
        }
        case TweenKind::Color: {
            Scratch<Renderable*> rs;
            CollectRenderables(obj, settings.children, *rs);
            Color c = rs->empty() ? Color::White() : rs->front()->color;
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
            // With a CanvasGroup the renderables' own alpha is not touched.
            if (auto* g = obj->GetComponent<CanvasGroup>()) {
                g->alpha = v.v[0];
                break;
            }
            Scratch<Renderable*> rs;
            CollectRenderables(obj, settings.children, *rs);
            for (auto* r : *rs) r->color.a = v.v[0];
            break;
        }
        case TweenKind::Color: {
            Scratch<Renderable*> rs;
            CollectRenderables(obj, settings.children, *rs);
            // All four channels are written, so a colour tween also sets alpha, and running it
            // beside an alpha tween on the same renderables makes the last writer win.
            for (auto* r : *rs) r->color = Color{v.v[0], v.v[1], v.v[2], v.v[3]};
            break;
        }
        case TweenKind::Fill:
            if (auto* f = FindFillable(obj)) f->SetFill(v.v[0]);
            break;
        case TweenKind::Path:
        case TweenKind::Value: break;
    }
}

void TweenCore::BuildPath() {
    m_Samples.clear();
    m_Lengths.clear();
    const auto& pts = m_PathPts;
    if (pts.empty()) return;
    // A curve needs at least three points; with fewer the path is the straight line between them.
    if (settings.pathType == PathType::Linear || pts.size() < 3) {
        m_Samples = pts;
    } else {
        // Uniform Catmull-Rom through every point, ends doubled; sampled densely for constant speed.
        constexpr int kPerSegment = 16;
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            // At the ends the missing neighbour is replaced by the end point itself, so the curve
            // needs no extra control points.
            Vec3 p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1], p3 = pts[std::min(i + 2, pts.size() - 1)];
            // Stops short of t = 1, because that point is the first sample of the next segment;
            // the very last point is added after the loop. Four points give 3 * 16 + 1 = 49
            // samples.
            for (int k = 0; k < kPerSegment; ++k) {
                float t = static_cast<float>(k) / kPerSegment, t2 = t * t, t3 = t2 * t;
                // Gives b at t = 0 and would reach c at t = 1, so the curve passes through the
                // points. Halfway it is (-a + 9b + 9c - d) / 16.
                auto cr = [&](float a, float b, float c, float d) {
                    return 0.5f *
                           (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
                };
                m_Samples.push_back(
                    {cr(p0.x, p1.x, p2.x, p3.x), cr(p0.y, p1.y, p2.y, p3.y), cr(p0.z, p1.z, p2.z, p3.z)});
            }
        }
        m_Samples.push_back(pts.back());
    }
    float len = 0;
    m_Lengths.push_back(0);
    for (std::size_t i = 1; i < m_Samples.size(); ++i) {
        // Length is measured in x and y only, so speed is constant on the screen plane and a
        // change in z takes no time of its own. The lengths never decrease, which the binary
        // search in PathPoint relies on.
        len += Vec2::Distance(m_Samples[i - 1].xy(), m_Samples[i].xy());
        m_Lengths.push_back(len);
    }
}

Vec3 TweenCore::PathPoint(float s, Vec2* dir) const {
    if (m_Samples.empty()) return {};
    // When all points coincide in x and y there is no length to divide by and no direction to
    // give.
    if (m_Samples.size() == 1 || m_Lengths.back() <= 0) {
        if (dir) *dir = {};
        return m_Samples.front();
    }
    // An ease that overshoots is held at the path's ends.
    float target = Clamp01(s) * m_Lengths.back();
    auto it = std::upper_bound(m_Lengths.begin(), m_Lengths.end(), target);
    std::size_t j = static_cast<std::size_t>(it - m_Lengths.begin());
    // At the full length the search finds nothing, so the last piece is used. With lengths 0, 3, 7
    // and s = 0.5 the target is 3.5, j is 2 and f is 0.5 / 4 = 0.125.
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

void TweenCore::ApplyPath(GameObject* obj, float p) const {
    if (!obj || m_Samples.empty()) return;
    Vec3 offset{};
    float s = p;
    if (settings.loopType == LoopType::Incremental) {
        // The whole part counts finished laps, and each lap shifts the path by its last point
        // minus its first. At 2.25 the object is a quarter along the path, shifted by two laps.
        float k = std::floor(p);
        s = p - k;
        // A whole number means the end of a lap, not the start of the next: 3 becomes lap 2 at s =
        // 1. The position is the same, but the direction comes from the last piece of the path.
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
    // A path to the right has angle 0 and gives -90, which turns the up axis to the right; a path
    // straight up gives 0.
    if (settings.orient && dir.SqrLength() > 1e-12f) {
        // Our art faces up: the up axis follows the path.
        float angle = std::atan2(dir.y, dir.x) * kRad2Deg - 90 + settings.orientOffset;
        if (settings.localSpace) t.localRotation = angle;
        else t.SetRotation(angle);
    } else if (settings.orient) {
        // Without a direction the object gets the rotation it had when the start values were
        // taken.
        if (settings.localSpace) t.localRotation = m_BaseRotation;
        else t.SetRotation(m_BaseRotation);
    }
}

}  // namespace detail

}  // namespace tw
