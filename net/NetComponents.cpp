/*
 * Gathers the registration of both ping checks behind one call.
 */
#include "net/NetComponents.h"

#include "net/CheckInternetConnectivity_SMS.h"
#include "net/CheckInternetPing_Lumo.h"

void RegisterNetComponents() {
    CheckInternetConnectivity_SMS::Register();
    CheckInternetPing_Lumo::Register();
}
