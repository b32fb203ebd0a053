/*
 * Keeps handler lists per event class id and runs them either from a queue or at once. Fire()
 * parks a record in m_Queue and Update() delivers the batch, while FireNow() goes straight to
 * Dispatch(); both end by handing the record to Release(), from where TakeFree() supplies it
 * again. Handlers may subscribe, unsubscribe or fire while running, so removal in that phase only
 * marks entries dead, and Compact() erases them once m_DispatchDepth is back at 0. Only the name
 * registry is locked; the pool's own members are not, so one pool belongs to one thread at a time.
 */
#include "framework/EventPool.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "engine/Format.h"
#include "engine/Log.h"

namespace tw::fw {

namespace {
// Records kept per class beyond this are freed: a burst must not pin its memory for the run.
constexpr std::size_t kMaxFreePerClass = 256;

// The index in this vector is the class id. Slot 0 holds the placeholder, so the first class
// registered gets id 1.
std::vector<std::string>& EventNames() {
    static std::vector<std::string> names{"<none>"};
    return names;
}
// Built on first use, like the name list, so an id requested during static initialisation of
// another source file finds both ready.
std::mutex& EventNamesMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

namespace detail {
int RegisterEventClass(const char* typeName) {
    // Ids are handed out once per class from function-local statics; guard against two threads
    // touching two classes for the first time together.
    std::lock_guard<std::mutex> lock(EventNamesMutex());
    auto& names = EventNames();
    names.push_back(EventPool::Demangle(typeName));
    return static_cast<int>(names.size() - 1);
}
}  // namespace detail

const std::string& EventPool::EventName(int id) {
    std::lock_guard<std::mutex> lock(EventNamesMutex());
    auto& names = EventNames();
    // The signed id is tested before the cast; a negative one would otherwise turn into a huge
    // index. Unknown ids yield the placeholder, so log calls need no check of their own.
    if (id <= 0 || static_cast<std::size_t>(id) >= names.size()) return names[0];
    return names[static_cast<std::size_t>(id)];
}

std::string EventPool::Demangle(const char* typeName) {
    if (!typeName) return {};
    int status = 0;
    char* d = abi::__cxa_demangle(typeName, nullptr, nullptr, &status);
    // A name that cannot be demangled is returned as it came. The demangled text is a malloc'd
    // buffer, so it is copied first and then released with free(), which accepts null as well.
    std::string out = (status == 0 && d) ? d : typeName;
    std::free(d);
    return out;
}

EventPool::EventPool() = default;
EventPool::~EventPool() = default;

// Returns 0 for an empty handler, the live entry's token for a repeated key, and a fresh token
// otherwise. Without a key nothing is compared, so the same callable can be added several times.
EventToken EventPool::Add(int id, EventHandler handler, std::unique_ptr<KeyBase> key) {
    if (!handler) {
        Log::Warning(Format("Event handler for '{0}' is invalid.", EventName(id)));
        return 0;
    }
    HandlerList& list = m_Handlers[id];
    if (key) {
        // Dead entries are passed over: a method that unsubscribes itself during delivery can
        // subscribe again at once and gets a new entry and token.
        for (auto& s : list.subs)
            if (s->alive && s->key && s->key->Equals(*key)) {
                Log::Warning(Format("Event handler for '{0}' is already subscribed.", EventName(id)));
                return s->token;
            }
    }
    auto sub = std::make_shared<Subscription>();
    // One counter serves all ids and is never reset, not even by Shutdown(), so an old token does
    // not match a later subscription.
    sub->token = m_NextToken++;
    sub->handler = std::move(handler);
    sub->key = std::move(key);
    list.subs.push_back(std::move(sub));
    return list.subs.back()->token;
}

EventToken EventPool::Subscribe(int id, EventHandler handler) { return Add(id, std::move(handler), nullptr); }

// Whether the list shrinks depends on the dispatch depth, so a caller looping over it must not
// assume either outcome.
void EventPool::Kill(HandlerList& list, std::size_t index) {
    list.subs[index]->alive = false;
    if (m_DispatchDepth > 0) {
        // Erasing now would shift the entries a running dispatch is walking by index.
        list.hasDead = true;
    } else {
        list.subs.erase(list.subs.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

// A non-null key decides the match alone and the token is ignored; otherwise the token is
// compared, and only within the list of this id. The first live match ends the search.
bool EventPool::Remove(int id, EventToken token, const KeyBase* key) {
    auto it = m_Handlers.find(id);
    if (it != m_Handlers.end()) {
        auto& subs = it->second.subs;
        for (std::size_t i = 0; i < subs.size(); ++i) {
            const auto& s = *subs[i];
            if (!s.alive) continue;
            bool match = key ? (s.key && s.key->Equals(*key)) : (s.token == token);
            if (match) {
                Kill(it->second, i);
                return true;
            }
        }
    }
    Log::Warning(Format("Event handler for '{0}' is not subscribed.", EventName(id)));
    return false;
}

bool EventPool::Unsubscribe(int id, EventToken token) {
    if (token == 0) {
        Log::Warning(Format("Event handler for '{0}' is invalid.", EventName(id)));
        return false;
    }
    return Remove(id, token, nullptr);
}

// Matches by the key's owner, so handlers subscribed without an (object, method) pair stay.
int EventPool::UnsubscribeAll(const void* obj) {
    if (!obj) return 0;
    int removed = 0;
    for (auto& [id, list] : m_Handlers) {
        for (std::size_t i = 0; i < list.subs.size();) {
            auto& s = *list.subs[i];
            if (s.alive && s.key && s.key->Owner() == obj) {
                ++removed;
                std::size_t before = list.subs.size();
                Kill(list, i);
                // Outside a dispatch, killing index 0 of 3 leaves 2 entries and the next one
                // slides into index 0, so i must stay. During a dispatch the size remains 3 and i
                // has to advance.
                if (list.subs.size() < before) continue;  // erased in place
            }
            ++i;
        }
    }
    return removed;
}

int EventPool::Count(int id) const {
    auto it = m_Handlers.find(id);
    if (it == m_Handlers.end()) return 0;
    return static_cast<int>(
        std::count_if(it->second.subs.begin(), it->second.subs.end(), [](const auto& s) { return s->alive; }));
}

// The result is borrowed from the pool and stays valid only while that subscription is in its
// list.
const EventPool::Subscription* EventPool::Find(int id, const KeyBase& key) const {
    auto it = m_Handlers.find(id);
    if (it == m_Handlers.end()) return nullptr;
    for (auto& s : it->second.subs)
        if (s->alive && s->key && s->key->Equals(key)) return s.get();
    return nullptr;
}

void EventPool::Dispatch(const EventSender& sender, const GameEventArgs& e) {
    auto it = m_Handlers.find(e.Id());
    if (it == m_Handlers.end()) return;
    // unordered_map keeps element addresses stable when handlers subscribe to new ids.
    HandlerList& list = it->second;
    // A handler may call FireNow() and enter here again, taking the depth from 1 to 2. Only the
    // return to 0 compacts, since an outer loop may still be indexing the same list.
    ++m_DispatchDepth;
    // Handlers added while this event is delivered start with the next event.
    const std::size_t n = list.subs.size();
    for (std::size_t i = 0; i < n && i < list.subs.size(); ++i) {
        std::shared_ptr<Subscription> s = list.subs[i];  // keeps the handler alive while it runs
        // Checked when the entry's turn comes, so a handler removed by an earlier one for this
        // same event is skipped.
        if (s->alive) s->handler(sender, e);
    }
    --m_DispatchDepth;
    if (m_DispatchDepth == 0) Compact();
}

void EventPool::Compact() {
    for (auto& [id, list] : m_Handlers) {
        if (!list.hasDead) continue;
        // remove_if keeps the survivors in order, so handlers go on running in the order they
        // subscribed.
        list.subs.erase(std::remove_if(list.subs.begin(), list.subs.end(), [](const auto& s) { return !s->alive; }),
                        list.subs.end());
        list.hasDead = false;
    }
}

// Null is turned away here because Update() dereferences each queued record without a test.
void EventPool::Fire(EventSender sender, std::unique_ptr<GameEventArgs> e) {
    if (!e) {
        Log::Error("Event is invalid.");
        return;
    }
    m_Queue.push_back(Queued{sender, std::move(e)});
}

// Overtakes whatever is queued. The record stays owned by this call until all handlers have
// returned, and only then becomes reusable.
void EventPool::FireNow(EventSender sender, std::unique_ptr<GameEventArgs> e) {
    if (!e) {
        Log::Error("Event is invalid.");
        return;
    }
    Dispatch(sender, *e);
    Release(std::move(e));
}

void EventPool::Update() {
    if (m_Updating) {
        Log::Warning("Event pool update called from an event handler; ignored.");
        return;
    }
    if (m_Queue.empty()) return;
    m_Updating = true;
    // Events fired by handlers land in the (now empty) queue and wait for the next update.
    // The spare list (empty, with the capacity of earlier frames) becomes the queue.
    std::vector<Queued> batch;
    batch.swap(m_Spare);
    // Say m_Queue holds 5 records and m_Spare is empty with room for 8: the first swap gives batch
    // that room, the second gives batch the 5 records and m_Queue the room.
    batch.swap(m_Queue);
    for (auto& q : batch) {
        Dispatch(q.sender, *q.record);
        // Recycled straight after its own delivery, so a handler of the next record in the batch
        // may already acquire it.
        Release(std::move(q.record));
    }
    // clear() keeps the capacity, and m_Spare must go back empty: its contents become the queue in
    // the next update.
    batch.clear();
    m_Spare.swap(batch);
    m_Updating = false;
}

void EventPool::Shutdown() {
    m_Queue.clear();
    // Called from a handler, clearing the map would destroy the list being walked, so entries are
    // only marked dead. Records left in the running batch still pass through Dispatch() but find
    // none of these handlers alive.
    if (m_DispatchDepth > 0) {
        for (auto& [id, list] : m_Handlers) {
            for (auto& s : list.subs) s->alive = false;
            list.hasDead = true;
        }
    } else {
        m_Handlers.clear();
    }
    m_Free.clear();
}

void EventPool::Release(std::unique_ptr<GameEventArgs> e) {
    auto& free = m_Free[e->Id()];
    // Stored as it is, with its field values; Acquire() calls Clear() on reuse. Past the limit the
    // record is destroyed on return.
    if (free.size() < kMaxFreePerClass) free.push_back(std::move(e));
}

std::unique_ptr<GameEventArgs> EventPool::TakeFree(int id) {
    auto it = m_Free.find(id);
    if (it == m_Free.end() || it->second.empty()) return nullptr;
    // Takes the record returned last, which needs no shifting of the others.
    auto e = std::move(it->second.back());
    it->second.pop_back();
    return e;
}

std::size_t EventPool::FreeCount(int id) const {
    auto it = m_Free.find(id);
    return it == m_Free.end() ? 0 : it->second.size();
}

}  // namespace tw::fw
