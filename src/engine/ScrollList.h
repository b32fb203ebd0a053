#pragma once
// A vertical list that shows many rows with few objects: it makes only the rows that fit in its
// viewport (plus one) and rebinds them to other row indexes as the content scrolls.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/Template.h"

namespace tw {

class IScrollDataSource {
public:
    virtual ~IScrollDataSource() = default;
    virtual int Count() = 0;
    // Shows row `index` in `item` (a recycled row object).
    virtual void Bind(GameObject* item, int index) = 0;
};

// The owner's rect is the viewport (clipped by a RectMask, added when missing). Rows live under
// a "Content" child, top-aligned; row i's top edge is paddingTop + i × (itemHeight + spacing)
// below the content's top. A graphic on the viewport catches drags in the gaps between rows.
class RecyclingScrollList : public Component,
                            public IInitializePotentialDragHandler,
                            public IBeginDragHandler,
                            public IDragHandler,
                            public IEndDragHandler {
public:
    using ItemFactory = std::function<std::unique_ptr<GameObject>(const std::string& templateName)>;

    std::string itemTemplate;  // template asset of a row
    float itemHeight = 100;
    float spacing = 0;
    float paddingTop = 0, paddingBottom = 0;
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the fling speed left after one second

    // Makes row objects; falls back to the default factory (the engine's templates).
    ItemFactory itemFactory;
    static void SetDefaultItemFactory(ItemFactory f);

    // The source is not owned; clear it (nullptr) before it dies.
    void SetDataSource(IScrollDataSource* source);
    IScrollDataSource* DataSource() const { return m_Source; }
    // Re-reads the row count and rebinds every visible row.
    void Refresh();
    // Puts row `index` at the top of the viewport (as far as the content allows).
    void ScrollToIndex(int index);

    float ScrollPosition() const { return m_Scroll; }  // 0 = top; grows as the content moves up
    void SetScrollPosition(float pos);
    float MaxScroll() const;
    float Velocity() const { return m_Velocity; }
    bool Dragging() const { return m_Dragging; }

    GameObject* Content() const;
    // Row objects made so far (active ones show rows), and the row each shows (-1 = none).
    std::vector<GameObject*> Items() const;
    int IndexOf(const GameObject* item) const;
    int RowCount() const { return m_Count; }

    void Awake() override;
    void Update(float dt) override;
    bool WantsUpdate() const override { return true; }
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    const char* TypeName() const override { return "RecyclingScrollList"; }

private:
    struct Item {
        InstanceId id;
        int index;
    };
    float Stride() const { return itemHeight + spacing; }
    float ViewportHeight() const;
    float ContentHeight() const;
    GameObject* EnsureContent();
    void Layout(bool rebindAll);
    GameObject* MakeItem(GameObject* content);

    IScrollDataSource* m_Source = nullptr;
    InstanceId m_Content = 0;
    std::vector<Item> m_Items;
    int m_Count = 0;
    float m_Scroll = 0;
    float m_PrevScroll = 0;
    float m_Velocity = 0;
    float m_LastViewport = -1;
    bool m_Dragging = false;
    bool m_InLayout = false, m_LayoutAgain = false, m_RebindAgain = false;
    bool m_FactoryWarned = false;
};

// Reads the authored properties of a "RecyclingScrollList" component.
void ReadScrollList(RecyclingScrollList& list, const Json& props, TemplateContext& ctx);

}  // namespace tw
