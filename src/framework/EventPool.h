#pragma once
// The event pool: pooled event records routed by class id, delivered on the pool's next update.
//
//   auto e = pool.Acquire<FishEvent>();        // a reused (or new) record, Clear()ed
//   e->EventType = FishEventType::FishKilled;
//   pool.Fire(this, std::move(e));             // queued; handlers run in the next Update()
//
//   auto token = pool.Subscribe(FishEvent::EventId(), this, &SeaDirector::OnFishEvent);
//   pool.Unsubscribe(FishEvent::EventId(), this, &SeaDirector::OnFishEvent);   // or (id, token)
//
// Handlers get the record by const reference and must not keep it: after delivery it goes back
// to the pool and is handed to the next sender. The sender arrives as an EventSender, which a
// handler asks for the type it expects (EventSender.h).
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/EventSender.h"

namespace tw::fw {

class GameEventArgs {
public:
    virtual ~GameEventArgs() = default;
    // The class id the pool routes by (the static EventId() of the concrete class).
    virtual int Id() const = 0;
    // Called when a pooled record is handed out again. Framework events reset every field; a
    // class may keep it empty, and then a reused record still holds its previous values.
    virtual void Clear() {}
};

namespace detail {
// A new id for each event class, in order of first use; the name is kept for logs.
int RegisterEventClass(const char* typeName);
}  // namespace detail

// Base of every concrete event class: gives it a static EventId() unique to the class.
//   class FishEvent : public GameEvent<FishEvent> { ... };
template <class Derived>
class GameEvent : public GameEventArgs {
public:
    static int EventId() {
        static const int id = detail::RegisterEventClass(typeid(Derived).name());
        return id;
    }
    int Id() const final { return EventId(); }
};

// What a caller hands to a load, show or open and gets back in the result events: usually the
// caller itself (matched by address with Is(this)), or a value of any type (read with As<T>()).
class UserData {
public:
    UserData() = default;
    UserData(std::nullptr_t) {}
    template <class T, std::enable_if_t<!std::is_same_v<std::decay_t<T>, UserData> &&
                                            !std::is_same_v<std::decay_t<T>, std::nullptr_t>,
                                        int> = 0>
    UserData(T&& v) : m_Value(std::forward<T>(v)) {
        using D = std::decay_t<T>;
        if constexpr (std::is_pointer_v<D> && std::is_object_v<std::remove_pointer_t<D>>)
            m_Address = static_cast<const volatile void*>(std::any_cast<D>(m_Value));
    }

    bool HasValue() const { return m_Value.has_value(); }
    // True when the user data is a pointer to p (the requester tagging its own loads).
    bool Is(const void* p) const { return p != nullptr && m_Address == p; }
    // The value when it was stored with exactly type T, else nullptr.
    template <class T>
    const T* As() const {
        return std::any_cast<T>(&m_Value);
    }
    // A stored pointer of exactly type T*, else nullptr.
    template <class T>
    T* Pointer() const {
        if (auto* p = std::any_cast<T*>(&m_Value)) return *p;
        return nullptr;
    }
    const std::any& Value() const { return m_Value; }
    void Reset() {
        m_Value.reset();
        m_Address = nullptr;
    }

private:
    std::any m_Value;
    const volatile void* m_Address = nullptr;
};

using EventHandler = std::function<void(const EventSender& sender, const GameEventArgs& e)>;
// Identifies one subscription; 0 is never a valid token.
using EventToken = std::uint64_t;

class EventPool {
public:
    EventPool();
    ~EventPool();
    EventPool(const EventPool&) = delete;
    EventPool& operator=(const EventPool&) = delete;

