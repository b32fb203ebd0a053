#pragma once
// Shared bases of drawable things, used by the renderer (drawing) and the event system (raycasts).
#include <string>

#include "engine/Object.h"

namespace tw {

class RenderContext;  // defined by the renderer (engine/Render.h)

// Anything that draws. World renderables sort by sorting layer, then order; UI graphics draw in
// hierarchy order inside their canvas.
class Renderable : public Component {
public:
    Color color{1, 1, 1, 1};
    int sortingLayer = 0;  // index into SortingLayers
    int sortingOrder = 0;
    virtual void Render(RenderContext& ctx) = 0;
    const char* TypeName() const override { return "Renderable"; }
};

// Sorting layers by name, in drawing order (first drawn first).
class SortingLayers {
public:
    static int IndexOf(const std::string& name);  // -1 when unknown
    static const std::vector<std::string>& Names();
    static void SetNames(std::vector<std::string> names);
};

// Decides whether a point (canvas space) may hit a graphic, beyond its rect (e.g. alpha tests).
class IHitTestFilter {
public:
    virtual ~IHitTestFilter() = default;
    virtual bool IsRaycastLocationValid(Vec2 canvasPoint) const = 0;
};

// A UI element drawn inside a canvas (images, texts). Raycast targets receive pointer input.
class Graphic : public Renderable {
public:
    Graphic() { AddKind(kGraphicKind); }
    bool raycastTarget = true;
    IHitTestFilter* hitTestFilter = nullptr;  // a component on the same object, or nullptr
    // Point inside the element's rect (canvas space) and accepted by the filter.
    virtual bool RaycastHit(Vec2 canvasPoint) const;
    const char* TypeName() const override { return "Graphic"; }
};

// A UI root or a nested canvas. Root canvases fill the screen in reference pixels; a nested
// canvas with overrideSorting draws in its own order instead of inside its parent's.
class Canvas : public Component {
public:
    Canvas() { AddKind(kCanvasKind); }
    bool overrideSorting = false;
    int sortingOrder = 0;
    // A world-space canvas (a health bar over a fish) stays where its transform puts it, in world
    // units, and draws among the world renderables at its sorting layer and order.
    bool worldSpace = false;
    int sortingLayer = 0;
    bool IsRoot() const;
    const char* TypeName() const override { return "Canvas"; }
};

// Alpha for a whole subtree, and whether it takes pointer input.
class CanvasGroup : public Component {
public:
    CanvasGroup() { AddKind(kCanvasGroupKind); }
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    const char* TypeName() const override { return "CanvasGroup"; }
};

// Effective alpha of a UI object: product of the CanvasGroups above it.
float GroupAlpha(const GameObject* obj);
// Whether raycasts stop at the object (no CanvasGroup above lets them pass through).
bool GroupAllowsRaycast(const GameObject* obj);

}  // namespace tw
