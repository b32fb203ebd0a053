#pragma once
// Owns one instance of every framework service, wires them to the engine, and runs them per frame.
#include <memory>

#include "framework/Services.h"

namespace tw {
class Engine;
}

namespace tw::fw {

class Framework {
public:
    Framework();
    ~Framework();
    Framework(const Framework&) = delete;
    Framework& operator=(const Framework&) = delete;

    bool Init(Engine& engine);
    void Update(float elapsed, float realElapsed);
    // Procedures leave with the shutdown flag, forms close, entities hide, sounds stop.
    void Shutdown();
    Services& services() { return m_Services; }

private:
    struct Owned;
    std::unique_ptr<Owned> m_Owned;
    Services m_Services;
    bool m_Up = false;
};

}  // namespace tw::fw
