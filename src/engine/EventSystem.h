#pragma once
// Pointer routing: each frame the pointer is raycast against the UI (then, optionally, the world)
// and press, click and drag events go to the components that implement the handler interfaces.
#include <functional>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Object.h"

namespace tw {

class Input;

struct PointerEventData {
    Vec2 position;                       // screen pixels, origin top-left
    Vec2 delta;                          // screen pixels moved since the last event
    Vec2 pressPosition;                  // screen pixels where the press began
    Vec2 canvasPosition;                 // the same point in canvas reference pixels (origin bottom-left, y up)
    Vec2 canvasDelta;                    // delta in canvas reference pixels
    GameObject* pointerPress = nullptr;  // the object that took the press
    GameObject* pointerDrag = nullptr;   // the object that takes the drag
    GameObject* pointerCurrentRaycast = nullptr;  // the object under the pointer now
    GameObject* pointerEnter = nullptr;           // the object the pointer entered last
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Told at press time that it may be dragged (scroll lists stop their inertia here).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};

// The first active-and-enabled component of `obj` implementing T, or nullptr.
template <class T>
T* FindHandlerOn(const GameObject* obj) {
    if (!obj || !obj->activeInHierarchy()) return nullptr;
    for (auto& c : obj->components())
        if (c->enabled())
            if (auto* h = dynamic_cast<T*>(c.get())) return h;
    return nullptr;
}
// The hit object or its nearest ancestor that handles T.
template <class T>
GameObject* FindHandlerObject(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        if (FindHandlerOn<T>(o)) return o;
    return nullptr;
}

// Whether every CanvasGroup above lets its subtree be operated (interactable).
bool GroupsInteractable(const GameObject* obj);
// Whether the object catches raycasts as far as CanvasGroups are concerned (blocksRaycasts).
bool GroupsBlockRaycasts(const GameObject* obj);

// Lets pointer raycasts reach the graphics of a world-space canvas (a button riding on an entity).
// Screen canvases always take raycasts.
class CanvasRaycaster : public Component {
public:
    const char* TypeName() const override { return "CanvasRaycaster"; }
};

class EventSystem {
public:
    // Canvas reference width; the height follows the screen's aspect.
    static constexpr float kReferenceWidth = 1080.0f;
    // Drag starts once the pointer has moved this far (canvas reference pixels) while held.
    float dragThreshold = 10.0f;

    // Root of everything raycast (the engine's world). Without one, nothing is hit.
    void SetRoot(GameObject* root) { m_Root = root; }
    GameObject* Root() const { return m_Root; }
    void SetScreenSize(int w, int h);
    int ScreenWidth() const { return m_ScreenW; }
    int ScreenHeight() const { return m_ScreenH; }
    float CanvasHeight() const;

    // Screen pixels (top-left) to canvas reference pixels (bottom-left, y up) and to world units.
    // The renderer supplies the real conversions; the defaults assume the screen shows the canvas
    // scaled to its width and a camera of orthographic size 9.6 at the origin.
    std::function<Vec2(Vec2)> screenToCanvas;
    std::function<Vec2(Vec2)> screenToWorld;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    // World colliders under a world point, asked when no UI element is hit (optional).
    std::function<GameObject*(Vec2 worldPoint)> worldPicker;

    // Runs once per frame after Input::PollEvents, over everything under root.
    void Process(const Input& input, GameObject& root);
    void Process(const Input& input);  // over the root set last

    // The topmost UI element under the point, or nullptr.
    GameObject* RaycastUI(Vec2 screenPos) const;
    // Every UI element under the point, topmost first, then the world object if any.
    std::vector<GameObject*> RaycastAll(Vec2 screenPos) const;
    // What the pointer would hit: the UI element, else the world object.
    GameObject* Raycast(Vec2 screenPos) const;

    // The state of the pointer as handlers see it (objects resolved this frame).
    const PointerEventData& Pointer() const { return m_Data; }
    bool IsPointerOverUI() const { return m_OverUI; }
    // Whether a UI element is under the point. Where this frame's routing already tested that
    // point (the sea asks about the pointer right after), its answer is shared instead of a
    // second walk of the whole tree; anywhere else, or once the frame is over, a fresh raycast.
    bool IsPointerOverUI(Vec2 screenPos) const;
    // The frame is over: the routing's answer no longer describes the tree.
    void EndFrame() { m_OverUIValid = false; }

private:
    struct Ids {
        InstanceId press = 0, drag = 0, current = 0, enter = 0;
    };
    void Refresh();  // re-resolves the object ids (objects may die between frames)
    void SetPosition(Vec2 p);
    void HandlePress(Vec2 p);
    void HandleMove(Vec2 p);
    void HandleRelease(Vec2 p);
    void UpdateHover(GameObject* now);
    void UpdateCurrent(Vec2 p);
    void Cancel();
    // The topmost hit; with `all`, every hit is appended there, topmost first.
    GameObject* RaycastUIInto(Vec2 screenPos, std::vector<GameObject*>* all) const;

    // A canvas that sorts on its own and the graphics drawn in it, in hierarchy order.
    struct HitBatch {
        bool world = false;
        int layer = 0;
        int order = 0;
        int sequence = 0;  // hierarchy position, breaks ties: later draws on top
        std::vector<Graphic*> graphics;
    };
    void CollectBatches(GameObject* obj, int batch) const;
    int NewBatch(bool world, int layer, int order) const;

    GameObject* m_Root = nullptr;
    int m_ScreenW = 1080, m_ScreenH = 1920;
    PointerEventData m_Data;
    Ids m_Ids;
    bool m_Held = false;
    bool m_EligibleForClick = false;
    bool m_OverUI = false;
    bool m_OverUIValid = false;  // m_OverUI was found this frame at m_OverUIAt
    Vec2 m_OverUIAt{};
    // Scratch of the raycast, kept between calls so that a frame allocates nothing.
    mutable std::vector<HitBatch> m_Batches;
    mutable std::size_t m_BatchCount = 0;
    mutable std::vector<const HitBatch*> m_BatchOrder;
};

}  // namespace tw
