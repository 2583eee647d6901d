// Arbitrary bytes as a control script. A script that parses has finite times from 0 that never go
// back, and finite throttle values; a rejected one names its line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/play/ControlScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ControlScript script;
    std::string error;
    if (!script.Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", error)) {
        if (error.rfind("fuzz:", 0) != 0) std::abort();
        return 0;
    }
    float last = 0.0f;
    for (const ControlAction& a : script.actions()) {
        if (!std::isfinite(a.time) || a.time < last || !std::isfinite(a.value)) std::abort();
        last = a.time;
    }
    return 0;
}
