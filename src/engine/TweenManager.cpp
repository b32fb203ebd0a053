// Code tweens and the manager that advances every tween once a frame and runs their callbacks.
#include "engine/Tween.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace tw {

namespace {

// Advances all registered tweens once per Update and delivers their callbacks. Make creates a
// Tweener, which the manager owns by id, and lists it as a node; components are listed as nodes
// too but not owned. Each ManagerStep queues its start, step and complete events, and Update fires
// them once every node has moved. A finished Tweener leaves the node list at once but stays in the
// id map until the next Update, so its queued events and the caller's pointer still work. Removal
// only blanks a slot, which keeps indices steady while nodes are being stepped.
TweenManager* g_CurrentManager = nullptr;

}  // namespace

// ---- code tweens ----

GameObject* Tweener::Target() const { return m_Target ? GameObject::FromId(m_Target) : nullptr; }

// An id of 0 is skipped, so a Value tween, which has no target, is not taken for one whose object
// has vanished.
bool Tweener::TargetGone() const {
    return (m_Target && !GameObject::FromId(m_Target)) || (m_Link && !GameObject::FromId(m_Link));
}

// Ends the tween without running callbacks. The object itself is freed later, by Update.
void Tweener::Die() {
    m_Dead = true;
    if (m_Manager) m_Manager->Remove(this);
}

// Clears useCurve so that a curve set earlier no longer applies; of the two overloads, the last
// call wins.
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
    // Zero becomes one run and any negative count becomes -1, so -5 is stored as -1.
    m_Core.settings.loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
    m_Core.settings.loopType = type;
    return this;
}
Tweener* Tweener::SetUpdate(bool ignoreTimeScale) {
    m_Core.settings.ignoreTimeScale = ignoreTimeScale;
    return this;
}
// Except for paths, being relative means the end value sits in "by" instead of "to". The value and
// its mask move together and the other mask is cleared, so only one is in force and repeating the
// call changes nothing.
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
// Ties the tween's life to a second object besides its target. A null or destroyed object ends the
// tween at once, without OnComplete.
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

void Tweener::Kill(bool complete) {
    // A tween that ran out by itself is already dead, so m_Killed stays false and its queued
    // OnComplete still fires.
    if (m_Dead) return;
    // Makes FireTweener drop events already queued for this tween, so OnComplete cannot run a
    // second time after the direct call below.
    m_Killed = true;
    if (!complete || TargetGone()) {
        Die();
        return;
    }
    m_Core.CompleteNow(Target());
    // Copied, and called last, so the callback sees a tween that is already dead and may safely
    // replace the stored function.
    auto cb = m_OnComplete;
    Die();
    if (cb) cb();
}

void Tweener::ManagerStep(float scaledDt, float unscaledDt) {
    if (m_Dead) return;
    if (TargetGone()) {
        Die();
        return;
    }
    // The target was checked just above, so for a tween with an object Target() is not null here.
    auto r = m_Core.Advance(Target(), m_Core.settings.ignoreTimeScale ? unscaledDt : scaledDt);
    auto& pending = m_Owner->m_Pending;
    if (r.started) pending.push_back({false, m_Id, 0});
    // One entry per step: a frame that starts the tween, takes three steps and finishes it queues
    // 0, 1, 1, 1, 2, and they fire in that order.
    for (int i = 0; i < r.steps; ++i) pending.push_back({false, m_Id, 1});
    // Unlike the other callbacks this one runs at once, in the middle of stepping, and not before
    // the core reports that it has started. If it kills the tween, a completion queued below is
    // dropped by FireTweener.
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

// Detaches the listed nodes before the tweeners are freed. Components outlive this call, and must
// not keep a pointer to a manager that is gone.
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

// Adding a node twice does nothing, so it is never stepped twice in a frame.
void TweenManager::Add(detail::TweenNode* n) {
    if (n->m_Manager == this) return;
    n->m_Manager = this;
    n->m_Slot = static_cast<int>(m_Nodes.size());
    m_Nodes.push_back(n);
}

void TweenManager::Remove(detail::TweenNode* n) {
    if (n->m_Manager != this) return;
    if (n->m_Slot >= 0 && static_cast<std::size_t>(n->m_Slot) < m_Nodes.size() && m_Nodes[n->m_Slot] == n)
        m_Nodes[n->m_Slot] = nullptr;
    n->m_Manager = nullptr;
    n->m_Slot = -1;
    m_Holes = true;
}

// Slides live nodes down in order and rewrites their slots: [A, null, C] becomes [A, C] and C
// moves from slot 2 to 1. It must not run while nodes are being stepped.
void TweenManager::Compact() {
    if (!m_Holes) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < m_Nodes.size(); ++r)
        if (m_Nodes[r]) {
            m_Nodes[w] = m_Nodes[r];
            m_Nodes[w]->m_Slot = static_cast<int>(w);
            ++w;
        }
    m_Nodes.resize(w);
    m_Holes = false;
}

