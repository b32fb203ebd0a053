/*
 * Gives a UI group's root object a full-size canvas whose sorting order follows the group depth.
 * SetDepth may run before or after Start, since both fetch the canvas on demand and use the stored
 * depth.
 */
#include "mainscreen/UGuiGroupHelper.h"

#include "engine/EventSystem.h"
#include "engine/Graphic.h"

namespace tw::game {

void UGuiGroupHelper::Awake() {
    GameObject* obj = gameObject();
    m_CachedCanvas = obj->GetComponent<tw::Canvas>();
    if (!m_CachedCanvas) m_CachedCanvas = obj->AddComponent<tw::Canvas>();
    if (!obj->GetComponent<CanvasRaycaster>()) obj->AddComponent<CanvasRaycaster>();
}

void UGuiGroupHelper::Start() {
    if (!m_CachedCanvas) Awake();
    m_CachedCanvas->overrideSorting = true;
    // Reapplies a depth set earlier; depth 3 gives 30000.
    m_CachedCanvas->sortingOrder = m_Depth * DepthFactor;
    RectTransform& r = gameObject()->rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.anchoredPosition = {0, 0};
    r.sizeDelta = {0, 0};
}

void UGuiGroupHelper::SetDepth(int depth) {
    m_Depth = depth;
    if (!m_CachedCanvas) Awake();
    m_CachedCanvas->overrideSorting = true;
    m_CachedCanvas->sortingOrder = depth * DepthFactor;
}

}  // namespace tw::game