    // --- subscribing -----------------------------------------------------------------------
    EventToken Subscribe(int id, EventHandler handler);
    // A member function handler, removable with the same (object, method) pair. Subscribing the
    // same pair twice to one id is refused with a warning (it would deliver every event twice);
    // the existing token is returned.
    template <class C>
    EventToken Subscribe(int id, C* obj, void (C::*method)(const EventSender&, const GameEventArgs&)) {
        auto key = std::make_unique<MethodKey<C>>(obj, method);
        return Add(
            id, [obj, method](const EventSender& s, const GameEventArgs& e) { (obj->*method)(s, e); }, std::move(key));
    }
    // Typed convenience: the handler receives the concrete class.
    template <class T, class F>
    EventToken Subscribe(F&& handler) {
        return Subscribe(T::EventId(), [h = std::forward<F>(handler)](const EventSender& s, const GameEventArgs& e) {
            h(s, static_cast<const T&>(e));
        });
    }
    // Safe inside a handler: a removed handler is not called again, even for the event being
    // delivered. False (with a warning) when nothing matched.
    bool Unsubscribe(int id, EventToken token);
    template <class C>
    bool Unsubscribe(int id, C* obj, void (C::*method)(const EventSender&, const GameEventArgs&)) {
        MethodKey<C> key(obj, method);
        return Remove(id, 0, &key);
    }
    // Every member handler of obj, on every id. Returns how many were removed.
    int UnsubscribeAll(const void* obj);
    // Whether anyone listens to id; how many.
    bool Check(int id) const { return Count(id) > 0; }
    int Count(int id) const;
    template <class C>
    bool Check(int id, C* obj, void (C::*method)(const EventSender&, const GameEventArgs&)) const {
        MethodKey<C> key(obj, method);
        return Find(id, key) != nullptr;
    }

    // --- records -----------------------------------------------------------------------------
    // A record of class T: a pooled one after Clear(), or a new one. Owned by the caller until
    // fired; a record that is never fired is simply freed.
    template <class T>
    std::unique_ptr<T> Acquire() {
        static_assert(std::is_base_of_v<GameEventArgs, T>, "event classes derive from GameEventArgs");
        std::unique_ptr<GameEventArgs> reused = TakeFree(T::EventId());
        if (reused) {
            if (auto* t = dynamic_cast<T*>(reused.get())) {
                reused.release();
                t->Clear();
                return std::unique_ptr<T>(t);
            }
        }
        return std::make_unique<T>();
    }

    // --- firing ------------------------------------------------------------------------------
    // Queued; delivered by the next Update() in firing order. A record fired while Update() is
    // delivering waits for the following Update().
    void Fire(EventSender sender, std::unique_ptr<GameEventArgs> e);
    // Delivered to the handlers now, before returning.
    void FireNow(EventSender sender, std::unique_ptr<GameEventArgs> e);
    // Delivers everything fired since the last Update(); records go back to the pool afterwards.
    void Update();
    // Drops queued events and every handler (shutdown, tests).
    void Shutdown();

    std::size_t QueuedCount() const { return m_Queue.size(); }
    // Records waiting in the pool for reuse, for one class id.
    std::size_t FreeCount(int id) const;
    static const std::string& EventName(int id);
    // A readable class name from typeid().name().
    static std::string Demangle(const char* typeName);

private:
    struct KeyBase {
        virtual ~KeyBase() = default;
        virtual bool Equals(const KeyBase& other) const = 0;
        virtual const void* Owner() const = 0;
    };
    template <class C>
    struct MethodKey final : KeyBase {
        MethodKey(C* o, void (C::*m)(const EventSender&, const GameEventArgs&)) : obj(o), method(m) {}
        bool Equals(const KeyBase& other) const override {
            auto* k = dynamic_cast<const MethodKey*>(&other);
            return k && k->obj == obj && k->method == method;
        }
        const void* Owner() const override { return obj; }
        C* obj;
        void (C::*method)(const EventSender&, const GameEventArgs&);
    };
    struct Subscription {
        EventToken token = 0;
        EventHandler handler;
        std::unique_ptr<KeyBase> key;
        bool alive = true;
    };
    struct HandlerList {
        std::vector<std::shared_ptr<Subscription>> subs;
        bool hasDead = false;
    };
    struct Queued {
        EventSender sender;
        std::unique_ptr<GameEventArgs> record;
    };

    EventToken Add(int id, EventHandler handler, std::unique_ptr<KeyBase> key);
    bool Remove(int id, EventToken token, const KeyBase* key);
    const Subscription* Find(int id, const KeyBase& key) const;
    void Kill(HandlerList& list, std::size_t index);
    void Dispatch(const EventSender& sender, const GameEventArgs& e);
    void Compact();
    void Release(std::unique_ptr<GameEventArgs> e);
    std::unique_ptr<GameEventArgs> TakeFree(int id);

    std::unordered_map<int, HandlerList> m_Handlers;
    std::vector<Queued> m_Queue;
    std::vector<Queued> m_Spare;
    std::unordered_map<int, std::vector<std::unique_ptr<GameEventArgs>>> m_Free;
    EventToken m_NextToken = 1;
    int m_DispatchDepth = 0;
    bool m_Updating = false;
};

}  // namespace tw::fw
