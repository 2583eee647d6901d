/*
 * Registers the component together with its one method, whose body is empty.
 */
#include "ads/Test_AdsCaller.h"

#include "engine/serialization/ComponentRegistry.h"

void Test_AdsCaller::Register() {
    ComponentRegistry::Register<Test_AdsCaller>("Test_AdsCaller")
        .Method("AdmobInterstitail", &Test_AdsCaller::AdmobInterstitail);
}
