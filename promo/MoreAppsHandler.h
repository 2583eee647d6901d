#pragma once
// The list widget: every catalogue entry but this game as rows of its MoreAppsScrollController,
// the fixed entries of an ItemLoader until a downloaded one is available, and the more-games
// button shown only while the list has rows.
#include "engine/core/Object.h"
#include "engine/core/RunStatic.h"
#include "promo/PromoWidget.h"

class Button;
class GameObject;

using MoreAppsDescriptor = CrossPromoDescriptor;

class MoreAppsHandler : public PromoWidget {
public:
    static void Register();
    static inline RunStatic<bool> _updatesChecked = false;

    Ref<Button> _moreAppsBtn;
    // The panel the more-games button opens (the list's scroll view, a title, a close button).
    Ref<GameObject> listPanel;

    void loadStaticItems();
    Routine updateUI(bool forceReplace) override;
    Routine updateMoreAppsPage(std::string responseJson) { return AdoptDescriptor(std::move(responseJson)); }
    // Bound to the more-games button and the panel's close button.
    void ShowList();
    void HideList();

protected:
    bool& updatesChecked() const override { return _updatesChecked; }
    const PromoVariant& variant() const override;
    Routine CatalogueUpdate(std::string responseJson) override { return updateMoreAppsPage(std::move(responseJson)); }
    void BeforeActivation() override;

private:
    void ShowButton(bool show);
};
