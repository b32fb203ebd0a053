// Authored tweens: the template component addressed by string id, its callbacks and chaining.
#include "engine/Tween.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Scratch.h"

namespace tw {

// ---- callbacks ----

int TweenCallbacks::Add(std::function<void()> fn) {
    // Handles count up from 1 and are not reset when the list is cleared, so an old handle can't
    // match a callback added later.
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

// An empty function leaves the list empty, so Set(nullptr) is the same as Clear.
void TweenCallbacks::Set(std::function<void()> fn) {
    m_List.clear();
    if (fn) Add(std::move(fn));
}

// ---- authored tweens ----

TweenComponent::~TweenComponent() {
    // The manager's list holds raw pointers, so a tween still in it must leave before its memory
    // goes.
    if (m_Manager) m_Manager->Remove(this);
}

void TweenComponent::Sync() {
    // m_Manager doubles as the "already in the list" flag, which makes repeated calls harmless.
    // Each method that changes the play state or m_Live has to end up here, or the tween stays
    // listed while stopped or plays without advancing.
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
    // Read before Play changes the state: resuming a paused tween must not restart the tweens that
    // play with it.
    bool fresh = IsRewound();
    m_Core.Play();
    Sync();
    if (fresh) TriggerFollowers(Link::With);
}

void TweenComponent::Restart() {
    // Rewind first, because Play leaves a playing or completed tween alone.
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
    // Fire comes last and goes by id, since a callback may destroy this tween. Without callbacks
    // the playAfter followers do not start either, as Fire is what triggers them.
    if (withCallbacks) Fire(GetInstanceId(), 2);
}

void TweenComponent::ManagerStep(float scaledDt, float unscaledDt) {
    auto r = m_Core.Advance(gameObject(), m_Core.settings.ignoreTimeScale ? unscaledDt : scaledDt);
    if (m_Manager) {
        // Callbacks are queued, not called, so that they can't change the manager's list while it
        // is stepping. The order is start, steps, completion; a 0.1 s cycle with a 0.35 s step
        // from zero queues three step entries if the loops allow it.
        auto& pending = m_Manager->m_Pending;
        if (r.started) pending.push_back({true, GetInstanceId(), 0});
        for (int i = 0; i < r.steps; ++i) pending.push_back({true, GetInstanceId(), 1});
        if (r.completed) pending.push_back({true, GetInstanceId(), 2});
    }
    if (r.completed) Sync();
}

void TweenComponent::Fire(InstanceId self, int which) {
    auto resolve = [self]() { return dynamic_cast<TweenComponent*>(GameObject::ComponentFromId(self)); };
    TweenComponent* c = resolve();
    if (!c) return;
    TweenCallbacks& list = which == 0 ? c->OnStart : which == 1 ? c->OnStep : c->OnComplete;
    // Only handles are gathered up front: a callback added during the run waits for the next
    // firing, and one removed meanwhile is no longer found and is skipped.
    Scratch<int> handles;
    for (auto& [h, fn] : list.m_List) handles->push_back(h);
    for (int h : *handles) {
        // A callback may remove later ones, or destroy the tween's object.
        c = resolve();
        if (!c) return;
        TweenCallbacks& cur = which == 0 ? c->OnStart : which == 1 ? c->OnStep : c->OnComplete;
        // Called through a copy, because a callback that removes itself or replaces the list would
        // otherwise destroy the function while it runs.
        std::function<void()> fn;
        for (auto& [hh, f] : cur.m_List)
            if (hh == h) fn = f;
        if (fn) fn();
    }
    // Followers restart after the OnComplete callbacks, and only if those left this tween alive.
    if (which == 2)
        if ((c = resolve())) c->TriggerFollowers(Link::After);
}

void TweenComponent::TriggerFollowers(Link kind) {
    // If A and B play with each other, restarting A restarts B, which restarts A once more; that
    // inner call returns here and ends the chain.
    if (m_Triggering || m_Followers.empty()) return;
    m_Triggering = true;
    Scratch<std::pair<InstanceId, Link>> followers;
    followers->assign(m_Followers.begin(), m_Followers.end());
    for (auto& [fid, k] : *followers)
        if (k == kind)
            if (auto* f = dynamic_cast<TweenComponent*>(GameObject::ComponentFromId(fid))) f->Restart();
    m_Triggering = false;
}

void TweenComponent::ResolveLinks(bool warn) {
    // The scope widens one ancestor at a time, so a closer match wins. The tween skips itself, so
    // it can't become its own leader.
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
            // This can run twice, from Awake and again from OnEnable, and a second entry would
            // restart the follower twice per trigger.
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
    // The warning pass counts as resolved even when a leader is missing, so later enables neither
    // search nor warn again.
    m_LinksResolved = done || warn;
}

void TweenComponent::Awake() { ResolveLinks(false); }

void TweenComponent::OnEnable() {
    // Set before Restart or Sync, which list only live tweens. Without playOnEnable, a tween that
    // was playing when disabled carries on from where it stopped.
    m_Live = true;
    if (!m_LinksResolved) ResolveLinks(true);
    if (playOnEnable) Restart();
    else Sync();
}

void TweenComponent::OnDisable() {
    m_Live = false;
    Sync();
}

// An empty id matches only tweens whose own id is empty here and in FindInChildren, unlike in
// FindAll.
TweenComponent* TweenComponent::Find(GameObject* obj, const std::string& id) {
    if (!obj) return nullptr;
    for (auto& c : obj->components())
        if (auto* t = dynamic_cast<TweenComponent*>(c.get()); t && t->id == id) return t;
    return nullptr;
}

TweenComponent* TweenComponent::FindInChildren(GameObject* obj, const std::string& id, bool includeInactive) {
    if (!obj) return nullptr;
    Scratch<TweenComponent*> all;
    obj->GetComponentsInChildren<TweenComponent>(*all, includeInactive);
    for (auto* t : *all)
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
template <class F>
int ForEachTween(GameObject* obj, const std::string& id, F f) {
    // By instance id: an action may start linked tweens or change the hierarchy.
    Scratch<InstanceId> ids;
    if (obj) {
        Scratch<TweenComponent*> all;
        obj->GetComponentsInChildren<TweenComponent>(*all, true);
        for (auto* t : *all)
            if (id.empty() || t->id == id) ids->push_back(t->GetInstanceId());
    }
    // Counts tweens that still exist when their turn comes, including those the action leaves
    // unchanged.
    int n = 0;
    for (InstanceId i : *ids)
        if (auto* t = dynamic_cast<TweenComponent*>(GameObject::ComponentFromId(i))) {
            f(t);
            ++n;
        }
    return n;
}
}  // namespace

int TweenComponent::PlayById(GameObject* o, const std::string& id) {
    return ForEachTween(o, id, [](TweenComponent* t) { t->Play(); });
}
int TweenComponent::RestartById(GameObject* o, const std::string& id) {
    return ForEachTween(o, id, [](TweenComponent* t) { t->Restart(); });
}
int TweenComponent::RewindById(GameObject* o, const std::string& id) {
    return ForEachTween(o, id, [](TweenComponent* t) { t->Rewind(); });
}
int TweenComponent::PauseById(GameObject* o, const std::string& id) {
    return ForEachTween(o, id, [](TweenComponent* t) { t->Pause(); });
}
// Each tween flips by its own state, so a mix of playing and paused tweens stays mixed.
int TweenComponent::TogglePauseById(GameObject* o, const std::string& id) {
    return ForEachTween(o, id, [](TweenComponent* t) { t->TogglePause(); });
}
// Callbacks run between the tweens, so a follower restarted by an earlier completion is itself
// completed if its turn is still to come.
int TweenComponent::CompleteById(GameObject* o, const std::string& id) {
    return ForEachTween(o, id, [](TweenComponent* t) { t->Complete(); });
}

}  // namespace tw
