/*
 * Answers the questions that drawing and pointer tests ask about a graphic: its layer's index,
 * whether a point hits it, and what the canvases and groups above it impose. The hierarchy
 * questions walk the parent chain on every call, so nothing is cached.
 */
#include "engine/Graphic.h"

#include <vector>

namespace tw {

namespace {
std::vector<std::string>& LayerNames() {
    // Built on first use, which makes it usable from other static initialisers.
    static std::vector<std::string> names = {"Background", "Default", "Fish", "Net", "Bullet",
                                             "Operation",  "Effect",  "Tip",  "Top"};
    return names;
}
}  // namespace

int SortingLayers::IndexOf(const std::string& name) {
    auto& n = LayerNames();
    for (std::size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    // An unknown name gives -1, so check before indexing Names().
    return -1;
}
const std::vector<std::string>& SortingLayers::Names() { return LayerNames(); }
void SortingLayers::SetNames(std::vector<std::string> names) { LayerNames() = std::move(names); }

bool Graphic::RaycastHit(Vec2 p) const {
    const GameObject* o = gameObject();
    if (!o || !o->HasRect()) return false;
    // Test in local space so rotated and scaled elements hit where they are drawn.
    Vec2 local = o->transform().InverseTransformPoint(p);
    if (!o->LocalRect().Contains(local)) return false;
    // The filter gets the original point, not the local one.
    return !hitTestFilter || hitTestFilter->IsRaycastLocationValid(p);
}

bool Canvas::IsRoot() const {
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

// Alphas multiply up the chain, the object's own group included: 0.5 under 0.5 gives 0.25.
float GroupAlpha(const GameObject* obj) {
    float a = 1;
    for (const GameObject* o = obj; o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>()) a *= g->alpha;
    return a;
}

bool GroupAllowsRaycast(const GameObject* obj) {
    for (const GameObject* o = obj; o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>())
            if (!g->blocksRaycasts) return false;
    return true;
}

}  // namespace tw
