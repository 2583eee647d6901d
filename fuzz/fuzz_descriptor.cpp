// The promotion catalogue reader under libFuzzer: any bytes a server sends must give a catalogue
// or a refusal, never a crash, a hang or a count that disagrees with the entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "promo/CrossPromoDescriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto d = CrossPromoDescriptor::Parse(text, &error);
    if (d && d->AppsCount != static_cast<int>(d->Items.size())) std::abort();
    if (!d && error.empty()) std::abort();
    return 0;
}
