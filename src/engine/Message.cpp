/*
 * Routes text messages to functions registered under an object name and a method name. Post only
 * queues; Deliver takes the queue and passes each entry to Send, which looks the function up at
 * that moment. One mutex guards table and queue.
 */
#include "engine/Message.h"

#include "engine/Format.h"
#include "engine/Log.h"

namespace tw {

void MessageBus::Register(const std::string& object, const std::string& method, Method fn) {
    std::lock_guard lock(m_Mutex);
    m_Targets[object][method] = std::move(fn);
}

void MessageBus::Unregister(const std::string& object) {
    std::lock_guard lock(m_Mutex);
    m_Targets.erase(object);
}

bool MessageBus::HasMethod(const std::string& object, const std::string& method) const {
    std::lock_guard lock(m_Mutex);
    auto it = m_Targets.find(object);
    return it != m_Targets.end() && it->second.count(method) > 0;
}

void MessageBus::Post(const std::string& object, const std::string& method, const std::string& arg) {
    std::lock_guard lock(m_Mutex);
    m_Queue.push_back({object, method, arg});
}

bool MessageBus::Send(const std::string& object, const std::string& method, const std::string& arg) {
    // Copied out under the lock and called after its release, so a handler may register, post or
    // even unregister its own object.
    Method fn;
    {
        std::lock_guard lock(m_Mutex);
        auto it = m_Targets.find(object);
        if (it != m_Targets.end()) {
            auto m = it->second.find(method);
            if (m != it->second.end()) fn = m->second;
        }
    }
    if (!fn) {
        Log::Warning("Message refused: object " + QuoteInput(object) + " has no callable method " + QuoteInput(method) +
                     ".");
        return false;
    }
    fn(arg);
    return true;
}

int MessageBus::Deliver() {
    // An empty queue is the usual frame; even an empty deque allocates, so none is built then.
    {
        std::lock_guard lock(m_Mutex);
        if (m_Queue.empty()) return 0;
    }
    std::deque<Pending> batch;
    {
        std::lock_guard lock(m_Mutex);
        // Messages posted by a handler land in the emptied queue and wait for the next Deliver, so
        // a handler that posts to itself cannot keep this loop running.
        batch.swap(m_Queue);
    }
    int refused = 0;
    for (auto& p : batch)
        if (!Send(p.object, p.method, p.arg)) ++refused;
    return refused;
}

}  // namespace tw
