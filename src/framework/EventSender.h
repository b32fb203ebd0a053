#pragma once
// Who fired an event, as its handlers see it. A component is held by its instance id, so one that
// was destroyed between firing and delivery resolves to nothing instead of a dangling pointer;
// any other sender (a framework service, a test's object) is held by address together with the
// type it was fired as. Handlers name the type they expect and get nothing for anything else:
//
//   void SeaDirector::OnFishEvent(const fw::EventSender& sender, const fw::GameEventArgs& e) {
//       Fish* fish = sender.Expect<Fish>(e);   // a warning naming the event, and nullptr, if not
//       if (!fish) return;
#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/Object.h"

namespace tw::fw {

class GameEventArgs;

class EventSender {
public:
    EventSender() = default;
    EventSender(std::nullptr_t) {}
    // Implicit, so firing reads `pool.Fire(this, ...)`.
    template <class T>
    requires std::is_object_v<T> EventSender(T* p) {
        if (!p) return;
        using U = std::remove_cv_t<T>;
        U* q = const_cast<U*>(p);
        if constexpr (std::is_base_of_v<Component, U>) {
            m_Kind = Kind::Component;
            m_Component = q;
            m_Id = q->GetInstanceId();
            m_Type = &typeid(*q);
        } else {
            m_Kind = Kind::Other;
            m_Address = static_cast<void*>(q);
            m_Type = &typeid(U);
        }
    }
    // An address without a type gives a handler nothing it could check.
    EventSender(void*) = delete;
    EventSender(const void*) = delete;

    // No sender was named.
    bool Empty() const { return m_Kind == Kind::None; }
    // A component sender whose object has been destroyed since it fired.
    bool Gone() const;

    // The live sender as T, or nullptr when there is none, it is gone, or it is not a T.
    // Components are matched by dynamic type (a BossFish is a Fish); other senders only as the
    // exact type they were fired as.
    template <class T>
    T* As() const {
        using U = std::remove_cv_t<T>;
        switch (m_Kind) {
            case Kind::None: return nullptr;
            case Kind::Component:
                if constexpr (std::is_polymorphic_v<U>) return dynamic_cast<U*>(LiveComponent());
                else return nullptr;
            case Kind::Other: return *m_Type == typeid(U) ? static_cast<U*>(m_Address) : nullptr;
        }
        return nullptr;
    }

    // As<T>(); when that gives nothing, a warning names the event, what was expected and what
    // came, and the handler is to ignore the event.
    template <class T>
    T* Expect(const GameEventArgs& e) const {
        if (T* t = As<T>()) return t;
        WarnUnexpected(e, typeid(T));
        return nullptr;
    }

    // Whether the sender is p. Compares addresses only, so p may be a pointer the handler still
    // holds to an object that has gone since.
    template <class T>
    bool Is(const T* p) const {
        if (!p) return false;
        if constexpr (std::is_base_of_v<Component, T>)
            return m_Kind == Kind::Component && static_cast<const Component*>(p) == m_Component;
        else return m_Kind == Kind::Other && static_cast<const void*>(p) == m_Address && *m_Type == typeid(T);
    }

    // What fired, for logs: "nothing", the type's name, or "a destroyed <type>".
    std::string Describe() const;

private:
    enum class Kind { None, Component, Other };
    Component* LiveComponent() const;
    void WarnUnexpected(const GameEventArgs& e, const std::type_info& expected) const;

    Kind m_Kind = Kind::None;
    // Component senders: resolved through the id; the pointer is only compared (and used for a
    // component not yet attached to an object, which has no id).
    Component* m_Component = nullptr;
    InstanceId m_Id = 0;
    void* m_Address = nullptr;  // other senders
    const std::type_info* m_Type = nullptr;
};

}  // namespace tw::fw