// The result is never null, so setters can be chained even on a missing object. Such a tween is
// born dead, is never listed as a node, and is freed by the next Update.
Tweener* TweenManager::Make(GameObject* obj, TweenKind kind, float duration) {
    TweenId id = m_NextId++;
    auto t = std::unique_ptr<Tweener>(new Tweener(this, id, obj ? obj->GetInstanceId() : 0));
    t->m_Core.settings.kind = kind;
    t->m_Core.settings.duration = std::max(0.0f, duration);
    Tweener* raw = t.get();
    m_Tweeners.emplace(id, std::move(t));
    m_Order.push_back(id);
    if (kind != TweenKind::Value && (!obj || obj->IsDestroyed())) {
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
    // One mask bit per component that the tween drives: x, y and z here, fewer for the kinds
    // below.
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
    // With no object to read a starting value from, the start has to be given explicitly.
    s.from = Vec(from);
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
    s.pointsHaveZ = false;
    s.pathType = type;
    // A path without points has nowhere to go, so the tween ends before its first step.
    if (points.empty()) t->Die();
    return t;
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    // Tweens that ended before this update go now; their pointers were good until here.
    if (!m_Tweeners.empty()) {
        std::size_t w = 0;
        // Drops dead ids while keeping the rest in creation order.
        for (std::size_t r = 0; r < m_Order.size(); ++r) {
            auto it = m_Tweeners.find(m_Order[r]);
            if (it == m_Tweeners.end()) continue;
            if (it->second->m_Dead) {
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
    // Fired from the spare list, so callbacks that queue more fill the other one; both keep
    // their capacity from frame to frame.
    std::vector<Pending> pending;
    // After the two swaps the local list holds this frame's events and m_Pending has the spare's
    // empty storage. Events queued by a callback therefore wait for the next Update, and the
    // loop's list does not change under it.
    pending.swap(m_PendingSpare);
    pending.swap(m_Pending);
    for (auto& p : pending) {
        if (p.component) TweenComponent::Fire(p.id, p.which);
        else FireTweener(p.id, p.which);
    }
    pending.clear();
    if (m_PendingSpare.capacity() < pending.capacity()) m_PendingSpare.swap(pending);
}

// Looks the tween up by id, since it may be gone by now. A completed tween is dead but not killed,
// so only m_Killed or a lost object silences it.
void TweenManager::FireTweener(TweenId id, int which) {
    auto it = m_Tweeners.find(id);
    if (it == m_Tweeners.end()) return;
    Tweener* t = it->second.get();
    if (t->m_Killed || t->TargetGone()) return;
    auto cb = which == 0 ? t->m_OnStart : which == 1 ? t->m_OnStep : t->m_OnComplete;
    if (cb) cb();
}

// Dead tweens are hidden even while the map still holds them.
Tweener* TweenManager::Find(TweenId id) {
    auto it = m_Tweeners.find(id);
    return it == m_Tweeners.end() || it->second->m_Dead ? nullptr : it->second.get();
}

bool TweenManager::Kill(TweenId id, bool complete) {
    Tweener* t = Find(id);
    if (!t) return false;
    t->Kill(complete);
    return true;
}

int TweenManager::KillAll(GameObject* obj, bool complete) {
    if (!obj) return 0;
    InstanceId target = obj->GetInstanceId();
    // Ids are collected first because completing a tween runs its OnComplete, which may create
    // tweens and grow m_Order. The count leaves out any that such a callback ended earlier.
    std::vector<TweenId> ids;
    for (TweenId id : m_Order)
        if (auto it = m_Tweeners.find(id);
            it != m_Tweeners.end() && !it->second->m_Dead && it->second->m_Target == target)
            ids.push_back(id);
    int n = 0;
    for (TweenId id : ids) n += Kill(id, complete) ? 1 : 0;
    return n;
}

void TweenManager::KillAll() {
    // Killing without completing runs no callbacks and erases nothing from the map, so looping
    // over it directly is fine.
    for (auto& [id, t] : m_Tweeners) t->Kill(false);
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t n = 0;
    // Counts components as well as code tweens, and skips slots blanked since the last Compact.
    for (auto* node : m_Nodes) n += node ? 1 : 0;
    return n;
}

}  // namespace tw
