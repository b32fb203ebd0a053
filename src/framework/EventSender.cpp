/*
 * Resolves a stored sender to a live component, or to a name for logs, looking the id up anew on
 * each call.
 */
#include "framework/EventSender.h"

#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/EventPool.h"

namespace tw::fw {

Component* EventSender::LiveComponent() const {
    if (m_Kind != Kind::Component) return nullptr;
    return m_Id ? GameObject::ComponentFromId(m_Id) : m_Component;
}

bool EventSender::Gone() const { return m_Kind == Kind::Component && m_Id && !GameObject::ComponentFromId(m_Id); }

std::string EventSender::Describe() const {
    if (m_Kind == Kind::None) return "nothing";
    // m_Type was recorded at firing and type_info objects last for the whole program, so a
    // destroyed sender can still be named.
    std::string name = EventPool::Demangle(m_Type->name());
    return Gone() ? "a destroyed " + name : name;
}

void EventSender::WarnUnexpected(const GameEventArgs& e, const std::type_info& expected) const {
    Log::Warning(Format("Event '{0}' expects a {1} as sender, got {2}; ignored.", EventPool::EventName(e.Id()),
                        EventPool::Demangle(expected.name()), Describe()));
}

}  // namespace tw::fw
