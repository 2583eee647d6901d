/*
 * Builds and stacks the rows of the list. AddItem copies the template, fills the copy through its
 * ItemView, places it by the current row count and then lets FitContent resize the container.
 * ClearList removes the rows and restarts the count, so the next row lands at the top again.
 */
#include "promo/MoreAppsScrollController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "promo/ItemView.h"

void MoreAppsScrollController::Register() {
    ComponentRegistry::Register<MoreAppsScrollController>("MoreAppsScrollController")
        .Field("_itemTemplate", &MoreAppsScrollController::_itemTemplate)
        .Field("_content", &MoreAppsScrollController::_content)
        .Field("rowHeight", &MoreAppsScrollController::rowHeight)
        .Field("spacing", &MoreAppsScrollController::spacing);
}

void MoreAppsScrollController::AddItem(const ItemContainer& itemData) {
    if (!_itemTemplate || !_content) {
        Debug::LogError("MoreAppsScrollController: no item template or content container set");
        return;
    }
    // Made under the container at once: UI rows are placed by their layout, not by a world position.
    GameObject* row = Instantiate(_itemTemplate.get(), _content.get());
    if (!row) return;
    row->transform->localPosition = Vector3{};
    row->transform->localScale = Vector3{1, 1, 1};
    // The template is kept hidden, so its copy has to be switched on.
    row->SetActive(true);
    if (auto* view = row->GetComponent<ItemView>()) {
        if (view->btn && itemData.btnAction) view->btn->onClick.AddListener(itemData.btnAction);
        if (view->appName) view->appName->text = itemData.appName;
        if (view->icon) view->icon->sprite = itemData.sprite;
    }
    // With the default sizes a step is 110 + 10 = 120, so the third row (_itemCount 2) sits at y =
    // -240.
    const float step = rowHeight + spacing;
    if (auto* rt = row->GetComponent<RectTransform>()) {
        // Anchors and pivot at the top edge make the offset below count downwards from the
        // container's top.
        rt->anchorMin = {0.0f, 1.0f};
        rt->anchorMax = {1.0f, 1.0f};
        rt->pivot = {0.5f, 1.0f};
        rt->sizeDelta = {0.0f, rowHeight};  // as wide as the container
        rt->anchoredPosition = {0.0f, -step * static_cast<float>(_itemCount)};
    }
    // Raised only after placing the row, since the old count is the row's index, and before
    // FitContent, which needs the new one.
    ++_itemCount;
    FitContent();
}

// Three default rows give a height of 360, the gap after the last row included; no rows give 0.
void MoreAppsScrollController::FitContent() {
    if (!_content) return;
    if (auto* rt = _content->gameObject->GetComponent<RectTransform>())
        rt->sizeDelta = {rt->sizeDelta.x, (rowHeight + spacing) * static_cast<float>(_itemCount)};
    // The scroll view places the content anew for its new height.
    if (auto* scroll = _content->gameObject->GetComponentInParent<ScrollRect>(true)) scroll->Apply();
}

void MoreAppsScrollController::ClearList() {
    _itemCount = 0;
    if (!_content) return;
    // Every child of the container goes, so the template must not be kept under it.
    for (Transform* child : _content->children()) Destroy(child->gameObject);
    FitContent();
}
