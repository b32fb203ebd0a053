#pragma once
// Stacks a UI group: its object's canvas sorts at depth × DepthFactor, above every form of
// lower groups. Put on a group's root object (canvas and raycaster are added when missing).
#include "engine/Object.h"

namespace tw {
class Canvas;
}

namespace tw::game {

class UGuiGroupHelper : public Component {
public:
    static constexpr int DepthFactor = 10000;

    const char* TypeName() const override { return "UGuiGroupHelper"; }

    void SetDepth(int depth);
    int GetDepth() const { return m_Depth; }
    tw::Canvas* GroupCanvas() const { return m_CachedCanvas; }

    void Awake() override;
    void Start() override;

private:
    int m_Depth = 0;
    tw::Canvas* m_CachedCanvas = nullptr;
};

}  // namespace tw::game
