#include "engine/EventSystem.h"

#include <algorithm>

#include "engine/Input.h"

namespace tw {

bool GroupsInteractable(const GameObject* obj) {
    for (const GameObject* o = obj; o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
    return true;
}

bool GroupsBlockRaycasts(const GameObject* obj) {
    for (const GameObject* o = obj; o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts) return false;
    return true;
}

namespace {

GameObject* Resolve(InstanceId id) { return id ? GameObject::FromId(id) : nullptr; }
InstanceId IdOf(const GameObject* o) { return o ? o->GetInstanceId() : 0; }

// Filters on the element or above it (a dragged item hiding itself, a mask, a tutorial hole).
bool FiltersAccept(const Graphic* g, Vec2 p) {
    for (const GameObject* o = g->gameObject(); o; o = o->parent()) {
        for (auto& c : o->components()) {
            if (!c->enabled() || c.get() == g) continue;
            auto* f = dynamic_cast<const IHitTestFilter*>(c.get());
            // The graphic's own filter pointer was asked by RaycastHit already.
            if (f && f != g->hitTestFilter && !f->IsRaycastLocationValid(p)) return false;
        }
    }
    return true;
}

}  // namespace

void EventSystem::SetScreenSize(int w, int h) {
    if (w > 0) m_ScreenW = w;
    if (h > 0) m_ScreenH = h;
}

float EventSystem::CanvasHeight() const {
    return kReferenceWidth * static_cast<float>(m_ScreenH) / static_cast<float>(m_ScreenW);
}

Vec2 EventSystem::ScreenToCanvas(Vec2 s) const {
    if (screenToCanvas) return screenToCanvas(s);
    float k = kReferenceWidth / static_cast<float>(m_ScreenW);
    return {s.x * k, (static_cast<float>(m_ScreenH) - s.y) * k};
}

Vec2 EventSystem::ScreenToWorld(Vec2 s) const {
    if (screenToWorld) return screenToWorld(s);
    // 100 px per unit on the reference screen: the visible height is always 2 x 9.6 units.
    float k = 2.0f * 9.6f / static_cast<float>(m_ScreenH);
    return {(s.x - static_cast<float>(m_ScreenW) * 0.5f) * k, (static_cast<float>(m_ScreenH) * 0.5f - s.y) * k};
}

// Canvases that sort on their own, as the renderer draws them: a screen canvas, a nested canvas
// with overrideSorting below one, or a world-space canvas that takes raycasts. Graphics under it
// (and under nested canvases that do not sort on their own) draw in hierarchy order.
void EventSystem::CollectBatches(GameObject* obj, int batch) const {
    if (!obj->activeSelf() || obj->IsDestroyed()) return;
    if (auto* c = obj->GetComponent<Canvas>(); c && c->enabled()) {
        if (batch < 0) {
            if (c->worldSpace) {
                // World canvases (health bars over fish) ignore the pointer unless they ask for it.
                auto* r = obj->GetComponent<CanvasRaycaster>();
                if (!r || !r->enabled()) return;
                batch = NewBatch(true, c->sortingLayer, c->sortingOrder);
            } else {
                batch = NewBatch(false, 0, c->sortingOrder);
            }
        } else if (!m_Batches[static_cast<std::size_t>(batch)].world && c->overrideSorting) {
            batch = NewBatch(false, 0, c->sortingOrder);
        }
    }
    if (batch >= 0)
        for (auto& comp : obj->components())
            if (comp->IsGraphic() && comp->enabled())
                m_Batches[static_cast<std::size_t>(batch)].graphics.push_back(static_cast<Graphic*>(comp.get()));
    for (std::size_t i = 0; i < obj->ChildCount(); ++i) CollectBatches(obj->Child(i), batch);
}

int EventSystem::NewBatch(bool world, int layer, int order) const {
    // Batches are reused from the last raycast, their lists cleared but not freed.
    if (m_BatchCount == m_Batches.size()) m_Batches.emplace_back();
    HitBatch& b = m_Batches[m_BatchCount];
    b.world = world;
    b.layer = layer;
    b.order = order;
    b.sequence = static_cast<int>(m_BatchCount);
    b.graphics.clear();
    return static_cast<int>(m_BatchCount++);
}

GameObject* EventSystem::RaycastUIInto(Vec2 screenPos, std::vector<GameObject*>* all) const {
    if (!m_Root) return nullptr;
    m_BatchCount = 0;
    CollectBatches(m_Root, -1);
    // Topmost first: screen canvases draw over the world. The sequence makes the order total, so
    // an unstable sort gives the stable order without a merge buffer.
    m_BatchOrder.clear();
    for (std::size_t i = 0; i < m_BatchCount; ++i) m_BatchOrder.push_back(&m_Batches[i]);
    std::sort(m_BatchOrder.begin(), m_BatchOrder.end(), [](const HitBatch* x, const HitBatch* y) {
        if (x->world != y->world) return !x->world;
        if (x->layer != y->layer) return x->layer > y->layer;
        if (x->order != y->order) return x->order > y->order;
        return x->sequence > y->sequence;
    });
    // Screen canvases are laid out in reference pixels; world canvases live in world units.
    Vec2 canvasPoint = ScreenToCanvas(screenPos);
    Vec2 worldPoint = ScreenToWorld(screenPos);
    GameObject* first = nullptr;
    for (const HitBatch* batch : m_BatchOrder) {
        Vec2 p = batch->world ? worldPoint : canvasPoint;
        for (auto it = batch->graphics.rbegin(); it != batch->graphics.rend(); ++it) {
            const Graphic* g = *it;
            if (!g->raycastTarget || !g->IsActiveAndEnabled()) continue;
            // The rect test first: it rules out nearly every graphic, and the group and filter
            // walks up the hierarchy only matter for those under the point.
            if (!g->RaycastHit(p) || !GroupsBlockRaycasts(g->gameObject()) || !FiltersAccept(g, p)) continue;
            if (!first) first = g->gameObject();
            if (!all) return first;
            all->push_back(g->gameObject());
        }
    }
    return first;
}

GameObject* EventSystem::RaycastUI(Vec2 screenPos) const { return RaycastUIInto(screenPos, nullptr); }

bool EventSystem::IsPointerOverUI(Vec2 screenPos) const {
    if (m_OverUIValid && screenPos == m_OverUIAt) return m_OverUI;
    return RaycastUI(screenPos) != nullptr;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 screenPos) const {
    std::vector<GameObject*> hits;
    RaycastUIInto(screenPos, &hits);
    if (worldPicker)
        if (GameObject* w = worldPicker(ScreenToWorld(screenPos))) hits.push_back(w);
    return hits;
}

GameObject* EventSystem::Raycast(Vec2 screenPos) const {
    if (GameObject* ui = RaycastUI(screenPos)) return ui;
    return worldPicker ? worldPicker(ScreenToWorld(screenPos)) : nullptr;
}

void EventSystem::Refresh() {
    m_Data.pointerPress = Resolve(m_Ids.press);
    m_Data.pointerDrag = Resolve(m_Ids.drag);
    m_Data.pointerCurrentRaycast = Resolve(m_Ids.current);
    m_Data.pointerEnter = Resolve(m_Ids.enter);
}

void EventSystem::SetPosition(Vec2 p) {
    Vec2 prevCanvas = ScreenToCanvas(m_Data.position);
    m_Data.delta = p - m_Data.position;
    m_Data.position = p;
    m_Data.canvasPosition = ScreenToCanvas(p);
    m_Data.canvasDelta = m_Data.canvasPosition - prevCanvas;
}

void EventSystem::UpdateCurrent(Vec2 p) {
    GameObject* ui = RaycastUI(p);
    m_OverUI = ui != nullptr;
    GameObject* hit = ui ? ui : (worldPicker ? worldPicker(ScreenToWorld(p)) : nullptr);
    m_Ids.current = IdOf(hit);
    m_Data.pointerCurrentRaycast = hit;
    UpdateHover(hit);
}

void EventSystem::UpdateHover(GameObject* now) {
    GameObject* old = Resolve(m_Ids.enter);
    if (old == now) return;
    // Leave the old chain up to the common ancestor, enter the new one from there down.
    GameObject* common = nullptr;
    for (GameObject* a = old; a && !common; a = a->parent())
        for (GameObject* b = now; b; b = b->parent())
            if (a == b) {
                common = a;
                break;
            }
    m_Ids.enter = IdOf(now);
    for (GameObject* a = old; a && a != common; a = a->parent()) {
        m_Data.pointerEnter = now;
        if (auto* h = FindHandlerOn<IPointerExitHandler>(a)) h->OnPointerExit(m_Data);
    }
    std::vector<GameObject*> chain;
    for (GameObject* b = now; b && b != common; b = b->parent()) chain.push_back(b);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        m_Data.pointerEnter = now;
        if (auto* h = FindHandlerOn<IPointerEnterHandler>(*it)) h->OnPointerEnter(m_Data);
    }
    m_Data.pointerEnter = now;
}

void EventSystem::HandlePress(Vec2 p) {
    SetPosition(p);
    m_Data.delta = {};
    m_Data.canvasDelta = {};
    m_Data.pressPosition = p;
    m_Data.dragging = false;
    UpdateCurrent(p);
    GameObject* hit = m_Data.pointerCurrentRaycast;

    m_Held = true;
    m_EligibleForClick = true;
    GameObject* press = FindHandlerObject<IPointerDownHandler>(hit);
    if (press) {
        m_Ids.press = IdOf(press);
        m_Data.pointerPress = press;
        FindHandlerOn<IPointerDownHandler>(press)->OnPointerDown(m_Data);
    } else {
        // No down handler: a click handler still owns the press, for the click test at release.
        press = FindHandlerObject<IPointerClickHandler>(hit);
        m_Ids.press = IdOf(press);
        m_Data.pointerPress = press;
    }
    Refresh();
    GameObject* drag = FindHandlerObject<IDragHandler>(m_Data.pointerCurrentRaycast);
    m_Ids.drag = IdOf(drag);
    m_Data.pointerDrag = drag;
    if (auto* h = FindHandlerOn<IInitializePotentialDragHandler>(drag)) h->OnInitializePotentialDrag(m_Data);
    Refresh();
}

void EventSystem::HandleMove(Vec2 p) {
    SetPosition(p);
    UpdateCurrent(p);
    Refresh();
    if (!m_Held) return;
    GameObject* drag = m_Data.pointerDrag;
    if (!drag) return;
    if (!m_Data.dragging) {
        float moved = (ScreenToCanvas(p) - ScreenToCanvas(m_Data.pressPosition)).Length();
        if (moved <= dragThreshold) return;
        // A drag ends the press: a button under a scrolled list neither stays pressed nor clicks.
        m_EligibleForClick = false;
        if (GameObject* press = m_Data.pointerPress; press && press != drag) {
            if (auto* h = FindHandlerOn<IPointerUpHandler>(press)) h->OnPointerUp(m_Data);
            m_Ids.press = 0;
            Refresh();
        }
        m_Data.dragging = true;
        if (auto* h = FindHandlerOn<IBeginDragHandler>(drag)) h->OnBeginDrag(m_Data);
        Refresh();
        drag = m_Data.pointerDrag;
        if (!drag) return;
    }
    if (auto* h = FindHandlerOn<IDragHandler>(drag)) h->OnDrag(m_Data);
    Refresh();
}

void EventSystem::HandleRelease(Vec2 p) {
    if (!m_Held) return;
    if (p != m_Data.position) HandleMove(p);
    UpdateCurrent(p);
    Refresh();
    m_Held = false;
    GameObject* press = m_Data.pointerPress;
    if (press)
        if (auto* h = FindHandlerOn<IPointerUpHandler>(press)) h->OnPointerUp(m_Data);
    Refresh();
    GameObject* clickTarget = FindHandlerObject<IPointerClickHandler>(m_Data.pointerCurrentRaycast);
    // pointerPress was re-resolved: an object destroyed by its own release gets no click.
    if (m_EligibleForClick && press && clickTarget == press && m_Data.pointerPress == press)
        if (auto* h = FindHandlerOn<IPointerClickHandler>(press)) h->OnPointerClick(m_Data);
    Refresh();
    if (m_Data.dragging && m_Data.pointerDrag)
        if (auto* h = FindHandlerOn<IEndDragHandler>(m_Data.pointerDrag)) h->OnEndDrag(m_Data);
    m_Data.dragging = false;
    m_EligibleForClick = false;
    m_Ids.press = m_Ids.drag = 0;
    Refresh();
}

void EventSystem::Process(const Input& input, GameObject& root) {
    m_Root = &root;
    Process(input);
}

void EventSystem::Process(const Input& input) {
    SetScreenSize(input.ScreenWidth(), input.ScreenHeight());
    m_OverUIValid = false;
    Refresh();
    // Coalesce the moves between presses and releases: one drag step per frame.
    bool pendingMove = false;
    Vec2 movePos{};
    for (const PointerEvent& e : input.FrameEvents()) {
        switch (e.phase) {
            case PointerPhase::Move:
                pendingMove = true;
                movePos = e.position;
                break;
            case PointerPhase::Down:
                if (pendingMove) HandleMove(movePos);
                pendingMove = false;
                if (m_Held) HandleRelease(m_Data.position);
                HandlePress(e.position);
                break;
            case PointerPhase::Up:
                pendingMove = false;
                HandleRelease(e.position);
                break;
        }
    }
    if (pendingMove) {
        HandleMove(movePos);
    } else {
        // Objects move under a still pointer too; the drop test reads what is under it now.
        SetPosition(input.PointerPosition());
        m_Data.delta = {};
        m_Data.canvasDelta = {};
        UpdateCurrent(input.PointerPosition());
        Refresh();
        // No handler ran after this test, so it still describes the tree: shared for the frame.
        m_OverUIValid = true;
        m_OverUIAt = input.PointerPosition();
    }
    if (m_Held && !input.PointerHeld() && input.FrameEvents().empty()) Cancel();
}

void EventSystem::Cancel() {
    // The input lost its press without a release event reaching us; end it where it is.
    m_OverUIValid = false;  // the release handlers may change the tree
    HandleRelease(m_Data.position);
}

}  // namespace tw
