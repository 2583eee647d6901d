// Arbitrary bytes as a recording (--replay): a recording that reads is written out and reads back
// to the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/play/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputRecording r;
    std::string error;
    if (!r.Parse(std::string(reinterpret_cast<const char*>(data), size), "input", error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    const nlohmann::json doc = r.ToJson();
    InputRecording again;
    if (!again.Parse(doc.dump(), "written", error)) std::abort();
    if (again.ToJson() != doc) std::abort();
    return 0;
}
