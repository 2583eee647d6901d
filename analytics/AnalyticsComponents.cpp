/*
 * Gathers the analytics registrations in one call, to be made before scenes using these components
 * load.
 */
#include "analytics/AnalyticsComponents.h"

#include "analytics/ByteBrewCustom.h"
#include "analytics/Data.h"
#include "analytics/firebasecall.h"

void RegisterAnalyticsComponents() {
    ByteBrewCustom::Register();
    Data::Register();
    firebasecall::Register();
}
