#pragma once
// The more-games list: rows made from a template under a content container. The container stands
// in for a layout group that sizes itself to its children: rows are stacked downwards from its
// top, rowHeight + spacing apart, and its height follows the row count so the scroll view scrolls.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "promo/ItemContainer.h"

class GameObject;
class Transform;

class MoreAppsScrollController : public Component {
public:
    static void Register();
    Ref<GameObject> _itemTemplate;  // a UI image object carrying an ItemView, kept hidden
    Ref<Transform> _content;
    float rowHeight = 110.0f;
    float spacing = 10.0f;
    int _itemCount = 0;

    void AddItem(const ItemContainer& itemData);
    void ClearList();
    int ItemCount() const { return _itemCount; }

private:
    void FitContent();
};
