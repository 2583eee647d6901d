// Arbitrary bytes as an ad server's answer: never an exception, and a fill carries no error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/sdk/AdSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AdFill fill = AdSource::ParseAnswer(std::string(reinterpret_cast<const char*>(data), size));
    if (fill.filled && fill.error.code != 0) std::abort();
    if (!fill.filled && fill.error.message.empty()) std::abort();  // a failed load says why
    return 0;
}
