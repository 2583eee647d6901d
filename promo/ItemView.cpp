/*
 * Registers the row component through whose three references MoreAppsScrollController::AddItem
 * fills in a copy of the template.
 */
#include "promo/ItemView.h"

#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ItemView::Register() {
    ComponentRegistry::Register<ItemView>("ItemView")
        .Field("icon", &ItemView::icon)
        .Field("appName", &ItemView::appName)
        .Field("btn", &ItemView::btn);
}
