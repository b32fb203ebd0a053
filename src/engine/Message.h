#pragma once
// Engine messages: the platform side calls a named public method of a named object with one text
// argument. Only methods that the object registered can be called; anything else is refused.
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace tw {

class MessageBus {
public:
    using Method = std::function<void(const std::string& arg)>;
    // Registers a callable method on a named object (the object's name is the address).
    void Register(const std::string& object, const std::string& method, Method fn);
    void Unregister(const std::string& object);
    bool HasMethod(const std::string& object, const std::string& method) const;
    // Queues a message; it is delivered between frames by Deliver(). Safe from any thread.
    void Post(const std::string& object, const std::string& method, const std::string& arg);
    // Delivers every queued message in order; returns how many were refused.
    int Deliver();
    // Delivers one message at once (tests); false when refused.
    bool Send(const std::string& object, const std::string& method, const std::string& arg);

private:
    struct Pending {
        std::string object, method, arg;
    };
    std::map<std::string, std::map<std::string, Method>> m_Targets;
    std::deque<Pending> m_Queue;
    mutable std::mutex m_Mutex;
};

}  // namespace tw
