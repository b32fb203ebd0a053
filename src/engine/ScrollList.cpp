/*
 * Shows a long list with a small pool of row objects and handles its dragging and fling. Every
 * change of position, data or viewport height ends in Layout, which clamps the scroll, works out
 * the window of visible indexes, hands idle row objects to newly shown indexes and only then calls
 * the data source's Bind. Drag events move the scroll directly, while Update measures their speed
 * and plays it out after release. Objects are held by instance id and looked up on use, so a
 * destroyed content or row object is noticed and replaced.
 */
#include "engine/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Widgets.h"

namespace tw {

namespace {
RecyclingScrollList::ItemFactory& DefaultFactory() {
    static RecyclingScrollList::ItemFactory f;
    return f;
}
}  // namespace

void RecyclingScrollList::SetDefaultItemFactory(ItemFactory f) { DefaultFactory() = std::move(f); }

void RecyclingScrollList::Awake() {
    if (!gameObject()->GetComponent<RectMask>()) gameObject()->AddComponent<RectMask>();
    EnsureContent();
}

GameObject* RecyclingScrollList::Content() const { return m_Content ? GameObject::FromId(m_Content) : nullptr; }

// Adopts an existing "Content" child or creates one, then forces the top-anchored, full-width
// layout that the row positions rely on. Later calls return early while the object behind the
// stored id still exists.
GameObject* RecyclingScrollList::EnsureContent() {
    if (GameObject* c = Content()) return c;
    GameObject* c = gameObject()->Find("Content");
    if (!c) c = gameObject()->CreateChild("Content");
    RectTransform& r = c->rect();
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta.x = 0;
    r.anchoredPosition = {0, m_Scroll};
    m_Content = c->GetInstanceId();
    return c;
}

float RecyclingScrollList::ViewportHeight() const { return gameObject()->RectSize().y; }

// Spacing counts only between rows. Ten rows of 100 with spacing 10 and paddings of 20 give 40 +
// 1000 + 90 = 1130, so a viewport of 600 can scroll by 530.
float RecyclingScrollList::ContentHeight() const {
    if (m_Count <= 0) return 0;
    return paddingTop + paddingBottom + static_cast<float>(m_Count) * itemHeight +
           static_cast<float>(m_Count - 1) * spacing;
}

float RecyclingScrollList::MaxScroll() const { return std::max(0.0f, ContentHeight() - ViewportHeight()); }

void RecyclingScrollList::SetDataSource(IScrollDataSource* source) {
    m_Source = source;
    Refresh();
}

void RecyclingScrollList::Refresh() { Layout(true); }

void RecyclingScrollList::ScrollToIndex(int index) {
    m_Velocity = 0;
    SetScrollPosition(paddingTop + static_cast<float>(std::max(0, index)) * Stride());
}

// Takes any value, since Layout clamps it. Called from inside a Bind, it takes effect in the next
// pass of the running Layout.
void RecyclingScrollList::SetScrollPosition(float pos) {
    m_Scroll = pos;
    Layout(false);
}

std::vector<GameObject*> RecyclingScrollList::Items() const {
    std::vector<GameObject*> out;
    for (const Item& it : m_Items)
        if (GameObject* o = GameObject::FromId(it.id)) out.push_back(o);
    return out;
}

int RecyclingScrollList::IndexOf(const GameObject* item) const {
    for (const Item& it : m_Items)
        if (item && it.id == item->GetInstanceId()) return it.index;
    return -1;
}

// Returns nullptr when there is no factory or it yields nothing. Layout tries again each time it
// runs, so the error is logged only once per list.
GameObject* RecyclingScrollList::MakeItem(GameObject* content) {
    const ItemFactory& f = itemFactory ? itemFactory : DefaultFactory();
    std::unique_ptr<GameObject> obj = f ? f(itemTemplate) : nullptr;
    if (!obj) {
        if (!m_FactoryWarned)
            Log::Error("RecyclingScrollList '" + gameObject()->Path() + "' cannot make a row from '" + itemTemplate +
                       "'.");
        m_FactoryWarned = true;
        return nullptr;
    }
    RectTransform& r = obj->rect();
    // Rows hang from the content's top edge; their horizontal layout stays as authored.
    r.anchorMin.y = r.anchorMax.y = 1;
    r.pivot.y = 1;
    return content->AddChild(std::move(obj));
}

void RecyclingScrollList::Layout(bool rebindAll) {
    if (m_InLayout) {
        // A bind asked for a refresh: do it once the current pass is over.
        m_LayoutAgain = true;
        // Requests add up: a later scroll must not cancel a full rebind already asked for.
        m_RebindAgain = m_RebindAgain || rebindAll;
        return;
    }
    m_InLayout = true;
    bool rebind = rebindAll;
    for (int pass = 0;; ++pass) {
        m_LayoutAgain = false;
        m_RebindAgain = false;
        GameObject* content = EnsureContent();
        m_Count = m_Source ? std::max(0, m_Source->Count()) : 0;
        float view = ViewportHeight();
        m_LastViewport = view;
        float stride = Stride();
        // Needs the fresh m_Count, because MaxScroll depends on it. When the data shrinks, this
        // pulls the view back to the new end.
        m_Scroll = std::clamp(m_Scroll, 0.0f, MaxScroll());
        content->rect().sizeDelta.y = ContentHeight();
        content->rect().anchoredPosition = {0, m_Scroll};

        int pool = 0;
        // The extra row covers a view that cuts rows at both edges. With a view of 600 and a
        // stride of 110, ceil(5.45) + 1 gives 7 rows.
        if (m_Count > 0 && stride > 0) pool = std::min(m_Count, static_cast<int>(std::ceil(view / stride)) + 1);
        // Rows are made once and only ever recycled.
        std::erase_if(m_Items, [](const Item& it) { return GameObject::FromId(it.id) == nullptr; });
        while (static_cast<int>(m_Items.size()) < pool) {
            GameObject* o = MakeItem(content);
            if (!o) break;
            m_Items.push_back({o->GetInstanceId(), -1});
        }
        int usable = std::min(pool, static_cast<int>(m_Items.size()));
        // With paddingTop 20 and stride 110, a scroll of 350 gives row 3. Inside the top padding
        // the result is negative and becomes 0. At the bottom the window stays full: with 10 rows
        // and 7 usable, a scroll of 530 gives 4, clamped to 3.
        int first = stride > 0 ? static_cast<int>(std::floor((m_Scroll - paddingTop) / stride)) : 0;
        first = std::clamp(first, 0, std::max(0, m_Count - usable));
        int last = first + usable;  // exclusive

        // Rows already showing a wanted index keep it; the rest take the free indexes.
        std::vector<bool> taken(static_cast<std::size_t>(std::max(0, usable)), false);
        std::vector<std::size_t> free;
        for (std::size_t k = 0; k < m_Items.size(); ++k) {
            Item& it = m_Items[k];
            if (it.index >= first && it.index < last && !taken[static_cast<std::size_t>(it.index - first)]) {
                taken[static_cast<std::size_t>(it.index - first)] = true;
            } else {
                it.index = -1;
                free.push_back(k);
            }
        }
        // Binds are collected here and run after all rows are placed, because Bind may call back
        // into this list.
        std::vector<std::pair<GameObject*, int>> toBind;
        std::size_t nextFree = 0;
        for (int idx = first; idx < last; ++idx) {
            if (taken[static_cast<std::size_t>(idx - first)]) {
                if (rebind)
                    for (Item& it : m_Items)
                        if (it.index == idx) toBind.push_back({GameObject::FromId(it.id), idx});
                continue;
            }
            if (nextFree >= free.size()) break;
            Item& it = m_Items[free[nextFree++]];
            it.index = idx;
            toBind.push_back({GameObject::FromId(it.id), idx});
        }
        for (Item& it : m_Items) {
            GameObject* o = GameObject::FromId(it.id);
            if (!o) continue;
            if (it.index < 0) {
                o->SetActive(false);
                continue;
            }
            Vec2 ap = o->rect().anchoredPosition;
            o->rect().anchoredPosition = {ap.x, -(paddingTop + static_cast<float>(it.index) * stride)};
            o->SetActive(true);
        }
        // An earlier Bind may have destroyed a row or cleared the source, so both are checked
        // before each call.
        for (auto& [obj, idx] : toBind)
            if (obj && !obj->IsDestroyed() && m_Source) m_Source->Bind(obj, idx);
        if (!m_LayoutAgain) break;
        // Ends the loop after the fourth pass, so a Bind that always asks for a refresh cannot
        // hang the frame.
        if (pass >= 3) {
            Log::Error("RecyclingScrollList '" + gameObject()->Path() +
                       "': rows keep asking for a refresh while being bound.");
            break;
        }
        rebind = m_RebindAgain;
    }
    m_InLayout = false;
}

// Polls for a changed viewport height. m_LastViewport starts at -1, so a list that was never laid
// out gets its rows here.
void RecyclingScrollList::Update(float dt) {
    if (ViewportHeight() != m_LastViewport) Layout(false);
    if (dt <= 0) return;
    if (m_Dragging) {
        // Fling speed follows the recent drag speed; holding still lets it die down.
        float v = (m_Scroll - m_PrevScroll) / dt;
        // At dt 0.02 the weight is 0.2, so a drag of 10 units (speed 500) lifts the velocity from
        // 0 to 100.
        m_Velocity = Lerp(m_Velocity, v, std::min(1.0f, dt * 10.0f));
        m_PrevScroll = m_Scroll;
        return;
    }
    if (!inertia || m_Velocity == 0) return;
    // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed of
    // 1000 is 135 after one second, however it was divided into frames. The cutoff below ends a
    // decay that would otherwise trail on.
    m_Velocity *= std::pow(decelerationRate, dt);
    if (std::fabs(m_Velocity) < 1.0f) {
        m_Velocity = 0;
        return;
    }
    float target = m_Scroll + m_Velocity * dt;
    float clamped = std::clamp(target, 0.0f, MaxScroll());
    if (clamped != target) m_Velocity = 0;
    SetScrollPosition(clamped);
}

void RecyclingScrollList::OnInitializePotentialDrag(PointerEventData&) { m_Velocity = 0; }

void RecyclingScrollList::OnBeginDrag(PointerEventData&) {
    m_Dragging = true;
    m_Velocity = 0;
    // Without this, the first Update of the drag would count earlier scrolling as drag speed.
    m_PrevScroll = m_Scroll;
}

void RecyclingScrollList::OnDrag(PointerEventData& e) {
    if (!m_Dragging) return;
    // The content follows the finger: moving up (canvas y grows) scrolls further down the rows.
    SetScrollPosition(m_Scroll + e.canvasDelta.y);
}

// The velocity is kept when inertia is on; Update carries it on as the fling.
void RecyclingScrollList::OnEndDrag(PointerEventData&) {
    m_Dragging = false;
    if (!inertia) m_Velocity = 0;
}

void ReadScrollList(RecyclingScrollList& l, const Json& p, TemplateContext& ctx) {
    l.itemTemplate = ctx.String(p, "itemTemplate", "");
    if (l.itemTemplate.empty()) ctx.Error("a RecyclingScrollList needs an \"itemTemplate\"");
    l.itemHeight = ctx.Float(p, "itemHeight", l.itemHeight);
    // Layout makes no rows unless the stride is above 0.
    if (l.itemHeight <= 0) ctx.Error("\"itemHeight\" must be above 0", "itemHeight");
    l.spacing = ctx.Float(p, "spacing", l.spacing);
    if (l.spacing < 0) ctx.Error("\"spacing\" must not be negative", "spacing");
    l.paddingTop = ctx.Float(p, "paddingTop", l.paddingTop);
    l.paddingBottom = ctx.Float(p, "paddingBottom", l.paddingBottom);
    l.inertia = ctx.Bool(p, "inertia", l.inertia);
    l.decelerationRate = ctx.Float(p, "decelerationRate", l.decelerationRate);
    // A rate of 1 would never slow a fling, and a larger one would speed it up.
    if (l.decelerationRate < 0 || l.decelerationRate >= 1)
        ctx.Error("\"decelerationRate\" must be in [0, 1)", "decelerationRate");
}

}  // namespace tw
